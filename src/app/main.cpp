// The program's entry: the terminal report (--print, --help, --version) or the window. Qt's own
// options (-style, -session, ...) are taken off first and go to the window's QApplication.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_paths.h"
#include "app/run_window.h"
#include "app/terminal_report.h"

namespace {

// Without a session bus the D-Bus library would start one of its own through dbus-launch as soon
// as anything (the notification-area icon, the accessibility bridge, the desktop theme) asks
// for the bus, and that bus with its daemon stays after the program ends. With no address and
// no bus socket at $XDG_RUNTIME_DIR/bus (the two places a session bus is found), the address
// is set to one that connects nowhere: the program runs as without D-Bus and leaves nothing.
void KeepSessionBusFromBeingStarted() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat st {};
        const std::string socket = std::string(runtime) + "/bus";
        if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid()) {
            return;
        }
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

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
                                 std::cerr, ::isatty(STDOUT_FILENO) == 1);
    }
    KeepSessionBusFromBeingStarted();
    QtArguments qtArgs(argv[0], args.qt);
    QApplication app(qtArgs.argc(), qtArgs.argv());
    return RunWindow(app, WindowAppPaths(rootOption));
}
