/*
 * Checks the Easter date in the old and the civil calendar, and the three feasts counted from it.
 * A table compares five functions with literal dates for chosen years, which catches an error that
 * shifts Easter by whole weeks. A sweep over the years 1 to 9999 then checks rules instead of
 * dates: the weekday, the distances between feasts and the agreement of the two calendars. The
 * sweep relies on the day-number and old-style conversions of the calendar code, so a fault there
 * can fail it too.
 */
#include "dates/easter.h"

#include <gtest/gtest.h>

namespace svyatolist {
namespace {

struct FeastRow {
    std::int32_t year;
    // `oldStyle` names the same day as `easter` in the Julian calendar; the other four dates are
    // civil. For 2024, 22 April old style is 5 May.
    DateTriple oldStyle, easter, palm, ascension, trinity;
};

TEST(EasterDate, Table) {
    const FeastRow rows[] = {
        {1900, {1900, 4, 9}, {1900, 4, 22}, {1900, 4, 15}, {1900, 5, 31}, {1900, 6, 10}},
        {1915, {1915, 3, 22}, {1915, 4, 4}, {1915, 3, 28}, {1915, 5, 13}, {1915, 5, 23}},
        {1983, {1983, 4, 25}, {1983, 5, 8}, {1983, 5, 1}, {1983, 6, 16}, {1983, 6, 26}},
        {1999, {1999, 3, 29}, {1999, 4, 11}, {1999, 4, 4}, {1999, 5, 20}, {1999, 5, 30}},
        {2000, {2000, 4, 17}, {2000, 4, 30}, {2000, 4, 23}, {2000, 6, 8}, {2000, 6, 18}},
        {2001, {2001, 4, 2}, {2001, 4, 15}, {2001, 4, 8}, {2001, 5, 24}, {2001, 6, 3}},
        {2002, {2002, 4, 22}, {2002, 5, 5}, {2002, 4, 28}, {2002, 6, 13}, {2002, 6, 23}},
        {2008, {2008, 4, 14}, {2008, 4, 27}, {2008, 4, 20}, {2008, 6, 5}, {2008, 6, 15}},
        {2010, {2010, 3, 22}, {2010, 4, 4}, {2010, 3, 28}, {2010, 5, 13}, {2010, 5, 23}},
        {2011, {2011, 4, 11}, {2011, 4, 24}, {2011, 4, 17}, {2011, 6, 2}, {2011, 6, 12}},
        {2021, {2021, 4, 19}, {2021, 5, 2}, {2021, 4, 25}, {2021, 6, 10}, {2021, 6, 20}},
        {2024, {2024, 4, 22}, {2024, 5, 5}, {2024, 4, 28}, {2024, 6, 13}, {2024, 6, 23}},
        {2025, {2025, 4, 7}, {2025, 4, 20}, {2025, 4, 13}, {2025, 5, 29}, {2025, 6, 8}},
        {2078, {2078, 4, 25}, {2078, 5, 8}, {2078, 5, 1}, {2078, 6, 16}, {2078, 6, 26}},
        {2099, {2099, 3, 30}, {2099, 4, 12}, {2099, 4, 5}, {2099, 5, 21}, {2099, 5, 31}},
        // From 2100 the calendars are fourteen days apart.
        {2100, {2100, 4, 18}, {2100, 5, 2}, {2100, 4, 25}, {2100, 6, 10}, {2100, 6, 20}},
        {1812, {1812, 4, 21}, {1812, 5, 3}, {1812, 4, 26}, {1812, 6, 11}, {1812, 6, 21}},
    };
    for (const FeastRow& r : rows) {
        EXPECT_EQ(OldStyleEasterDate(r.year), r.oldStyle) << r.year;
        EXPECT_EQ(EasterDate(r.year), r.easter) << r.year;
        EXPECT_EQ(PalmSundayDate(r.year), r.palm) << r.year;
        EXPECT_EQ(AscensionDate(r.year), r.ascension) << r.year;
        EXPECT_EQ(TrinityDate(r.year), r.trinity) << r.year;
    }
}

TEST(EasterDate, EveryYearIsASundayWithTheFeastsAtTheirDistances) {
    for (std::int32_t y = 1; y <= 9999; ++y) {
        const DateTriple e = EasterDate(y);
        ASSERT_TRUE(IsValidDate(e)) << y;
        ASSERT_EQ(e.year, y);
        ASSERT_EQ(WeekdayNumber(e), 1) << y;  // Sunday
        // Day numbers make the distances plain subtraction across month ends: in 2024, 5 May plus
        // 39 days is 13 June.
        const std::int32_t j = JulianDayNumber(e);
        ASSERT_EQ(JulianDayNumber(PalmSundayDate(y)), j - 7) << y;
        ASSERT_EQ(JulianDayNumber(AscensionDate(y)), j + 39) << y;
        ASSERT_EQ(JulianDayNumber(TrinityDate(y)), j + 49) << y;
        // The old-style Easter lies between 22 March and 25 April and is the same day.
        const DateTriple o = OldStyleEasterDate(y);
        ASSERT_TRUE((o.month == 3 && o.day >= 22) || (o.month == 4 && o.day <= 25)) << y;
        ASSERT_EQ(OldStyleDate(e), o) << y;
        // Inside 1900..2099 the thirteen-day shift of the old rule holds.
        if (y >= 1900 && y <= 2099) {
            // The old-style triple is deliberately read as a civil date here, so its day number
            // falls short by the calendar difference. In 2100 that would be 14.
            ASSERT_EQ(JulianDayNumber({o.year, o.month, o.day}) + 13, j) << y;
        }
    }
}

}  // namespace
}  // namespace svyatolist
