#include "dates/lunar.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "dates/calendar.h"

namespace svyatolist {
namespace {

TEST(LunarDay, Table) {
    struct Case {
        DateTriple date;
        std::int32_t n;
        std::int32_t lunar;
    };
    const Case cases[] = {
        {{1900, 1, 1}, 0, 1},
        {{1900, 1, 10}, 9, 10},
        {{1900, 1, 30}, 29, 30},
        {{1900, 1, 31}, 30, 1},
        {{1901, 5, 17}, 501, 29},
        {{1901, 5, 18}, 502, 30},
        {{1901, 5, 19}, 503, 1},
        {{1901, 5, 21}, 505, 3},
        {{1996, 12, 31}, 35428, 23},
        {{1997, 1, 1}, 81, 22},
        {{1998, 2, 26}, 502, 30},
        {{1998, 2, 27}, 503, 1},
        {{2000, 1, 1}, 1176, 25},
        {{2000, 1, 6}, 1181, 30},
        {{2000, 1, 7}, 1182, 1},
        {{2024, 4, 8}, 10040, 30},
        {{2024, 4, 9}, 10041, 1},
        {{9999, 12, 31}, 2923115, 29},
        // Before 1900 the cycle runs on backwards (floor of the lunar months).
        {{1899, 12, 31}, -1, 29},
        {{1899, 12, 3}, -29, 1},
        {{1899, 12, 2}, -30, 30},
    };
    for (const Case& c : cases) {
        const std::int32_t epoch = c.date.year > 1996 ? LunarEpoch1996 : LunarEpoch1900;
        EXPECT_EQ(JulianDayNumber(c.date) - epoch, c.n);
        EXPECT_EQ(LunarDay(c.date.year, c.date.month, c.date.day), c.lunar)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

TEST(LunarDay, ConstantsHoldTheirStatedValues) {
    EXPECT_NEAR(std::ldexp(static_cast<double>(LunarMonthLengthSignificand), -59),
                29.5294117647058834, 1e-12);
    EXPECT_NEAR(std::ldexp(static_cast<double>(LunarMonthReciprocalSignificand), -68),
                0.033864541832669321508455, 1e-15);
}

// The lunar month is 502/17 days, not the astronomical 29.530589: the month length lies within
// 10^-14 days above 502/17 and its reciprocal within 10^-17 below 17/502, and so every 502 days
// after an epoch a lunar month begins (on the day after the 502nd, the reciprocal being a hair
// below 17/502).
TEST(LunarDay, MonthIsFiveHundredTwoSeventeenthsOfADay) {
    __extension__ using i128 = __int128;
    const i128 lengthError = static_cast<i128>(LunarMonthLengthSignificand) * 17 -
                             (static_cast<i128>(502) << LunarMonthLengthShift);
    const i128 reciprocalError = static_cast<i128>(LunarMonthReciprocalSignificand) * 502 -
                                 (static_cast<i128>(17) << LunarMonthReciprocalShift);
    const i128 e14 = 100'000'000'000'000;
    EXPECT_GT(lengthError, 0);
    EXPECT_LT(lengthError * e14, static_cast<i128>(17) << LunarMonthLengthShift);
    EXPECT_LT(reciprocalError, 0);
    EXPECT_LT(-reciprocalError * e14 * 1000, static_cast<i128>(502) << LunarMonthReciprocalShift);
    for (std::int32_t months17 = 1; 502 * months17 <= 2923115; ++months17) {
        ASSERT_EQ(LunarDayFromCount(502 * months17), 30) << months17;
        ASSERT_EQ(LunarDayFromCount(502 * months17 + 1), 1) << months17;
    }
}

// An independent computation: the 80-bit extended format, each product rounded to nearest,
// gives the same results as exact arithmetic for every date of 1..9999 (x86 only).
TEST(LunarDay, EveryDayMatchesExtendedPrecision) {
    if (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double is not the 80-bit format here";
    const long double length =
        std::ldexp(static_cast<long double>(LunarMonthLengthSignificand), -59);
    const long double reciprocal =
        std::ldexp(static_cast<long double>(LunarMonthReciprocalSignificand), -68);
    for (std::int32_t jdn = 1721426; jdn <= 5373484; ++jdn) {
        const DateTriple d = DateFromJulianDayNumber(jdn);
        const std::int32_t n = jdn - (d.year > 1996 ? LunarEpoch1996 : LunarEpoch1900);
        const long double x = static_cast<long double>(n) * reciprocal;
        const long double f = x - std::floor(x);
        const long double v = f * length;
        const auto expected = static_cast<std::int32_t>(std::floor(v)) + 1;
        ASSERT_EQ(LunarDayFromCount(n), expected) << d.year << "-" << d.month << "-" << d.day;
    }
}

// Within a lunar month the day grows by one; after 29 or 30 it falls back to 1. The only other
// step is the change of epoch at the start of 1997.
TEST(LunarDay, RunsOverTheWholeRange) {
    std::int32_t previous = LunarDay(1, 1, 1);
    ASSERT_GE(previous, 1);
    for (std::int32_t jdn = 1721427; jdn <= 5373484; ++jdn) {
        const DateTriple d = DateFromJulianDayNumber(jdn);
        const std::int32_t l = LunarDay(d.year, d.month, d.day);
        ASSERT_GE(l, 1);
        ASSERT_LE(l, 30);
        if (d == DateTriple{1997, 1, 1}) {
            EXPECT_EQ(previous, 23);
            EXPECT_EQ(l, 22);
        } else if (l == 1) {
            ASSERT_TRUE(previous == 29 || previous == 30)
                << d.year << "-" << d.month << "-" << d.day;
        } else {
            ASSERT_EQ(l, previous + 1) << d.year << "-" << d.month << "-" << d.day;
        }
        previous = l;
    }
}

}  // namespace
}  // namespace svyatolist
