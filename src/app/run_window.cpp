#include "app/run_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QTimer>

#include "app/clock.h"
#include "app/form1.h"
#include "app/personal_dates_ui.h"
#include "report/data_folder.h"

namespace svyatolist {

int RunWindow(QApplication& app, const AppPaths& paths) {
    // The main window ends the program when it closes, also while it is hidden in the
    // notification area and another window of the program (the about box) is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    const std::unique_ptr<Clock> clock = ClockFromEnvironment();
    TForm1 form(DataFolder(paths.root.toStdString(), paths.userData.toStdString()), *clock);
    bool closed = false;
    QObject::connect(&form, &TForm1::Closed, &app, [&closed, &app] {
        closed = true;
        app.quit();
    });

    // Show the window; its first activation runs the first day refresh. The about box is
    // created once that has happened (or the windowing system let a second pass without
    // activating the window).
    const int before = form.RefreshCount();
    form.show();
    form.activateWindow();
    if (form.RefreshCount() == before) {
        QEventLoop wait;
        QTimer::singleShot(1000, &wait, &QEventLoop::quit);
        QObject::connect(&form, &TForm1::Refreshed, &wait, &QEventLoop::quit);
        QObject::connect(&form, &TForm1::Closed, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (closed) return 0;
    form.CreateForm2();
    form.PersonalDates->StartReminders();
    return app.exec();
}

}  // namespace svyatolist
