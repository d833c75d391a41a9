#include "search.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "records/record_reader.h"

namespace svyatolist {

namespace {

// Small letter of a code point, for the scripts the record files hold.
char32_t Fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c == U'Ё' || c == U'ё') return U'е';
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ
    return c;
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(Fold(b)));
            ++i;
            continue;
        }
        // Two-byte sequences hold every Cyrillic letter; others are copied unchanged.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            const char32_t cp = (static_cast<char32_t>(b & 0x1F) << 6) |
                                (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            AppendUtf8(out, Fold(cp));
            i += 2;
            continue;
        }
        out.push_back(static_cast<char>(b));
        ++i;
    }
    return out;
}

std::vector<std::string> MatchingLines(const DayReport& r, std::string_view needle) {
    std::vector<std::string> found;
    const auto look = [&](const std::string& line) {
        if (FoldForSearch(line).find(needle) == std::string::npos) return;
        if (std::find(found.begin(), found.end(), line) == found.end()) found.push_back(line);
    };
    for (const auto* section : {&r.sections.dates, &r.sections.personal, &r.sections.church,
                                &r.sections.names, &r.churchMovable}) {
        for (const std::string& line : *section) look(line);
    }
    if (r.fast) look(*r.fast);
    return found;
}

std::string FoundDayLine(const DayReport& r, const std::vector<std::string>& lines) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.date.year, r.date.month, r.date.day);
    std::string out = std::string(date) + " " + r.weekday + ":";
    for (const std::string& line : lines) out += " " + line;
    return out;
}

}  // namespace svyatolist
