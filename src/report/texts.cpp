#include "texts.h"

#include "dates/easter.h"

namespace svyatolist {

std::string_view MonthGenitive(std::int32_t month) {
    static constexpr std::array<std::string_view, 13> kGenitive = {
        "",       " января ",  " февраля ",  " марта ",   " апреля ", " мая ",    " июня ",
        " июля ", " августа ", " сентября ", " октября ", " ноября ", " декабря "};
    return month >= 1 && month <= 12 ? kGenitive[static_cast<std::size_t>(month)] : "";
}

std::string_view WeekdayName(std::int32_t weekdayNumber) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "", "Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
    return weekdayNumber >= 1 && weekdayNumber <= 7
               ? kNames[static_cast<std::size_t>(weekdayNumber)]
               : "";
}

std::string_view WeekdayParagraph(std::int32_t weekdayNumber) {
    static constexpr std::array<std::string_view, 8> kParagraphs = {
        "",
        "Воскресенье - день Солнца. Благоприятствующий металл - золото. Родившихся под знаком "
        "Солнца издавна считают счастливчиками: они полны сил и жизнерадостны, им улыбается "
        "удача в любви и в игре, легко даётся творческий труд. Такие люди согревают других своим "
        "теплом и умеют радоваться жизни.",
        "Понедельник - день Луны. Благоприятствующий металл - серебро. День переменчив, как сама "
        "Луна, и настроение в нём меняется не раз. Мужчине, родившемуся в понедельник, он сулит "
        "немного, а женщина, появившаяся на свет в этот день, будет счастлива: из неё выйдет "
        "заботливая мать и хорошая хозяйка.",
        "Вторник - день Марса. Благоприятствующий металл - железо. Рождённые под знаком Марса "
        "деятельны, выносливы и порывисты, не боятся трудностей и быстро принимают решения. Для "
        "рождения мужчины это хороший день, для рождения женщины - менее удачный.",
        "Среда - день Меркурия. Благоприятствующий металл - ртуть. Рождённые под знаком Меркурия "
        "любознательны, общительны и красноречивы. Им сопутствует удача в делах и в торговле, "
        "они верны в дружбе, а в любви искусны и изобретательны.",
        "Четверг - день Юпитера. Благоприятствующий металл - олово. Юпитер дарует своим детям "
        "ум, возвышенный дух и чувство долга; такие люди справедливы и умеют вести за собой. "
        "Женщина, родившаяся в четверг, становится главой и в доме, и в обществе.",
        " Пятница - день Венеры. Благоприятствуюжий металл - медь. Рождённые под знаком Венеры "
        "несут в мир гармонию и красоту, наделены художественным вкусом и творческими "
        "способностями. Судьба бережёт их от несчастной любви.",
        "Суббота - день Сатурна. Благоприятствующий металл - свинец. Суббота дарит миру "
        "мыслителей: рождённые в этот день склонны к уединению, настойчивы и постоянны, упорно "
        "идут к своей цели. Для женщины этот день менее счастлив: в любви она требовательна, но "
        "чаще всего находит себе достойную пару.",
    };
    return weekdayNumber >= 1 && weekdayNumber <= 7
               ? kParagraphs[static_cast<std::size_t>(weekdayNumber)]
               : "";
}

const std::array<MovableFeast, 4>& MovableFeasts() {
    static const std::array<MovableFeast, 4> kFeasts = {{
        {&EasterDate, "Светлое Христово Воскресение (Пасха);", "images/pasha.bmp"},
        {&PalmSundayDate, "Вход Господень в Иерусалим (Вербное Воскресение);", "images/verba.bmp"},
        {&AscensionDate, "Вознесение Господне;", "images/spas.bmp"},
        {&TrinityDate, "Сошествие Святого Духа на апостолов (Святая Троица);",
         "images/troitsa.bmp"},
    }};
    return kFeasts;
}

SignIcon YearAnimal(std::int32_t year) {
    static constexpr std::array<SignIcon, 12> kAnimals = {{
        {"images/O_00.ico", "год обезьяны"},
        {"images/O_01.ico", "год петуха"},
        {"images/O_02.ico", "год собаки"},
        {"images/O_03.ico", "год кабана (свиньи)"},
        {"images/O_04.ico", "год крысы (мыши)"},
        {"images/O_05.ico", "год коровы (быка, буйвола)"},
        {"images/O_06.ico", "год тигра"},
        {"images/O_07.ico", "год кролика(зайца, кота)"},
        {"images/O_08.ico", "год дракона"},
        {"images/O_09.ico", "год змеи"},
        {"images/O_10.ico", "год лошади"},
        {"images/O_11.ico", "год овцы (козы)"},
    }};
    const std::int32_t r = ((year % 12) + 12) % 12;
    return kAnimals[static_cast<std::size_t>(r)];
}

SignIcon SunSign(std::int32_t month, std::int32_t day) {
    // Each sign runs from the day after the bound of its first month to the bound of the next.
    struct Range {
        std::int32_t firstMonth;
        std::int32_t firstBound;
        std::int32_t secondBound;
        SignIcon sign;
    };
    static constexpr std::array<Range, 12> kRanges = {{
        {1, 20, 20, {"images/G_01.ico", "Солнце в Водолее"}},
        {2, 20, 20, {"images/G_02.ico", "Солнце в Рыбах"}},
        {3, 20, 20, {"images/G_03.ico", "Солнце в Овне"}},
        {4, 20, 20, {"images/G_04.ico", "Солнце в Тельце"}},
        {5, 20, 21, {"images/G_05.ico", "Солнце в Близнецах"}},
        {6, 21, 22, {"images/G_06.ico", "Солнце в Раке"}},
        {7, 22, 23, {"images/G_07.ico", "Солнце во Льве"}},
        {8, 23, 23, {"images/G_08.ico", "Солнце в Деве"}},
        {9, 23, 23, {"images/G_09.ico", "Солнце в Весах"}},
        {10, 23, 22, {"images/G_10.ico", "Солнце в Скорпионе"}},
        {11, 22, 21, {"images/G_11.ico", "Солнце в Стрельце"}},
        {12, 21, 20, {"images/G_12.ico", "Солнце в Козероге"}},
    }};
    for (const Range& r : kRanges) {
        const std::int32_t secondMonth = r.firstMonth % 12 + 1;
        if ((month == r.firstMonth && day > r.firstBound) ||
            (month == secondMonth && day <= r.secondBound)) {
            return r.sign;
        }
    }
    return kRanges.back().sign;  // not reached for a valid date
}

}  // namespace svyatolist
