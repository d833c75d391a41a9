#include "print.h"

#include <cstdio>

#include "report/date_args.h"

namespace svyatolist {

namespace {

void JsonLines(std::ostream& out, const std::vector<std::string>& lines) {
    out << '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) out << ',';
        out << JsonString(lines[i]);
    }
    out << ']';
}

void JsonIcon(std::ostream& out, const SignIcon& icon) {
    out << "{\"icon\":" << JsonString(icon.icon) << ",\"hint\":" << JsonString(icon.hint) << '}';
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 2);
    s.push_back('"');
    std::size_t run = 0;  // start of the characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c != 0x7F) continue;
        s.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                s += buf;
            }
        }
    }
    s.append(text.substr(run));
    s.push_back('"');
    return s;
}

std::string TerminalText(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            s += "\xEF\xBF\xBD";  // U+FFFD
        } else {
            s.push_back(c);
        }
    }
    return s;
}

void PrintDayText(std::ostream& out, const DayReport& r, bool forTerminal) {
    // What came from record files (the listing, the picture's name) is shown safe; the rest is
    // the program's own text.
    const auto shown = [forTerminal](const std::string& text) {
        return forTerminal ? TerminalText(text) : text;
    };
    out << "=== " << IsoDate(r.date) << " ===\n"
        << r.dateCaption << ", " << r.weekday << '\n'
        << r.oldStyleCaption << '\n'
        << "Луна: " << r.moonHint << '\n';
    for (const std::string& line : r.listing) out << shown(line) << '\n';
    out << '\n'
        << "Год: " << r.yearAnimal.hint << " (" << r.yearAnimal.icon << ")\n"
        << "Знак: " << r.sunSign.hint << " (" << r.sunSign.icon << ")\n"
        << "Картинка: " << shown(r.picture) << "\n\n";
}

void PrintDayJson(std::ostream& out, const DayReport& r, const std::vector<std::string>& lunarView,
                  const std::vector<std::string>& weekdayView) {
    out << "{\"date\":" << JsonString(IsoDate(r.date)) << ",\"weekday\":" << JsonString(r.weekday)
        << ",\"date_caption\":" << JsonString(r.dateCaption)
        << ",\"old_style_caption\":" << JsonString(r.oldStyleCaption)
        << ",\"old_style\":" << JsonString(IsoDate(OldStyleDate(r.date)))
        << ",\"lunar_day\":" << r.lunarDay << ",\"moon_hint\":" << JsonString(r.moonHint)
        << ",\"shade_offset\":" << r.shadeOffset << ",\"listing\":";
    JsonLines(out, r.listing);
    out << ",\"sections\":{\"dates\":";
    JsonLines(out, r.sections.dates);
    out << ",\"personal\":";
    JsonLines(out, r.sections.personal);
    out << ",\"church\":";
    JsonLines(out, r.sections.church);
    out << ",\"names\":";
    JsonLines(out, r.sections.names);
    out << "},\"day_off\":" << (r.dayOff ? "true" : "false");
    out << ",\"church_movable\":";
    JsonLines(out, r.churchMovable);
    out << ",\"fast\":" << (r.fast ? JsonString(*r.fast) : std::string("null"));
    out << ",\"picture\":" << JsonString(r.picture) << ",\"year_animal\":";
    JsonIcon(out, r.yearAnimal);
    out << ",\"sun_sign\":";
    JsonIcon(out, r.sunSign);
    out << ",\"lunar_view\":";
    JsonLines(out, lunarView);
    out << ",\"weekday_view\":";
    JsonLines(out, weekdayView);
    out << "}\n";
}

}  // namespace svyatolist
