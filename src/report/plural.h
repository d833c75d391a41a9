// The Russian plural of a word after a count.
#pragma once

#include <cstdint>
#include <string_view>

namespace svyatolist {

// `one` after 1, 21, 101, ... ("год"), `few` after 2..4, 22..24, ... ("года"), `many` after
// 0, 5..20, 25..30, 111, ... ("лет"): the last two digits 11..14 always take `many`.
constexpr std::string_view RussianPlural(std::int64_t n, std::string_view one, std::string_view few,
                                         std::string_view many) {
    if (n < 0) n = -n;
    const std::int64_t lastTwo = n % 100;
    if (lastTwo >= 11 && lastTwo <= 14) return many;
    const std::int64_t last = n % 10;
    if (last == 1) return one;
    if (last >= 2 && last <= 4) return few;
    return many;
}

}  // namespace svyatolist
