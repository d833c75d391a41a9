#include "app/qt_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace svyatolist {

namespace {

// The options QApplication and its platform plugins read, with their value in the next
// argument; "-style=fusion" and "-stylesheet=FILE" carry it after an equals sign.
constexpr std::array<std::string_view, 13> kQtOptionsWithValue = {
    "-style",   "-stylesheet",      "-platform",    "-platformpluginpath", "-platformtheme",
    "-plugin",  "-qwindowgeometry", "-qwindowicon", "-qwindowtitle",       "-session",
    "-display", "-geometry",        "-name"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};
constexpr std::array<std::string_view, 5> kQtOptionsWithEquals = {
    "-style=", "-stylesheet=", "-qmljsdebugger=", "-dialogs=", "-fontengine="};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

SplitArguments SplitQtOptions(const std::vector<std::string>& args) {
    SplitArguments split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& given = args[i];
        // Qt takes each of its options with two dashes too ("--style fusion").
        const std::string_view a = given.size() > 2 && given.rfind("--", 0) == 0 && given[2] != '-'
                                       ? std::string_view(given).substr(1)
                                       : std::string_view(given);
        const bool withEquals =
            std::any_of(kQtOptionsWithEquals.begin(), kQtOptionsWithEquals.end(),
                        [&a](std::string_view prefix) { return a.rfind(prefix, 0) == 0; });
        if (Contains(kQtOptionsWithValue, a)) {
            split.qt.push_back(given);
            if (i + 1 < args.size()) split.qt.push_back(args[++i]);
        } else if (Contains(kQtFlags, a) || withEquals) {
            split.qt.push_back(given);
        } else {
            split.own.push_back(given);
        }
    }
    return split;
}

}  // namespace svyatolist
