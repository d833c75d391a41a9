// The delivered record files, byte by byte: code page, line ends, title, keys, records, brackets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_reader.h"
#include "report/keys.h"
#include "report/texts.h"
#include "report/year_lines.h"

namespace svyatolist {
namespace {

enum class Layout : std::uint8_t {
    Dated,    // "KEY text", continuation lines led by a blank (mov, dates, own, church, names)
    Picture,  // "KEYname@" on one line
    Lunar,    // the key alone on its line, the text on the lines after it
};

struct FileRules {
    int count = kDayKeyLength;   // characters read for a key
    std::set<std::string> keys;  // every key the program can build for the file (UTF-8)
    Layout layout = Layout::Dated;
    bool anniversaries = false;  // "[1985] " allowed (the personal dates)
    // A second form of key read at another length (the church pictures' "ц.07.01").
    int secondCount = 0;
    std::set<std::string> secondKeys;
};

std::set<std::string> DayKeys() {
    std::set<std::string> keys;
    for (std::int32_t m = 1; m <= 12; ++m) {
        for (std::int32_t d = 1; d <= DaysInMonth(2024, m); ++d) keys.insert(DayKey({2024, m, d}));
    }
    return keys;
}

// Every movable and last-week key some day of a 28-year cycle of weekdays and leap years builds.
std::set<std::string> MovableKeys() {
    std::set<std::string> keys;
    for (std::int32_t y = 2000; y < 2028; ++y) {
        for (std::int32_t m = 1; m <= 12; ++m) {
            for (std::int32_t d = 1; d <= DaysInMonth(y, m); ++d) {
                keys.insert(MovableKey({y, m, d}));
                if (const auto last = LastWeekKey({y, m, d})) keys.insert(*last);
            }
        }
    }
    return keys;
}

std::set<std::string> LunarKeys() {
    std::set<std::string> keys;
    for (std::int32_t n = 1; n <= 30; ++n) keys.insert(LunarKey(n));
    return keys;
}

// Whether the bytes could be taken for UTF-8 by the reader: well-formed UTF-8 sequences holding
// non-ASCII bytes (checked loosely, so that a doubtful file is refused rather than passed).
bool ReadsAsUtf8(std::string_view bytes) {
    bool nonAscii = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) continue;
        nonAscii = true;
        std::size_t more = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            if (i + k >= bytes.size() ||
                (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += more;
    }
    return nonAscii;
}

// The first `count` characters of a line that are not blanks, as the lookup takes a key.
std::string CandidateKey(std::string_view line, int count) {
    std::string key;
    std::size_t i = 0;
    for (int n = 0; n < count; ++n) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i == line.size()) break;
        const std::size_t length = (static_cast<unsigned char>(line[i]) & 0xE0) == 0xC0 ? 2 : 1;
        key += line.substr(i, length);
        i += length;
    }
    return key;
}

std::size_t KeyEnd(std::string_view line, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < line.size(); ++n) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i < line.size()) i += (static_cast<unsigned char>(line[i]) & 0xE0) == 0xC0 ? 2 : 1;
    }
    return i;
}

// The faults of a record file's bytes, each as "line N: what", in file order.
std::vector<std::string> CheckRecordFile(std::string_view bytes, const FileRules& rules) {
    std::vector<std::string> faults;
    if (ReadsAsUtf8(bytes)) faults.emplace_back("line 1: the file reads as UTF-8");
    // Lines of Windows-1251 text, each ended by CR LF.
    std::vector<std::string> lines;
    std::string line;
    int number = 1;
    auto fault = [&faults](int n, const std::string& what) {
        faults.push_back("line " + std::to_string(n) + ": " + what);
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++number;
            ++i;
            continue;
        }
        if (b == '\r' || b == '\n') {
            fault(number, "a line end other than CR LF");
        } else if (b < 0x20 || b == 0x7F) {
            fault(number, "control byte " + std::to_string(b));
        } else if (Windows1251ToUnicode(b) == 0xFFFD) {
            fault(number, "byte " + std::to_string(b) + " is no Windows-1251 character");
        }
        AppendUtf8(line, Windows1251ToUnicode(b));
    }
    if (!line.empty()) {
        fault(number, "the last line has no CR LF");
        lines.push_back(line);
    }
    if (lines.empty() || lines.front().empty()) fault(1, "no title line");
    if (!lines.empty() && rules.keys.contains(CandidateKey(lines.front(), rules.count))) {
        fault(1, "the title reads as a key and is never found");
    }

    std::set<std::string> seen;
    bool inRecord = false;
    bool anyRecord = false;
    auto checkText = [&](int n, std::string_view text) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start != std::string_view::npos) {
            const std::string_view rest = text.substr(start);
            const std::optional<YearBracket> b = ParseYearBracket(rest);
            if (StartsLikeYearBracket(rest) && !b) fault(n, "malformed year bracket");
            if (b && b->single && !rules.anniversaries) {
                fault(n, "a single year in brackets belongs to the personal dates only");
            }
        }
        const std::size_t at = text.find('@');
        if (at == std::string_view::npos) return;
        if (at + 1 != text.size()) fault(n, "text after \"@\"");
        inRecord = false;
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string& l = lines[i];
        std::string key = CandidateKey(l, rules.count);
        int keyCount = rules.count;
        if (rules.secondCount > 0 && !rules.keys.contains(key)) {
            const std::string second = CandidateKey(l, rules.secondCount);
            if (rules.secondKeys.contains(second)) {
                key = second;
                keyCount = rules.secondCount;
            }
        }
        const bool isKey = rules.keys.contains(key) || rules.secondKeys.contains(key);
        if (inRecord) {
            if (isKey) fault(n, "a continuation line reads as the key " + key);
            if (rules.layout == Layout::Dated && !l.starts_with(' ')) {
                fault(n, "a continuation line does not start with a blank");
            }
            checkText(n, l);
            continue;
        }
        if (!isKey) {
            // Lines of comment may follow the title as long as they start like no key and with
            // no digit.
            const bool startsLikeKey =
                std::any_of(rules.keys.begin(), rules.keys.end(), [&](const std::string& k) {
                    return l.starts_with(k.substr(0, k.front() & 0x80 ? 2 : 1));
                });
            if (anyRecord || l.empty() || startsLikeKey || (l[0] >= '0' && l[0] <= '9')) {
                fault(n, "a line outside any record");
            }
            continue;
        }
        anyRecord = true;
        if (!seen.insert(key).second) fault(n, "a second record of the key " + key);
        if (l.starts_with(' ')) fault(n, "the key does not start its line");
        const std::string_view text = std::string_view(l).substr(KeyEnd(l, keyCount));
        inRecord = true;
        switch (rules.layout) {
            case Layout::Dated:
                if (!text.starts_with(' ') || text.starts_with("  ") || text == " @") {
                    fault(n, "the key is not followed by one blank and a text");
                }
                break;
            case Layout::Picture:
                if (text.empty() || text.front() == ' ' || text.front() == '@') {
                    fault(n, "the key is not followed by a file name");
                }
                break;
            case Layout::Lunar:
                if (!text.empty()) fault(n, "the key does not stand alone on its line");
                break;
        }
        checkText(n, text);
    }
    if (inRecord) fault(static_cast<int>(lines.size()), "the last record is not closed by \"@\"");
    return faults;
}

FileRules Rules(std::string_view file) {
    FileRules r;
    if (file == files::kMovable) {
        r.count = kMovableKeyLength;
        r.keys = MovableKeys();
    } else if (file == files::kMoon) {
        r.count = kLunarKeyLength;
        r.keys = LunarKeys();
        r.layout = Layout::Lunar;
    } else {
        r.keys = DayKeys();
        r.layout = file == files::kPictures ? Layout::Picture : Layout::Dated;
        r.anniversaries = file == files::kOwn;
        if (file == files::kPictures) {
            r.secondCount = kChurchPictureKeyLength;
            for (const std::string& key : r.keys) r.secondKeys.insert(ChurchPictureKey(key));
        }
    }
    return r;
}

// UTF-8 fixture text as Windows-1251 bytes.
std::string Cp1251(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        std::size_t length = 1;
        if (b >= 0xE0) {
            cp = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            length = 3;
        } else if (b >= 0xC0) {
            cp = ((b & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            length = 2;
        }
        out += static_cast<char>(UnicodeToWindows1251(cp));
        i += length;
    }
    return out;
}

TEST(RecordFileCheck, SoundFilesHaveNoFaults) {
    EXPECT_EQ(CheckRecordFile(Cp1251("Даты\r\n12.06 [1992-] День России.\r\n"
                                     " [1991–1991] День Декларации; [примечание] в тексте.\r\n"
                                     " [примечание] Скобка без лет.@\r\n"
                                     "13.06 Другое — «в кавычках», ё.@\r\n"),
                              Rules(files::kDates)),
              std::vector<std::string>{});
    EXPECT_EQ(CheckRecordFile(Cp1251("Свои\r\nПояснение без цифры впереди.\r\n"
                                     "05.03 [1985] День рождения Ивана.@\r\n"),
                              Rules(files::kOwn)),
              std::vector<std::string>{});
    EXPECT_EQ(CheckRecordFile(Cp1251("Скользящие\r\nп.7.05 А.@\r\n3.7.10 Б;\r\n В.@\r\n"),
                              Rules(files::kMovable)),
              std::vector<std::string>{});
    EXPECT_EQ(
        CheckRecordFile(Cp1251("Луна\r\n01\r\nПервый день.\r\n01 в тексте.@\r\n30\r\nТ.@\r\n"),
                        Rules(files::kMoon)),
        std::vector<std::string>{});
    EXPECT_EQ(CheckRecordFile(Cp1251("t\r\nц.07.01rozhdestvo.bmp@\r\n01.01novgod.bmp@\r\n"),
                              Rules(files::kPictures)),
              std::vector<std::string>{});
    EXPECT_EQ(
        CheckRecordFile(Cp1251("t\r\nц.07.01a.bmp@\r\nц.07.01b.bmp@\r\n"), Rules(files::kPictures)),
        std::vector<std::string>{"line 3: a second record of the key ц.07.01"});
    EXPECT_EQ(CheckRecordFile("t\r\n01.01novgod.bmp@\r\n", Rules(files::kPictures)),
              std::vector<std::string>{});
}

TEST(RecordFileCheck, EachFaultIsFound) {
    struct Case {
        std::string bytes;
        std::string_view file;
        const char* fault;
    };
    const Case cases[] = {
        {"\xD0\x94\xD0\xB0\r\n12.06 a.@\r\n", files::kDates, "line 1: the file reads as UTF-8"},
        {"t\r\n12.06 a\x98.@\r\n", files::kDates, "line 2: byte 152 is no Windows-1251 character"},
        {"t\r\n12.06 a\tb.@\r\n", files::kDates, "line 2: control byte 9"},
        {"t\r\n12.06 a.@\x1A\r\n", files::kDates, "line 2: control byte 26"},
        {"t\r\n12.06 a.@\n13.06 b.@\r\n", files::kDates, "line 2: a line end other than CR LF"},
        {"t\r\n12.06 a.@", files::kDates, "line 2: the last line has no CR LF"},
        {"\r\n12.06 a.@\r\n", files::kDates, "line 1: no title line"},
        {"12.06 a.@\r\n", files::kDates, "line 1: the title reads as a key and is never found"},
        {"t\r\n12.06 a.@\r\n12.06 b.@\r\n", files::kDates,
         "line 3: a second record of the key 12.06"},
        {"t\r\n12.06 a.\r\n", files::kDates, "line 2: the last record is not closed by \"@\""},
        {"t\r\n12.06 a.\r\n 13.06 b.@\r\n", files::kDates,
         "line 3: a continuation line reads as the key 13.06"},
        {"t\r\n12.06 a;\r\nb.@\r\n", files::kDates,
         "line 3: a continuation line does not start with a blank"},
        {"t\r\n12.06 a.@ b\r\n", files::kDates, "line 2: text after \"@\""},
        {"t\r\n12.06 a.@\r\n32.01 b.@\r\n", files::kDates, "line 3: a line outside any record"},
        {"t\r\n30.02 b.@\r\n", files::kDates, "line 2: a line outside any record"},
        {"t\r\n12.06 a.@\r\n\r\n", files::kDates, "line 3: a line outside any record"},
        {"t\r\n 12.06 a.@\r\n", files::kDates, "line 2: the key does not start its line"},
        {"t\r\n12.06a.@\r\n", files::kDates,
         "line 2: the key is not followed by one blank and a text"},
        {"t\r\n12.06 [1992-]a.@\r\n", files::kDates, "line 2: malformed year bracket"},
        {"t\r\n12.06 a;\r\n [1991-1918] b.@\r\n", files::kDates, "line 3: malformed year bracket"},
        {"t\r\n12.06 [0-] a.@\r\n", files::kDates, "line 2: malformed year bracket"},
        {"t\r\n12.06 [-10000] a.@\r\n", files::kDates, "line 2: malformed year bracket"},
        {"t\r\n12.06 [-] a.@\r\n", files::kDates, "line 2: malformed year bracket"},
        {"t\r\n12.06 [1992] a.@\r\n", files::kDates,
         "line 2: a single year in brackets belongs to the personal dates only"},
        {"t\r\n12.06 [1992] a.@\r\n", files::kChurch,
         "line 2: a single year in brackets belongs to the personal dates only"},
        {"t\r\n6.7.05 a.@\r\n", files::kMovable, "line 2: a line outside any record"},
        {"t\r\n0.7.05 a.@\r\n", files::kMovable, "line 2: a line outside any record"},
        {"t\r\n1.7.05 a;\r\n 2.7.05 b.@\r\n", files::kMovable,
         "line 3: a continuation line reads as the key 2.7.05"},
        {"t\r\n01 a\r\nb.@\r\n", files::kMoon, "line 2: a line outside any record"},
        {"t\r\n01\r\na\r\n02\r\nb.@\r\n", files::kMoon,
         "line 4: a continuation line reads as the key 02"},
        {"t\r\n31\r\nb.@\r\n", files::kMoon, "line 2: a line outside any record"},
        {"t\r\n01.01 novgod.bmp@\r\n", files::kPictures,
         "line 2: the key is not followed by a file name"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = CheckRecordFile(c.bytes, Rules(c.file));
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << c.bytes << " " << c.fault << "\n  got: " << ::testing::PrintToString(faults);
    }
    // "п." of the last-week key is two bytes in UTF-8 and one in the file.
    EXPECT_EQ(CheckRecordFile(Cp1251("t\r\nп.8.05 a.@\r\n"), Rules(files::kMovable)),
              std::vector<std::string>{"line 2: a line outside any record"});
}

TEST(RecordFileCheck, DeliveredFiles) {
    for (const std::string_view file : {files::kMovable, files::kDates, files::kOwn, files::kChurch,
                                        files::kNames, files::kPictures, files::kMoon}) {
        const std::string path = std::string(SVY_SOURCE_DIR "/") + std::string(file);
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(CheckRecordFile(bytes, Rules(file)), std::vector<std::string>{}) << file;
    }
}

}  // namespace
}  // namespace svyatolist
