/*
 * Drives the command line from argument list to printed text: ParseCommandLine first, then
 * RunTerminalReport writing into string streams. The tests look at the exit status, the output and
 * the error text, for plain and JSON reports.
 */
#include "app/terminal_report.h"
#include "report/print.h"

#include <gtest/gtest.h>

#include <sstream>

namespace svyatolist {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// A parse failure gives status 2 with its message in err, and the report is never run. Otherwise
// today is fixed at 2024-01-07 so that results do not depend on the clock, and the root folder
// does not exist, so the report has to work without its data files.
Outcome RunArgs(const std::vector<std::string>& args) {
    std::string error;
    const auto cl = ParseCommandLine(args, error);
    if (!cl) return {2, "", error};
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunTerminalReport(*cl, {2024, 1, 7}, "/nonexistent-root", "", out, err);
    return {status, out.str(), err.str()};
}

// Month and day may have one digit, and the day must exist: 2024-02-29 passes while 2023-02-29
// does not.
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
             {"--print", "завтра"},
             {"--bogus"},
             {"--root"},
         }) {
        const Outcome r = RunArgs(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "") << args.back();
        // In each case the last argument is the faulty one, so the message must quote it.
        EXPECT_NE(r.err.find(args.back()), std::string::npos) << r.err;
    }
}

TEST(TerminalReport, JsonHasOneObjectPerDayWithEveryField) {
    // 2024 is a leap year, so the range covers three days and objects[1] is 29 February.
    const Outcome r = RunArgs({"--print", "2024-02-28..2024-03-01", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> objects;
    while (std::getline(lines, line)) objects.push_back(line);
    ASSERT_EQ(objects.size(), 3U);
    // rfind with start 0 can match only at the beginning, so this pins the order of the first
    // fields; the fields below may stand anywhere in the object.
    EXPECT_EQ(objects[1].rfind("{\"date\":\"2024-02-29\",\"weekday\":\"Четверг\","
                               "\"date_caption\":\"29 февраля 2024 года\","
                               "\"old_style_caption\":\"по старому стилю 16 февраля 2024 года\","
                               "\"old_style\":\"2024-02-16\","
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

TEST(TerminalReport, DefaultDayAndYearWithFourDigits) {
    // Without a date, --print reports the day given as today.
    const Outcome today = RunArgs({"--print"});
    ASSERT_EQ(today.status, 0);
    EXPECT_EQ(today.out.rfind("=== 2024-01-07 ===\n7 января 2024 года, Воскресенье\n", 0), 0U);
    // The year 5 is accepted as typed but printed as 0005.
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
    // Only the program name is compared, so a new version number does not break the test.
    EXPECT_EQ(RunArgs({"--version"}).out.rfind("svyatolist ", 0), 0U);
    std::string error;
    EXPECT_TRUE(ParseCommandLine({}, error)->window);
    EXPECT_FALSE(ParseCommandLine({"--print"}, error)->window);
}

}  // namespace
}  // namespace svyatolist
