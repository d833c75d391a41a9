// The printing of report texts: what reaches a terminal, and JSON strings.
#include "report/print.h"

#include <gtest/gtest.h>

#include <string>

namespace svyatolist {
namespace {

// Printable text, including multi-byte Cyrillic, passes through both functions unchanged; they
// differ on control characters, which TerminalText replaces and JsonString escapes.
TEST(TerminalText, ControlCharactersBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(TerminalText("plain ёж"), "plain ёж");
    EXPECT_EQ(TerminalText("a\tb"), "a\tb");
    EXPECT_EQ(TerminalText("\x1b[31mred\x1b[0m"), r + "[31mred" + r + "[0m");
    // The explicit length 7 keeps the leading NUL from ending the string; six bytes are replaced,
    // the blank stays.
    EXPECT_EQ(TerminalText(std::string("\x00\x07\x08\r\n\x1f\x20", 7)),
              r + r + r + r + r + r + " ");
    EXPECT_EQ(TerminalText("\x7f"), "\x7f");
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(JsonString("plain ёж"), "\"plain ёж\"");
    EXPECT_EQ(JsonString("a\"b\\c\r\n\t\x01\x7f"), "\"a\\\"b\\\\c\\r\\n\\t\\u0001\\u007f\"");
    EXPECT_EQ(JsonString(""), "\"\"");
}

}  // namespace
}  // namespace svyatolist
