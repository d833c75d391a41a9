// The calculator's arithmetic driven by key sequences.
#include "shell/calculator_engine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace svyatolist {
namespace {

// Drives a CalculatorEngine with strings of keys and checks the text it displays, its value, its
// pending operator and its memory. A table feeds one parameterised test that builds a new engine
// for each row, so no state passes between rows. Two plain tests then follow a single engine
// through longer runs, where each step starts from what the last one left. The final part repeats
// sums under several C locales; the locale belongs to the whole process, so its fixture sets it
// before a test and puts "C" back afterwards.
struct SequenceCase {
    const char* keys;
    const char* display;
    // Rows with two values start from 0; a third value is the number already shown, so "+1=" from
    // 42 gives 43.
    double start = 0.0;
};

class CalculatorSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(CalculatorSequenceTest, Display) {
    const SequenceCase& c = GetParam();
    CalculatorEngine engine(c.start);
    // Stops here on a refused key, since the display would then reflect just part of the sequence.
    ASSERT_TRUE(engine.PressSequence(c.keys)) << c.keys;
    EXPECT_EQ(engine.Display(), c.display) << "keys: " << c.keys;
}

// Operators run left to right: 2+3*4= is 5, then 20. A second operator replaces the first (2+-3=
// is -1), and = without a second operand reuses the first, so 2+= is 4. After + or -, percent is a
// share of the first operand: 10% of 50 is 5, so 50+10%= is 55. After * or / it is a plain
// fraction: 50/0.1 is 500. The long row reaches about 1e32 and squares it with each *=, so the
// fourth squaring passes the range of double and the error then holds through the remaining
// operators.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalculatorSequenceTest,
    testing::Values(
        // typing
        SequenceCase{"", "0"}, SequenceCase{"0 0 7", "7"}, SequenceCase{"123", "123"},
        SequenceCase{"1.5", "1.5"}, SequenceCase{".5", "0.5"}, SequenceCase{"1..2.", "1.2"},
        SequenceCase{"1.50", "1.50"}, SequenceCase{"1,25", "1.25"},
        SequenceCase{"12345678901234567890", "1234567890123456"}, SequenceCase{"", "42", 42.0},
        SequenceCase{"7", "7", 42.0}, SequenceCase{"", "-2.5", -2.5},
        // the four operations, worked out as they come
        SequenceCase{"2+3=", "5"}, SequenceCase{"2-3=", "-1"}, SequenceCase{"6*7=", "42"},
        SequenceCase{"7/2=", "3.5"}, SequenceCase{"2+3*4=", "20"}, SequenceCase{"2+3+", "5"},
        SequenceCase{"10-2-3=", "5"}, SequenceCase{"2+-3=", "-1"}, SequenceCase{"2*+3=", "5"},
        SequenceCase{"2+=", "4"}, SequenceCase{"5==", "5"}, SequenceCase{"2+3=4", "4"},
        SequenceCase{"2+3=+1=", "6"}, SequenceCase{"+3=", "3"}, SequenceCase{"0.1+0.2=", "0.3"},
        SequenceCase{"1/3=", "0.333333333333333"}, SequenceCase{"3+", "3", 0.0},
        SequenceCase{"+1=", "43", 42.0},
        // percent
        SequenceCase{"50+10%", "5"}, SequenceCase{"50+10%=", "55"}, SequenceCase{"50-10%=", "45"},
        SequenceCase{"50*10%=", "5"}, SequenceCase{"50/10%=", "500"}, SequenceCase{"25%", "0.25"},
        // functions
        SequenceCase{"16s", "4"}, SequenceCase{"2s", "1.4142135623731"},
        SequenceCase{"9+16s=", "13"}, SequenceCase{"4r", "0.25"}, SequenceCase{"5n", "-5"},
        SequenceCase{"5nn", "5"}, SequenceCase{"n", "0"}, SequenceCase{"n5", "5"},
        SequenceCase{"0n5", "-5"}, SequenceCase{"2+3=n", "-5"}, SequenceCase{"1.5n", "-1.5"},
        // backspace, CE, C
        SequenceCase{"123<", "12"}, SequenceCase{"1<", "0"}, SequenceCase{"1<<<", "0"},
        SequenceCase{"5n<", "0"}, SequenceCase{"1.<", "1"}, SequenceCase{"2+3=<", "5"},
        SequenceCase{"2+3E4=", "6"}, SequenceCase{"2+3C", "0"}, SequenceCase{"2+3C4=", "4"},
        // memory
        SequenceCase{"5S C R", "5"}, SequenceCase{"5S 3P C R", "8"}, SequenceCase{"5S L R", "0"},
        SequenceCase{"5S 2+R=", "7"}, SequenceCase{"5S 7", "7"}, SequenceCase{"R", "0"},
        // errors, never a crash
        SequenceCase{"5/0=", "Ошибка"}, SequenceCase{"5/0+", "Ошибка"},
        SequenceCase{"0r", "Ошибка"}, SequenceCase{"4ns", "Ошибка"},
        SequenceCase{"5/0=+-*/=s%nrSPRL<", "Ошибка"}, SequenceCase{"5/0=C", "0"},
        SequenceCase{"5/0=E", "0"}, SequenceCase{"5/0=7", "7"}, SequenceCase{"5/0=7+1=", "8"},
        SequenceCase{"5/0=.5", "0.5"},
        SequenceCase{"9999999999999999*9999999999999999=*=*=*=*=*=*=*=*=*=*=*=*=*=*=*=*=*=",
                     "Ошибка"},
        SequenceCase{"", "1e+300", 1e300}, SequenceCase{"*=", "Ошибка", 1e300}));

TEST(CalculatorEngine, ValueAndMemoryState) {
    CalculatorEngine engine;
    ASSERT_TRUE(engine.PressSequence("12.5"));
    EXPECT_DOUBLE_EQ(engine.Value(), 12.5);
    ASSERT_TRUE(engine.PressSequence("*2"));
    // The operator stays pending until = works it out, after which '\0' means none.
    EXPECT_EQ(engine.PendingOperator(), '*');
    ASSERT_TRUE(engine.PressSequence("="));
    EXPECT_EQ(engine.PendingOperator(), '\0');
    EXPECT_DOUBLE_EQ(engine.Value(), 25.0);
    EXPECT_FALSE(engine.HasMemory());
    ASSERT_TRUE(engine.PressSequence("S"));
    EXPECT_TRUE(engine.HasMemory());
    EXPECT_DOUBLE_EQ(engine.Memory(), 25.0);
    ASSERT_TRUE(engine.PressSequence("C"));
    EXPECT_TRUE(engine.HasMemory());  // C keeps the memory
    ASSERT_TRUE(engine.PressSequence("L"));
    EXPECT_FALSE(engine.HasMemory());
    ASSERT_TRUE(engine.PressSequence("1/0="));
    EXPECT_TRUE(engine.HasError());
    // In the error state the value reads as 0, although the display shows the error text.
    EXPECT_EQ(engine.Value(), 0.0);
    engine.SetValue(3.25);
    EXPECT_FALSE(engine.HasError());
    EXPECT_EQ(engine.Display(), "3.25");
    // Keys before the refused one have already taken effect: the 2 replaces 3.25 and stays on the
    // display.
    EXPECT_FALSE(engine.PressSequence("2x"));
    EXPECT_EQ(engine.Display(), "2");
}

TEST(CalculatorEngine, DecimalPointOfTheLocale) {
    CalculatorEngine engine(1.5, ',');
    EXPECT_EQ(engine.Display(), "1,5");
    // The separator affects the text shown, not the keys: a point is still accepted and appears as
    // a comma.
    ASSERT_TRUE(engine.PressSequence("2.25"));
    EXPECT_EQ(engine.Display(), "2,25");
    EXPECT_DOUBLE_EQ(engine.Value(), 2.25);
    EXPECT_EQ(FormatCalculatorNumber(-0.125, ','), "-0,125");
}

// ---- the same numbers whatever the C locale (Qt sets the user's, where the decimal separator
// may be a comma)

// Makes the locale usable: installed already, or built from the system's locale sources into a
// folder of this process's own (removed at its end).
bool MakeLocale(const char* name) {
    if (std::setlocale(LC_ALL, name)) return true;
    // Created on the first call that finds the locale not installed, then shared by later calls;
    // the static's destructor deletes the folder at exit.
    static const struct Folder {
        Folder() {
            // mkdtemp writes the final name over the X's, so this must be a writable array. On
            // failure path stays empty, which the check below relies on.
            char name[] = "/tmp/svyatolist-locales-XXXXXX";
            if (mkdtemp(name)) path = name;
        }
        ~Folder() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        std::filesystem::path path;
    } folder;
    if (folder.path.empty()) return false;
    const std::filesystem::path built = folder.path / name;
    if (!std::filesystem::exists(built)) {
        const std::string command =
            "localedef -i ru_RU -f UTF-8 '" + built.string() + "' >/dev/null 2>&1";
        // localedef can exit with a non-zero status after mere warnings, so the call fails only if
        // no output exists either.
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(built)) return false;
    }
    // Must come before setlocale, which searches this folder. It stays set, so a later call can
    // succeed at the first line.
    setenv("LOCPATH", folder.path.c_str(), 1);
    return std::setlocale(LC_ALL, name) != nullptr;
}

struct LocaleCase {
    const char* locale;
    char point;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LocaleCase.
void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.locale << " with '" << c.point << "'";
}

class CalculatorLocaleTest : public testing::TestWithParam<LocaleCase> {
  protected:
    void SetUp() override {
        if (!MakeLocale(GetParam().locale)) {
            GTEST_SKIP() << GetParam().locale << " is neither installed nor can be built here";
        }
    }
    // Runs after a skipped SetUp too, so the next test starts from the "C" locale either way.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(CalculatorLocaleTest, SameNumbers) {
    const char p = GetParam().point;
    // The C library formats with the locale's separator: the engine must not depend on it.
    ASSERT_TRUE(std::string(GetParam().locale) == "C" ||
                std::localeconv()->decimal_point == std::string(","))
        << GetParam().locale;
    const std::string point(1, p);
    struct Keys {
        const char* keys;
        std::string display;
        double value;
    };
    for (const Keys& k :
         {Keys{"1,5*2=", "3", 3.0}, Keys{"0,5+0,5=", "1", 1.0}, Keys{"1.5*2=", "3", 3.0},
          Keys{"7/2=", "3" + point + "5", 3.5}, Keys{"1,25", "1" + point + "25", 1.25},
          Keys{"0,1+0,2=", "0" + point + "3", 0.3},
          Keys{"1234567,891", "1234567" + point + "891", 1234567.891},
          Keys{"2,5n", "-2" + point + "5", -2.5}, Keys{"1e", "", 0.0}}) {
        CalculatorEngine engine(0.0, p);
        if (!engine.PressSequence(k.keys)) continue;  // "1e": no key, nothing to check
        EXPECT_EQ(engine.Display(), k.display) << k.keys;
        EXPECT_DOUBLE_EQ(engine.Value(), k.value) << k.keys;
    }
    CalculatorEngine engine(2.5, p);
    EXPECT_EQ(engine.Display(), "2" + point + "5");
    EXPECT_EQ(FormatCalculatorNumber(-1234.0625, p), "-1234" + point + "0625");
    // A one-digit mantissa has no separator, so the text is the same for both values of p.
    EXPECT_EQ(FormatCalculatorNumber(1e-20, p), "1e-20");
    EXPECT_EQ(FormatCalculatorNumber(1.5e300, p), "1" + point + "5e+300");
}

INSTANTIATE_TEST_SUITE_P(Locales, CalculatorLocaleTest,
                         testing::Values(LocaleCase{"C", '.'}, LocaleCase{"C", ','},
                                         LocaleCase{"ru_RU.UTF-8", '.'},
                                         LocaleCase{"ru_RU.UTF-8", ','}),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the separator becomes a word: "ru_RU_UTF_8_comma".
                             std::string name = std::string(info.param.locale) +
                                                (info.param.point == ',' ? "_comma" : "_point");
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace svyatolist
