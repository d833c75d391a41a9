// The placement file's text: reading, changing in place, numbers and words, and the placement
// record read from and written to a section.
#include "shell/profile_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "shell/placement_record.h"

namespace svyatolist {
namespace {

struct IntCase {
    const char* text;
    bool hex0x;
    std::optional<std::int32_t> value;
};

class ProfileIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ProfileIntTest, Parses) {
    const IntCase& c = GetParam();
    EXPECT_EQ(ParseProfileInt(c.text, c.hex0x), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ProfileIntTest,
    testing::Values(
        IntCase{"0", false, 0}, IntCase{"42", false, 42}, IntCase{"  42", false, 42},
        IntCase{"-17", false, -17}, IntCase{"+8", false, 8}, IntCase{"$1F", false, 31},
        IntCase{"$ff", false, 255}, IntCase{"-$10", false, -16}, IntCase{"$FFFFFFFF", false, -1},
        IntCase{"$100000000", false, std::nullopt}, IntCase{"2147483647", false, 2147483647},
        IntCase{"-2147483648", false, INT32_MIN}, IntCase{"2147483648", false, std::nullopt},
        IntCase{"-2147483649", false, std::nullopt},
        IntCase{"99999999999999999999", false, std::nullopt}, IntCase{"", false, std::nullopt},
        IntCase{"  ", false, std::nullopt}, IntCase{"-", false, std::nullopt},
        IntCase{"$", false, std::nullopt}, IntCase{"12a", false, std::nullopt},
        IntCase{"1 2", false, std::nullopt}, IntCase{"abc", false, std::nullopt},
        IntCase{"0x10", false, std::nullopt}, IntCase{"0x10", true, 16}, IntCase{"0X1f", true, 31},
        IntCase{"0x", true, std::nullopt}, IntCase{"0xZ", true, std::nullopt},
        IntCase{"0x100000000", true, std::nullopt}, IntCase{"$10", true, 16}, IntCase{"7", true, 7},
        IntCase{"08", true, 8}, IntCase{"0xFFFFFFFF", true, -1},
        IntCase{"0x80000000", true, INT32_MIN}, IntCase{"0x00000000ff", true, 255},
        IntCase{"$00000000ff", false, 255}, IntCase{"$1FFFFFFFF", false, std::nullopt},
        IntCase{"-$FFFFFFFF", false, 1}, IntCase{"-$80000000", false, INT32_MIN},
        IntCase{"  $10", false, 16}, IntCase{"$-1", false, std::nullopt},
        IntCase{"0x-1", true, std::nullopt}, IntCase{" 0x10", true, std::nullopt},
        IntCase{"-0x10", true, std::nullopt}, IntCase{"0x", false, std::nullopt}));

TEST(ProfileWords, SplitsOnCommasAndBlanks) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitProfileWords("10,20,400,600"), (V{"10", "20", "400", "600"}));
    EXPECT_EQ(SplitProfileWords(" 10 , 20,,400   600 "), (V{"10", "20", "400", "600"}));
    EXPECT_EQ(SplitProfileWords(""), V{});
    EXPECT_EQ(SplitProfileWords(",, ,"), V{});
    EXPECT_EQ(SplitProfileWords("a,b"), (V{"a", "b"}));
}

struct ReadCase {
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

class ProfileReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, Reads) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ProfileFile::Parse(c.text).Read(c.section, c.key), c.value)
        << c.section << "/" << c.key;
}

constexpr const char* kSample =
    "; placement of the windows\r\n"
    "[Other]\r\n"
    "NormPos=1,2,3,4\r\n"
    "\r\n"
    "  [ tform1 ]  \r\n"
    "  flags =  7  \r\n"
    "ShowCmd=\"3\"\r\n"
    ";NormPos=9,9,9,9\r\n"
    "Empty=\r\n"
    "no equals sign\r\n"
    "NormPos=10,20,400,600\r\n"
    "NormPos=0,0,1,1\r\n"
    "[TForm1]\r\n"
    "MinMaxPos=5,5,5,5\r\n";

INSTANTIATE_TEST_SUITE_P(
    Lookup, ProfileReadTest,
    testing::Values(ReadCase{kSample, "TForm1", "Flags", "7"},
                    ReadCase{kSample, "TFORM1", "FLAGS", "7"},
                    ReadCase{kSample, "TForm1", "ShowCmd", "3"},
                    ReadCase{kSample, "TForm1", "NormPos", "10,20,400,600"},
                    ReadCase{kSample, "TForm1", "Empty", ""},
                    ReadCase{kSample, "TForm1", "MinMaxPos", std::nullopt},
                    ReadCase{kSample, "Other", "NormPos", "1,2,3,4"},
                    ReadCase{kSample, "Other", "Flags", std::nullopt},
                    ReadCase{kSample, "Missing", "Flags", std::nullopt},
                    ReadCase{"", "TForm1", "Flags", std::nullopt},
                    ReadCase{"Flags=1\n[TForm1]\n", "TForm1", "Flags", std::nullopt},
                    ReadCase{"[TForm1]\nKey='quoted'\n", "TForm1", "Key", "quoted"},
                    ReadCase{"[TForm1]\nKey=\"half\n", "TForm1", "Key", "\"half"},
                    ReadCase{"[TForm1]\nKey=a=b\n", "TForm1", "Key", "a=b"},
                    ReadCase{"[TForm1]\nKey=last line", "TForm1", "Key", "last line"}));

TEST(ProfileWrite, ReplacesInPlaceAndKeepsTheRest) {
    ProfileFile file = ProfileFile::Parse(kSample);
    file.Write("TFORM1", "flags", "1");
    file.Write("TForm1", "NormPos", "1,1,2,2");
    file.Write("Other", "New", "x");
    EXPECT_EQ(file.Text(),
              "; placement of the windows\r\n"
              "[Other]\r\n"
              "NormPos=1,2,3,4\r\n"
              "New=x\r\n"
              "\r\n"
              "  [ tform1 ]  \r\n"
              "flags=1\r\n"
              "ShowCmd=\"3\"\r\n"
              ";NormPos=9,9,9,9\r\n"
              "Empty=\r\n"
              "no equals sign\r\n"
              "NormPos=1,1,2,2\r\n"
              "NormPos=0,0,1,1\r\n"
              "[TForm1]\r\n"
              "MinMaxPos=5,5,5,5\r\n");
}

TEST(ProfileWrite, AddsSectionAtTheEnd) {
    ProfileFile file = ProfileFile::Parse("[A]\nx=1\n");
    file.Write("TForm1", "Flags", "0");
    file.Write("TForm1", "ShowCmd", "1");
    EXPECT_EQ(file.Text(), "[A]\nx=1\n[TForm1]\nFlags=0\nShowCmd=1\n");
    ProfileFile empty;
    empty.Write("TForm1", "Flags", "0");
    EXPECT_EQ(empty.Text(), "[TForm1]\nFlags=0\n");
}

TEST(ProfileWrite, NewKeyGoesAfterTheLastKeyOfItsSection) {
    ProfileFile file = ProfileFile::Parse("[TForm1]\nFlags=0\n\n; note\n[B]\ny=2\n");
    file.Write("TForm1", "ShowCmd", "1");
    EXPECT_EQ(file.Text(), "[TForm1]\nFlags=0\nShowCmd=1\n\n; note\n[B]\ny=2\n");
}

// What a save wrote, read and saved again, is the same text, whatever line ends the file came
// with; the carriage returns that end a last line without a line feed are its line end.
TEST(ProfileWrite, SecondSaveWritesTheSameText) {
    struct Case {
        std::string text;
        std::string saved;
    };
    const Case cases[] = {
        {"[A]\nx=1\n", "[A]\nx=1\n[TForm1]\nFlags=0\n"},
        {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[TForm1]\r\nFlags=0\r\n"},
        {"[A]\nx=1", "[A]\nx=1\n[TForm1]\nFlags=0\n"},
        {"x=1\r", "x=1\n[TForm1]\nFlags=0\n"},
        {"x=1\r\r", "x=1\n[TForm1]\nFlags=0\n"},
        {"[A]\nx=1\r\r\r", "[A]\nx=1\n[TForm1]\nFlags=0\n"},
        {"\r\r", "\n[TForm1]\nFlags=0\n"},
        {"a\r\r\nb\n", "a\r\r\nb\r\n[TForm1]\r\nFlags=0\r\n"},
        {"a\rb\n", "a\rb\n[TForm1]\nFlags=0\n"},
        // A byte-order mark stays before the text; the section after it is found.
        {"\xEF\xBB\xBF[TForm1]\r\nFlags=2\r\n", "\xEF\xBB\xBF[TForm1]\r\nFlags=0\r\n"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF[TForm1]\nFlags=0\n"},
    };
    for (const Case& c : cases) {
        ProfileFile first = ProfileFile::Parse(c.text);
        first.Write("TForm1", "Flags", "0");
        EXPECT_EQ(first.Text(), c.saved) << testing::PrintToString(c.text);
        ProfileFile second = ProfileFile::Parse(first.Text());
        second.Write("TForm1", "Flags", "0");
        EXPECT_EQ(second.Text(), first.Text()) << testing::PrintToString(c.text);
    }
}

// ---- the placement record

WindowPlacement Current() {
    WindowPlacement p;
    p.flags = 0;
    p.left = 100;
    p.top = 50;
    p.right = 740;
    p.bottom = 530;
    return p;
}

struct PlacementCase {
    const char* name;
    const char* text;
    WindowPlacement expected;
    bool applyRect;
    ShowState state;
};

WindowPlacement With(std::initializer_list<std::int32_t> v) {
    auto it = v.begin();
    WindowPlacement p;
    p.flags = *it++;
    p.showCmd = *it++;
    p.minX = *it++;
    p.minY = *it++;
    p.maxX = *it++;
    p.maxY = *it++;
    p.left = *it++;
    p.top = *it++;
    p.right = *it++;
    p.bottom = *it++;
    return p;
}

class PlacementReadTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementReadTest, Reads) {
    const PlacementCase& c = GetParam();
    const RestoredPlacement r = ReadPlacement(ProfileFile::Parse(c.text), "TForm1", Current());
    EXPECT_EQ(r.placement, c.expected);
    EXPECT_EQ(r.applyRect, c.applyRect);
    EXPECT_EQ(r.state, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlacementReadTest,
    testing::Values(
        PlacementCase{"no file", "", With({0, 1, -1, -1, -1, -1, 100, 50, 740, 530}), false,
                      ShowState::Normal},
        PlacementCase{"full",
                      "[TForm1]\nFlags=0\nShowCmd=1\nMinMaxPos=-1,-1,-8,-8\n"
                      "NormPos=10,20,400,600\n",
                      With({0, 1, -1, -1, -8, -8, 10, 20, 400, 600}), true, ShowState::Normal},
        PlacementCase{"minimised", "[TForm1]\nShowCmd=2\nNormPos=10,20,400,600\n",
                      With({0, 2, -1, -1, -1, -1, 10, 20, 400, 600}), true, ShowState::Minimized},
        PlacementCase{"minimised 6", "[TForm1]\nShowCmd=6\n",
                      With({0, 2, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Minimized},
        PlacementCase{"maximised hex", "[TForm1]\nShowCmd=0x3\nFlags=0x2\n",
                      With({2, 3, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Maximized},
        PlacementCase{"show 5 and 9 normal", "[TForm1]\nShowCmd=9\n",
                      With({0, 1, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Normal},
        PlacementCase{"show 7 normal", "[TForm1]\nShowCmd=7\n",
                      With({0, 1, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Normal},
        PlacementCase{"bad show and flags", "[TForm1]\nShowCmd=max\nFlags=x\n",
                      With({0, 1, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Normal},
        PlacementCase{"flags dollar", "[TForm1]\nFlags=$3\n",
                      With({3, 1, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Normal},
        PlacementCase{"flags overflow keeps default", "[TForm1]\nFlags=4294967296\n",
                      With({0, 1, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Normal},
        PlacementCase{"right not greater than left", "[TForm1]\nNormPos=400,20,400,600\n",
                      With({0, 1, -1, -1, -1, -1, 400, 20, 400, 600}), false, ShowState::Normal},
        PlacementCase{"missing and bad words take the current edges", "[TForm1]\nNormPos=10,x\n",
                      With({0, 1, -1, -1, -1, -1, 10, 50, 740, 530}), true, ShowState::Normal},
        PlacementCase{"overflowing word takes the current edge",
                      "[TForm1]\nNormPos=10,20,9999999999,600\n",
                      With({0, 1, -1, -1, -1, -1, 10, 20, 740, 600}), true, ShowState::Normal},
        PlacementCase{"hex words", "[TForm1]\nNormPos=$10 $20 $200 $300\n",
                      With({0, 1, -1, -1, -1, -1, 16, 32, 512, 768}), true, ShowState::Normal},
        PlacementCase{"0x words are no numbers", "[TForm1]\nNormPos=0x10,20,400,600\n",
                      With({0, 1, -1, -1, -1, -1, 100, 20, 400, 600}), true, ShowState::Normal},
        PlacementCase{"min-max alone applies the current rectangle", "[TForm1]\nMinMaxPos=1,2\n",
                      With({0, 1, 1, 2, 0, 0, 100, 50, 740, 530}), true, ShowState::Normal},
        PlacementCase{"empty values are absent", "[TForm1]\nMinMaxPos=\nNormPos=\n",
                      With({0, 1, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Normal},
        PlacementCase{"other section ignored", "[TForm2]\nNormPos=10,20,400,600\n",
                      With({0, 1, -1, -1, -1, -1, 100, 50, 740, 530}), false, ShowState::Normal}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(PlacementWrite, KeysInOrder) {
    ProfileFile file = ProfileFile::Parse("[Keep]\na=b\n");
    WritePlacement(file, "TForm1", With({0, 2, -1, -1, -8, -8, 10, 20, 400, 600}));
    EXPECT_EQ(file.Text(),
              "[Keep]\na=b\n[TForm1]\nFlags=0\nShowCmd=2\nMinMaxPos=-1,-1,-8,-8\n"
              "NormPos=10,20,400,600\n");
    // Written again over a file whose keys stand in another order: replaced in place.
    ProfileFile mixed = ProfileFile::Parse("[tform1]\nNormPos=1,1,2,2\nshowcmd=3\n");
    WritePlacement(mixed, "TForm1", With({0, 1, 0, 0, 0, 0, 5, 6, 7, 8}));
    EXPECT_EQ(mixed.Text(), "[tform1]\nNormPos=5,6,7,8\nShowCmd=1\nFlags=0\nMinMaxPos=0,0,0,0\n");
}

TEST(PlacementWrite, ReadsBackWhatItWrote) {
    const WindowPlacement p = With({2, 3, -1, -1, -8, -8, -20, 15, 600, 900});
    ProfileFile file;
    WritePlacement(file, "TForm1", p);
    const RestoredPlacement r = ReadPlacement(ProfileFile::Parse(file.Text()), "TForm1", {});
    EXPECT_EQ(r.placement, p);
    EXPECT_TRUE(r.applyRect);
    EXPECT_EQ(r.state, ShowState::Maximized);
}

}  // namespace
}  // namespace svyatolist
