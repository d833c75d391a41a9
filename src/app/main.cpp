// The program's entry: the terminal report (--print, --help, --version) or the window. Qt's own
// options (-style, -session, ...) are taken off first and go to the window's QApplication.
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_paths.h"
#include "app/run_window.h"
#include "app/terminal_report.h"

int main(int argc, char* argv[]) {
    using namespace svyatolist;
    const SplitArguments args = SplitQtOptions({argv + 1, argv + argc});
    std::string error;
    const auto cl = ParseCommandLine(args.own, error);
    if (!cl) {
        std::cerr << "svyatolist: " << error << "\n";
        return 2;
    }
    const QString rootOption = cl->root ? QString::fromStdString(*cl->root) : QString();
    if (!cl->window) {
        QCoreApplication core(argc, argv);
        const AppPaths paths = ResolveAppPaths(rootOption);
        const QDate today = QDate::currentDate();
        std::ios::sync_with_stdio(false);
        return RunTerminalReport(*cl, {today.year(), today.month(), today.day()},
                                 paths.root.toStdString(), paths.userData.toStdString(), std::cout,
                                 std::cerr);
    }
    QtArguments qtArgs(argv[0], args.qt);
    QApplication app(qtArgs.argc(), qtArgs.argv());
    return RunWindow(app, ResolveAppPaths(rootOption));
}
