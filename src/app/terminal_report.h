// The command line of the program: the terminal report of a day or a range of days.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dates/calendar.h"

namespace svyatolist {

// A date written YYYY-MM-DD with a year of 1 to 9999 (fewer year digits allowed).
std::optional<DateTriple> ParseIsoDate(const std::string& text);

struct CommandLine {
    bool window = true;  // no terminal option given: start the window
    bool print = false;
    bool json = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> root;
    std::optional<std::string> range;  // DATE or FROM..TO
};

// Reads the arguments (without the program name). On a mistake returns nothing and sets
// `error` to one line naming the argument.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;

// Runs --print, --help or --version. `today` is the default date; `userData` the per-user data
// folder; `outIsTerminal` whether `out` goes to a terminal (the text report then shows control
// characters from the record files as U+FFFD). Returns the exit status: 0, or 2 for a bad
// argument (message on `err`, nothing on `out`).
int RunTerminalReport(const CommandLine& cl, DateTriple today, const std::string& root,
                      const std::string& userData, std::ostream& out, std::ostream& err,
                      bool outIsTerminal = false);

}  // namespace svyatolist
