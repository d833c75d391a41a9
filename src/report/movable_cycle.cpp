/*
 * Matches a date's distance from Easter against a table of cycle days, then tests separately for
 * the one Saturday that hangs on an old-style date instead.
 */
#include "movable_cycle.h"

#include "dates/easter.h"
#include "report/texts.h"

namespace svyatolist {

namespace {

constexpr std::int32_t kSaturday = 6;  // weekday digit

}  // namespace

bool IsDimitrievskayaSaturday(DateTriple date) {
    if (WeekdayDigit(date) != kSaturday) return false;
    const DateTriple old = OldStyleDate(date);
    // Seven days in a row hold one Saturday; when the 26th is itself a Saturday, the 19th passes.
    return old.month == 10 && old.day >= 19 && old.day <= 25;
}

std::vector<std::string_view> MovableCycleLines(DateTriple date) {
    std::vector<std::string_view> lines;
    const std::int32_t fromEaster = DaysFromEaster(date);
    for (const MovableCycleDay& day : MovableCycle()) {
        if (day.daysFromEaster == fromEaster) lines.push_back(day.listing);
    }
    if (IsDimitrievskayaSaturday(date)) lines.push_back(kDimitrievskayaSaturday);
    return lines;
}

}  // namespace svyatolist
