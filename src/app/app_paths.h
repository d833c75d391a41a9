// Where the program finds its data and images, and the user's own record files.
#pragma once

#include <QString>

namespace svyatolist {

struct AppPaths {
    QString root;      // the folder holding "data" and "images"
    QString userData;  // the user's record files that stand in for delivered ones
};

// root: the folder given on the command line; else the program's own folder when it holds
// "data"; else the installed share folder; else the current folder.
// userData: <generic data location>/svyatolist/data ($XDG_DATA_HOME, by default
// ~/.local/share, on Linux).
AppPaths ResolveAppPaths(const QString& rootOption);

// The paths the window starts on: those of ResolveAppPaths. When the --root folder holds no data
// (DataRootProblem), the error box says so, once, and the window starts on the default folder's
// data, as without the option.
AppPaths WindowAppPaths(const QString& rootOption);

}  // namespace svyatolist
