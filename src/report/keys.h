// The keys under which the record files hold a date's records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dates/calendar.h"

namespace svyatolist {

// Characters read from each line for the keys of each kind of file.
inline constexpr int kDayKeyLength = 5;
inline constexpr int kMovableKeyLength = 6;
inline constexpr int kLunarKeyLength = 3;

// "07.01" for 7 January.
std::string DayKey(DateTriple date);

// Week of the month (1 for days 1..7 ... 5 for 29..31), weekday digit (1 Monday ... 7 Sunday),
// month: "2.7.05" for Sunday 12 May 2024.
std::string MovableKey(DateTriple date);

// "п.7.05" for Sunday 26 May 2024: built only on the last seven days of a month (the day is
// past the month's length minus 7: 24 in a 31-day month, 21 in a leap-year February).
std::optional<std::string> LastWeekKey(DateTriple date);

// The lunar day as at least two digits: "07", "23".
std::string LunarKey(std::int32_t lunarDay);

}  // namespace svyatolist
