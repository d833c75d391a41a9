// Starts the main window and runs the event loop.
#pragma once

#include "app/app_paths.h"

class QApplication;

namespace svyatolist {

int RunWindow(QApplication& app, const AppPaths& paths);

}  // namespace svyatolist
