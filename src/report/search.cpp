#include "search.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "records/record_format.h"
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
        // Letters of one and two bytes (Latin and every Cyrillic letter) are folded; longer
        // characters and bytes of no well-formed character are copied unchanged.
        const record_format::Utf8Char c = record_format::DecodeUtf8Char(text, i);
        if (!c.wellFormed) {
            out.push_back(text[i]);
            ++i;
        } else if (c.length <= 2) {
            AppendUtf8(out, Fold(c.codePoint));
            i += c.length;
        } else {
            out.append(text.substr(i, c.length));
            i += c.length;
        }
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
