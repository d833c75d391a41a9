#include "app/terminal_report.h"
#include "records/record_reader.h"
#include "report/print.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace svyatolist {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunArgs(const std::vector<std::string>& args) {
    std::string error;
    const auto cl = ParseCommandLine(args, error);
    if (!cl) return {2, "", error};
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunTerminalReport(*cl, {2024, 1, 7}, "/nonexistent-root", "", out, err);
    return {status, out.str(), err.str()};
}

// A data root in a temporary folder with the files a test writes.
class TempRoot {
  public:
    TempRoot() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("svy_terminal_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "images");
    }
    ~TempRoot() { std::filesystem::remove_all(root_); }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    std::string path() const { return root_.string(); }

  private:
    std::filesystem::path root_;
};

// The report of `args` on the data under `root`, written to a terminal or not.
Outcome RunOn(const std::vector<std::string>& args, const std::string& root, bool terminal) {
    std::string error;
    const auto cl = ParseCommandLine(args, error);
    if (!cl) return {2, "", error};
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunTerminalReport(*cl, {2024, 1, 7}, root, "", out, err, terminal);
    return {status, out.str(), err.str()};
}

TEST(TerminalText, ControlCharactersBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(TerminalText("plain ёж"), "plain ёж");
    EXPECT_EQ(TerminalText("a\tb"), "a\tb");
    EXPECT_EQ(TerminalText("\x1b[31mred\x1b[0m"), r + "[31mred" + r + "[0m");
    EXPECT_EQ(TerminalText(std::string("\x00\x07\x08\r\n\x1f\x20", 7)),
              r + r + r + r + r + r + " ");
    EXPECT_EQ(TerminalText("\x7f"), "\x7f");
}

// Escape and bell in a record file could retitle or recolour the terminal: on a terminal the text
// report shows them as U+FFFD; written elsewhere it keeps the record's bytes; JSON escapes them.
TEST(TerminalReport, ControlCharactersFromRecordsReachNoTerminal) {
    TempRoot root;
    root.Write("data/dates.dat", "t\r\n07.01 \x1b]0;owned\x07 \x1b[31mred\x1b[0m\tтаб\x01.@\r\n");
    root.Write("data/pictures.dat", "t\r\n07.01x\x1b[2J.bmp@\r\n");
    const Outcome terminal = RunOn({"--print", "2024-01-07"}, root.path(), true);
    ASSERT_EQ(terminal.status, 0) << terminal.err;
    for (const char c : terminal.out) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 || c == '\n' || c == '\t') << static_cast<int>(byte);
    }
    EXPECT_NE(terminal.out.find("  \xEF\xBF\xBD]0;owned\xEF\xBF\xBD \xEF\xBF\xBD[31mred"
                                "\xEF\xBF\xBD[0m\tтаб\xEF\xBF\xBD.\n"),
              std::string::npos)
        << terminal.out;
    EXPECT_NE(terminal.out.find("Картинка: images/x\xEF\xBF\xBD[2J.bmp\n"), std::string::npos);

    const Outcome file = RunOn({"--print", "2024-01-07"}, root.path(), false);
    EXPECT_NE(file.out.find("  \x1b]0;owned\x07 \x1b[31mred\x1b[0m\tтаб\x01.\n"),
              std::string::npos);

    const Outcome json = RunOn({"--print", "2024-01-07", "--json"}, root.path(), true);
    EXPECT_NE(json.out.find("\"  \\u001b]0;owned\\u0007 \\u001b[31mred\\u001b[0m\\tтаб\\u0001.\""),
              std::string::npos)
        << json.out;
}

// A record of megabytes is cut at kMaxRecordTextBytes, with a line "…" after the cut, in the text
// report and the JSON alike.
TEST(TerminalReport, LongRecordIsCutWithAMarkLine) {
    TempRoot root;
    root.Write("data/dates.dat", "t\r\n07.01 " + std::string(4 * 1024 * 1024, 'w') + "@\r\n");
    const Outcome text = RunOn({"--print", "2024-01-07"}, root.path(), false);
    ASSERT_EQ(text.status, 0);
    const std::string cut = "  " + std::string(kMaxRecordTextBytes - 1, 'w') + "\n…\n";
    EXPECT_NE(text.out.find("Сегодняшние праздники и даты:\n" + cut), std::string::npos);
    EXPECT_LT(text.out.size(), kMaxRecordTextBytes + 4096);
    const Outcome json = RunOn({"--print", "2024-01-07", "--json"}, root.path(), false);
    EXPECT_NE(json.out.find("\"  " + std::string(kMaxRecordTextBytes - 1, 'w') + "\",\"…\""),
              std::string::npos);
}

// A --root folder that holds no data: exit status 2, nothing on standard output, one line on
// standard error naming the folder and what it lacks.
TEST(TerminalReport, BadRootExitsWithOneMessage) {
    TempRoot good;
    TempRoot onlyData;
    std::filesystem::remove(onlyData.path() + "/images");
    TempRoot onlyImages;
    std::filesystem::remove(onlyImages.path() + "/data");
    TempRoot empty;
    std::filesystem::remove(empty.path() + "/data");
    std::filesystem::remove(empty.path() + "/images");
    good.Write("file.txt", "not a folder");
    const std::string fifo = good.path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string root;
        std::string lacks;
    };
    const Case cases[] = {
        {good.path() + "/absent", "такой папки нет"},
        {good.path() + "/file.txt/below", "такой папки нет"},
        {good.path() + "/file.txt", "это не папка"},
        {fifo, "это не папка"},
        {"/dev/null", "это не папка"},
        {"/proc", "в папке нет папок data и images"},
        {empty.path(), "в папке нет папок data и images"},
        {onlyData.path(), "в папке нет папки images"},
        {onlyImages.path(), "в папке нет папки data"},
    };
    for (const Case& c : cases) {
        const Outcome r = RunOn({"--print", "2024-01-07", "--root", c.root}, c.root, false);
        EXPECT_EQ(r.status, 2) << c.root;
        EXPECT_EQ(r.out, "") << c.root;
        EXPECT_EQ(r.err, "svyatolist: --root " + c.root + ": " + c.lacks + "\n");
    }
    // Unreadable: only a user without the superuser's rights is kept out.
    if (::geteuid() != 0) {
        TempRoot locked;
        ::chmod(locked.path().c_str(), 0);
        const Outcome r = RunOn({"--print", "--root", locked.path()}, locked.path(), false);
        ::chmod(locked.path().c_str(), 0700);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "svyatolist: --root " + locked.path() + ": папку нельзя прочитать\n");
    }
    const Outcome ok = RunOn({"--print", "2024-01-07", "--root", good.path()}, good.path(), false);
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.err, "");
}

TEST(ParseIsoDate, AcceptsAndRefuses) {
    EXPECT_EQ(ParseIsoDate("2024-02-29"), (DateTriple{2024, 2, 29}));
    EXPECT_EQ(ParseIsoDate("1-01-01"), (DateTriple{1, 1, 1}));
    EXPECT_EQ(ParseIsoDate("812-9-7"), (DateTriple{812, 9, 7}));
    for (const char* bad :
         {"2023-02-29", "0-01-01", "10000-01-01", "2024-13-01", "2024-00-10", "2024-01-32",
          "2024-01", "2024/01/01", "x", "", "2024-01-01x", "-2024-01-01", "2024--01-01"}) {
        EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
    }
}

TEST(TerminalReport, BadArgumentsNameTheArgumentAndPrintNothing) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--print", "2023-02-29"},
             {"--print", "2024-01-05..2024-01-01"},
             {"--print", "2024-01-01.."},
             {"--print", "..2024-01-01"},
             {"--print", "0000-01-01"},
             {"--print", "tomorrow"},
             {"--bogus"},
             {"--root"},
         }) {
        const Outcome r = RunArgs(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "") << args.back();
        EXPECT_NE(r.err.find(args.back()), std::string::npos) << r.err;
    }
}

TEST(TerminalReport, JsonHasOneObjectPerDayWithEveryField) {
    const Outcome r = RunArgs({"--print", "2024-02-28..2024-03-01", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> objects;
    while (std::getline(lines, line)) objects.push_back(line);
    ASSERT_EQ(objects.size(), 3U);
    EXPECT_EQ(objects[1].rfind("{\"date\":\"2024-02-29\",\"weekday\":\"Четверг\","
                               "\"date_caption\":\"29 февраля 2024 года\","
                               "\"old_style_caption\":\"по старому стилю 16 февраля 2024 года\","
                               "\"lunar_day\":",
                               0),
              0U)
        << objects[1];
    for (const char* field :
         {"\"moon_hint\":", "\"shade_offset\":", "\"listing\":[\"\",",
          "\"picture\":\"images/cal.bmp\"",
          "\"year_animal\":{\"icon\":\"images/O_08.ico\",\"hint\":\"год дракона\"}",
          "\"sun_sign\":{\"icon\":\"images/G_02.ico\",\"hint\":\"Солнце в Рыбах\"}",
          "\"lunar_view\":[\"\",", "\"weekday_view\":[\"\",\"Четверг - день Юпитера."}) {
        EXPECT_NE(objects[1].find(field), std::string::npos) << field;
    }
}

TEST(TerminalReport, MovableCycleAndFastInJsonAndText) {
    const Outcome r = RunArgs({"--print", "2025-04-19..2025-04-20", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t split = r.out.find('\n');
    ASSERT_NE(split, std::string::npos);
    const std::string saturday = r.out.substr(0, split);
    const std::string easter = r.out.substr(split + 1);
    EXPECT_NE(saturday.find("\"church_movable\":[\"Великая суббота;\"]"), std::string::npos)
        << saturday;
    EXPECT_NE(saturday.find("\"fast\":\"Великий пост, Страстная седмица.\""), std::string::npos)
        << saturday;
    EXPECT_NE(easter.find("\"church_movable\":[]"), std::string::npos) << easter;
    EXPECT_NE(easter.find("\"fast\":null"), std::string::npos) << easter;
    // The text report shows them where the window does: after the feast lines, and the fast
    // after the church record or its not-found text.
    const Outcome text = RunArgs({"--print", "2025-03-03"});
    EXPECT_NE(text.out.find("Православная церковь отмечает:\nНачало Великого поста;\n"
                            "записей о праздниках не найдено\nВеликий пост.\n\n"),
              std::string::npos)
        << text.out;
}

TEST(TerminalReport, DefaultDayAndYearWithFourDigits) {
    const Outcome today = RunArgs({"--print"});
    ASSERT_EQ(today.status, 0);
    EXPECT_EQ(today.out.rfind("=== 2024-01-07 ===\n7 января 2024 года, Воскресенье\n", 0), 0U);
    const Outcome early = RunArgs({"--print", "5-03-01", "--json"});
    EXPECT_EQ(early.out.rfind("{\"date\":\"0005-03-01\"", 0), 0U);
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(JsonString("plain ёж"), "\"plain ёж\"");
    EXPECT_EQ(JsonString("a\"b\\c\r\n\t\x01\x7f"), "\"a\\\"b\\\\c\\r\\n\\t\\u0001\\u007f\"");
    EXPECT_EQ(JsonString(""), "\"\"");
}

TEST(TerminalReport, HelpAndVersion) {
    EXPECT_NE(RunArgs({"--help"}).out.find("--print"), std::string::npos);
    EXPECT_EQ(RunArgs({"--version"}).out.rfind("svyatolist ", 0), 0U);
    std::string error;
    EXPECT_TRUE(ParseCommandLine({}, error)->window);
    EXPECT_FALSE(ParseCommandLine({"--print"}, error)->window);
}

}  // namespace
}  // namespace svyatolist
