#include "dates/calendar.h"

#include <gtest/gtest.h>

namespace svyatolist {
namespace {

TEST(JulianDayNumber, KnownDays) {
    struct Case {
        DateTriple date;
        std::int32_t jdn;
    };
    const Case cases[] = {
        {{2000, 1, 1}, 2451545},   {{2000, 12, 31}, 2451910}, {{1900, 1, 1}, 2415021},
        {{1996, 10, 12}, 2450369}, {{1, 1, 1}, 1721426},      {{9999, 12, 31}, 5373484},
        {{2000, 3, 1}, 2451605},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JulianDayNumber(c.date), c.jdn) << c.date.year << "-" << c.date.month;
    }
    EXPECT_EQ(JulianDayNumber(2000, 3, 1) - JulianDayNumber(2000, 2, 28), 2);
    EXPECT_EQ(JulianDayNumber(1900, 3, 1) - JulianDayNumber(1900, 2, 28), 1);
}

// Walks every valid date of 1..9999 by a plain day-after-day counter, independent of the
// day-number formulas, and checks both directions and the weekday cycle.
TEST(JulianDayNumber, EveryDayOfTheRangeIsConsecutiveAndInvertible) {
    std::int32_t expected = 1721426;
    std::int32_t weekday = WeekdayDigit({1, 1, 1});
    // 1 January of the year 1 (proleptic Gregorian) was a Monday.
    ASSERT_EQ(weekday, 1);
    for (std::int32_t y = 1; y <= 9999; ++y) {
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        for (std::int32_t m = 1; m <= 12; ++m) {
            static constexpr std::int32_t kLen[12] = {31, 28, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};
            const std::int32_t len = m == 2 && leap ? 29 : kLen[m - 1];
            ASSERT_EQ(DaysInMonth(y, m), len);
            for (std::int32_t d = 1; d <= len; ++d) {
                const DateTriple date{y, m, d};
                ASSERT_EQ(JulianDayNumber(date), expected) << y << "-" << m << "-" << d;
                ASSERT_EQ(DateFromJulianDayNumber(expected), date);
                ASSERT_EQ(WeekdayDigit(date), (expected - 1721426) % 7 + 1);
                ASSERT_EQ(WeekdayNumber(date), WeekdayDigit(date) % 7 + 1);
                ++expected;
            }
        }
    }
    EXPECT_EQ(expected - 1, 5373484);
}

TEST(OldStyleDate, TableAndWholeCenturies) {
    struct Case {
        DateTriple in;
        DateTriple out;
    };
    const Case cases[] = {
        // Inside 1 March 1900 .. 28 February 2100: thirteen days back.
        {{2024, 1, 7}, {2023, 12, 25}},
        {{2024, 1, 13}, {2023, 12, 31}},
        {{2024, 1, 14}, {2024, 1, 1}},
        {{2024, 1, 1}, {2023, 12, 19}},
        {{2024, 3, 13}, {2024, 2, 29}},
        {{2024, 3, 14}, {2024, 3, 1}},
        {{2023, 3, 13}, {2023, 2, 28}},
        {{2023, 3, 14}, {2023, 3, 1}},
        {{2000, 3, 13}, {2000, 2, 29}},
        {{2000, 3, 14}, {2000, 3, 1}},
        {{1900, 3, 1}, {1900, 2, 17}},
        {{1900, 3, 13}, {1900, 2, 29}},
        {{2100, 2, 28}, {2100, 2, 15}},
        {{2024, 5, 10}, {2024, 4, 27}},
        // Outside it the difference between the calendars changes.
        {{1812, 9, 7}, {1812, 8, 26}},
        {{2100, 3, 1}, {2100, 2, 16}},
        {{1, 1, 1}, {1, 1, 3}},
        {{9999, 12, 31}, {9999, 10, 19}},
        {{1582, 10, 15}, {1582, 10, 5}},
        {{1918, 2, 14}, {1918, 2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OldStyleDate(c.in), c.out) << c.in.year << "-" << c.in.month << "-" << c.in.day;
    }
}

// The old style against a day-by-day Julian calendar walk over 1..9999, and against the civil
// calendar where the two differ by thirteen days: the old style of a day is the civil date of
// thirteen days before whenever that date lies in 1 March 1900 .. 28 February 2100.
TEST(OldStyleDate, EveryDayAgainstAJulianCalendarWalk) {
    DateTriple julian = OldStyleDate({1, 1, 1});
    ASSERT_EQ(julian, (DateTriple{1, 1, 3}));
    const std::int32_t first = JulianDayNumber({1900, 3, 1}) + 13;
    const std::int32_t last = JulianDayNumber({2100, 2, 28}) + 13;
    for (std::int32_t jdn = 1721426; jdn <= 5373484; ++jdn) {
        const DateTriple civil = DateFromJulianDayNumber(jdn);
        ASSERT_EQ(OldStyleDate(civil), julian)
            << civil.year << "-" << civil.month << "-" << civil.day;
        ASSERT_EQ(JulianCalendarDayNumber(julian), jdn);
        if (jdn >= first && jdn <= last) {
            ASSERT_EQ(DateFromJulianDayNumber(jdn - 13), julian)
                << civil.year << "-" << civil.month << "-" << civil.day;
        }
        // Next day of the Julian calendar: every fourth year is a leap year.
        const std::int32_t len =
            julian.month == 2 ? (julian.year % 4 == 0 ? 29 : 28) : DaysInMonth(2001, julian.month);
        if (julian.day < len) {
            ++julian.day;
        } else if (julian.month < 12) {
            julian = {julian.year, julian.month + 1, 1};
        } else {
            julian = {julian.year + 1, 1, 1};
        }
    }
}

}  // namespace
}  // namespace svyatolist
