/*
 * Checks the search through a day's report. FoldForSearch brings letters to one case and ё to е,
 * MatchingLines picks the report lines that contain the folded text, and FoundDayLine turns the
 * matches into a printed line. The caller folds the search text before passing it on.
 */
#include "report/search.h"

#include <gtest/gtest.h>

namespace svyatolist {
namespace {

TEST(FoldForSearch, CaseOfLatinAndCyrillicAndYoAsYe) {
    // The literal "\xFF\xD0" is kept apart from "a" because a is a hex digit and would be read as
    // part of the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдежзийклмнопрстуфхцчшщъыьэюя"},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "абвгдежзийклмнопрстуфхцчшщъыьэюя"},
        {"Ёлка ёж ЁЖ", "елка еж еж"},
        {"ЄІЇЎЂ", "єіїўђ"},
        {"Day OF Teachers", "day of teachers"},
        {"1–6 января — «праздник»", "1–6 января — «праздник»"},
        {"\xD0", "\xD0"},  // a lead byte cut off at the end stays as it is
        {"\xFF\xD0\x41",
         "\xFF\xD0"
         "a"},  // stray bytes stay, the next letter still folds
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FoldForSearch(in), out) << in;
}

TEST(MatchingLines, SectionsChurchCycleAndFastEachOnce) {
    DayReport r;
    r.date = {2025, 10, 5};
    r.weekday = "Воскресенье";
    r.sections.dates = {"День учителя.", "Всемирный день архитектуры."};
    r.sections.personal = {"Учёба Ивана: начало."};
    r.sections.church = {"Свт. Петра, Алексия, Ионы, Макария, Филиппа, Иова, Ермогена, Тихона."};
    r.sections.names = {"Мужские: Пётр, Алексей."};
    r.churchMovable = {"Неделя 18-я по Пятидесятнице."};
    r.fast = "Пост Петров.";

    // Folds the query as MatchingLines expects, so УЧЕБА finds "Учёба".
    const auto find = [&](const char* text) { return MatchingLines(r, FoldForSearch(text)); };
    EXPECT_EQ(find("учител"), std::vector<std::string>{"День учителя."});
    EXPECT_EQ(find("УЧЕБА"), std::vector<std::string>{"Учёба Ивана: начало."});
    // Matches keep the report's order, church before names before the fast, and are returned as
    // written, not folded.
    const std::vector<std::string> peter = {
        "Свт. Петра, Алексия, Ионы, Макария, Филиппа, Иова, Ермогена, Тихона.",
        "Мужские: Пётр, Алексей.", "Пост Петров."};
    EXPECT_EQ(find("петр"), peter);
    EXPECT_EQ(find("пётр"), peter);
    EXPECT_EQ(find("ПЁТР"), peter);
    EXPECT_EQ(find("пятидесятниц"), std::vector<std::string>{"Неделя 18-я по Пятидесятнице."});
    EXPECT_TRUE(find("Рождество").empty());
    // The headers and the not-found texts are not the day's lines.
    r.listing = {"                   Сегодняшние праздники и даты:", "таковых не найдено"};
    EXPECT_TRUE(find("праздники").empty());
    EXPECT_TRUE(find("таковых").empty());
    // A line shown in two places is listed once.
    r.sections.church.push_back("Неделя 18-я по Пятидесятнице.");
    // The same sentence now stands in both sections.church and churchMovable, so without removal
    // of duplicates the count would be 2.
    EXPECT_EQ(find("неделя").size(), 1U);

    // The line consists of the ISO date, the weekday and the matching text after a colon.
    EXPECT_EQ(FoundDayLine(r, find("учител")), "2025-10-05 Воскресенье: День учителя.");
    EXPECT_EQ(FoundDayLine(r, find("архитектур")),
              "2025-10-05 Воскресенье: Всемирный день архитектуры.");
}

}  // namespace
}  // namespace svyatolist
