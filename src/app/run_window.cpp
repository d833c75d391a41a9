#include "run_window.h"

#include <QApplication>
#include <cstdio>

namespace svyatolist {

int RunWindow(QApplication& /*app*/, const AppPaths& /*paths*/) {
    std::fputs("svyatolist: окно календаря ещё не собрано; есть --print (см. --help)\n", stderr);
    return 1;
}

}  // namespace svyatolist
