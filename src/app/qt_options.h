// Qt's own command-line options, told from the program's before any Qt library is loaded: the
// terminal commands never load Qt, the window's QApplication gets Qt's options.
#pragma once

#include <string>
#include <vector>

namespace svyatolist {

// The arguments split into the options every Qt program takes (-style, -platform, -session,
// -reverse, -display, -name, ... with their values, each also with two dashes, as Qt takes
// them) and the program's own.
struct SplitArguments {
    std::vector<std::string> qt;
    std::vector<std::string> own;
};
SplitArguments SplitQtOptions(const std::vector<std::string>& args);

}  // namespace svyatolist
