#include "keys.h"

namespace svyatolist {

namespace {

std::string TwoDigits(std::int32_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string DayKey(DateTriple date) { return TwoDigits(date.day) + "." + TwoDigits(date.month); }

std::string MovableKey(DateTriple date) {
    const std::int32_t week = (date.day - 1) / 7 + 1;
    return std::to_string(week) + "." + std::to_string(WeekdayDigit(date)) + "." +
           TwoDigits(date.month);
}

std::optional<std::string> LastWeekKey(DateTriple date) {
    // The last seven days of the month hold each weekday once, so a "last weekday" record shows
    // on one day only.
    if (date.day <= DaysInMonth(date.year, date.month) - 7) return std::nullopt;
    return "п." + std::to_string(WeekdayDigit(date)) + "." + TwoDigits(date.month);
}

std::string LunarKey(std::int32_t lunarDay) { return TwoDigits(lunarDay); }

}  // namespace svyatolist
