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
    std::int32_t bound = 23;
    if (date.month == 2) {
        bound = 20;
    } else if (date.month == 4 || date.month == 6 || date.month == 9 || date.month == 11) {
        bound = 22;
    }
    if (date.day <= bound) return std::nullopt;
    return "п." + std::to_string(WeekdayDigit(date)) + "." + TwoDigits(date.month);
}

std::string LunarKey(std::int32_t lunarDay) { return TwoDigits(lunarDay); }

}  // namespace svyatolist
