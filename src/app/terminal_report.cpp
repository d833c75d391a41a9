#include "terminal_report.h"

#include <cctype>

#include "report/day_report.h"
#include "report/print.h"

#ifndef SVYATOLIST_VERSION
#define SVYATOLIST_VERSION "0.0"
#endif

namespace svyatolist {

const char* const kUsage =
    "Использование: svyatolist [--root ПАПКА]\n"
    "       svyatolist --print [ДАТА | С..ПО] [--json] [--root ПАПКА]\n"
    "\n"
    "Без параметров открывает окно календаря.\n"
    "  --print [ДАТА | С..ПО]  отчёт о дне (по умолчанию сегодня) или о каждом дне\n"
    "                          промежутка; даты в виде ГГГГ-ММ-ДД, годы от 1 до 9999\n"
    "  --json                  с --print: по одному объекту JSON на день, по строке на объект\n"
    "  --root ПАПКА            папка, в которой лежат data и images\n"
    "  --help                  эта справка\n"
    "  --version               версия программы\n";

std::optional<DateTriple> ParseIsoDate(const std::string& text) {
    // Y{1,4}-MM-DD; month and day with one or two digits are accepted as well.
    std::size_t i = 0;
    auto number = [&](std::size_t maxDigits, std::int32_t& value) {
        const std::size_t start = i;
        value = 0;
        while (i < text.size() && i - start < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            value = value * 10 + (text[i] - '0');
            ++i;
        }
        return i > start;
    };
    DateTriple d;
    if (!number(4, d.year) || i >= text.size() || text[i++] != '-') return std::nullopt;
    if (!number(2, d.month) || i >= text.size() || text[i++] != '-') return std::nullopt;
    if (!number(2, d.day) || i != text.size()) return std::nullopt;
    if (!IsValidDate(d)) return std::nullopt;
    return d;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--print") {
            cl.print = true;
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) cl.range = args[++i];
        } else if (a == "--json") {
            cl.json = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--root") {
            if (i + 1 >= args.size()) {
                error = "--root: не указана папка";
                return std::nullopt;
            }
            cl.root = args[++i];
        } else if (a.rfind("--root=", 0) == 0) {
            cl.root = a.substr(7);
        } else {
            error = "неизвестный параметр: " + a;
            return std::nullopt;
        }
    }
    if (cl.json && !cl.print && !cl.help && !cl.version) {
        error = "--json: действует только вместе с --print";
        return std::nullopt;
    }
    cl.window = !cl.print && !cl.help && !cl.version;
    return cl;
}

namespace {

bool ParseRange(const std::string& text, DateTriple& from, DateTriple& to, std::string& error) {
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos) {
        const auto d = ParseIsoDate(text);
        if (!d) {
            error = "неверная дата: \"" + text + "\" (нужна ГГГГ-ММ-ДД, год от 1 до 9999)";
            return false;
        }
        from = to = *d;
        return true;
    }
    const std::string a = text.substr(0, dots);
    const std::string b = text.substr(dots + 2);
    const auto f = ParseIsoDate(a);
    const auto t = ParseIsoDate(b);
    if (!f || !t) {
        error = "неверный промежуток: \"" + text +
                "\" (нужно С..ПО, обе даты в виде ГГГГ-ММ-ДД, год от 1 до 9999)";
        return false;
    }
    if (JulianDayNumber(*f) > JulianDayNumber(*t)) {
        error = "неверный промежуток: \"" + text + "\" (начало позже конца)";
        return false;
    }
    from = *f;
    to = *t;
    return true;
}

}  // namespace

int RunTerminalReport(const CommandLine& cl, DateTriple today, const std::string& root,
                      const std::string& userData, std::ostream& out, std::ostream& err,
                      bool outIsTerminal) {
    if (cl.help) {
        out << kUsage;
        return 0;
    }
    if (cl.version) {
        out << "svyatolist " << SVYATOLIST_VERSION << '\n';
        return 0;
    }
    DateTriple from = today;
    DateTriple to = today;
    std::string error;
    if (cl.range && !ParseRange(*cl.range, from, to, error)) {
        err << "svyatolist: " << error << '\n';
        return 2;
    }
    if (cl.root) {
        if (const auto problem = DataRootProblem(root, *cl.root)) {
            err << "svyatolist: " << *problem << '\n';
            return 2;
        }
    }
    // Each record file read once for the whole range.
    LoadedRecordSource records(DataFolder(root, userData));
    const std::int32_t last = JulianDayNumber(to);
    for (std::int32_t jdn = JulianDayNumber(from); jdn <= last; ++jdn) {
        const DateTriple date = DateFromJulianDayNumber(jdn);
        const DayReport report = BuildDayReport(date, records);
        if (cl.json) {
            PrintDayJson(out, report, LunarDayView(date, records), WeekdayView(date));
        } else {
            PrintDayText(out, report, outIsTerminal);
        }
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace svyatolist
