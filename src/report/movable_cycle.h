// The days of the church year that move with Easter, beyond the four great feasts, and the
// Dimitrievskaya parental Saturday. Pure functions over a new-style date.
#pragma once

#include <string_view>
#include <vector>

#include "dates/calendar.h"

namespace svyatolist {

// Whether a date is the Saturday strictly before 26 October old style (when that day is a
// Saturday itself, the Saturday a week earlier).
bool IsDimitrievskayaSaturday(DateTriple date);

// The lines of the movable church cycle that fall on a date, in the order of the listing: the
// day counted from Easter (MovableCycle), then the Dimitrievskaya Saturday.
std::vector<std::string_view> MovableCycleLines(DateTriple date);

}  // namespace svyatolist
