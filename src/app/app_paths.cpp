#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/error_box.h"
#include "report/data_folder.h"

namespace svyatolist {

AppPaths ResolveAppPaths(const QString& rootOption) {
    AppPaths paths;
    auto holdsData = [](const QString& folder) {
        return QFileInfo(QDir(folder).filePath(QStringLiteral("data"))).isDir();
    };
    const QString appDir = QCoreApplication::applicationDirPath();
    // An installed program, <prefix>/bin/svyatolist, wherever the prefix was moved to.
    const QString installed = QDir::cleanPath(appDir + QStringLiteral("/../share/svyatolist"));
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!rootOption.isEmpty()) {
        paths.root = QDir(rootOption).absolutePath();
    } else if (holdsData(appDir)) {
        paths.root = appDir;
    } else if (holdsData(installed)) {
        paths.root = installed;
    } else if (holdsData(QStringLiteral(SVYATOLIST_SHARE_DIR))) {
        paths.root = QStringLiteral(SVYATOLIST_SHARE_DIR);
    } else {
        // The system's data folders ($XDG_DATA_DIRS); the user's own one ($XDG_DATA_HOME) holds
        // only the personal record files.
        const QStringList folders =
            QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        for (const QString& folder : folders) {
            const QString candidate = folder + QStringLiteral("/svyatolist");
            if (folder != dataHome && holdsData(candidate)) {
                paths.root = candidate;
                break;
            }
        }
        if (paths.root.isEmpty()) paths.root = QDir::currentPath();
    }
    if (!dataHome.isEmpty()) paths.userData = dataHome + QStringLiteral("/svyatolist/data");
    return paths;
}

AppPaths WindowAppPaths(const QString& rootOption) {
    AppPaths paths = ResolveAppPaths(rootOption);
    if (rootOption.isEmpty()) return paths;
    if (const auto problem = DataRootProblem(paths.root.toStdString(), rootOption.toStdString())) {
        ErrorBox::Show(QString::fromStdString(*problem));
        paths = ResolveAppPaths(QString());
    }
    return paths;
}

}  // namespace svyatolist
