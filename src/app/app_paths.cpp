#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace svyatolist {

AppPaths ResolveAppPaths(const QString& rootOption) {
    AppPaths paths;
    auto holdsData = [](const QString& folder) {
        return QFileInfo(QDir(folder).filePath(QStringLiteral("data"))).isDir();
    };
    if (!rootOption.isEmpty()) {
        paths.root = QDir(rootOption).absolutePath();
    } else if (holdsData(QCoreApplication::applicationDirPath())) {
        paths.root = QCoreApplication::applicationDirPath();
    } else if (holdsData(QStringLiteral(SVYATOLIST_SHARE_DIR))) {
        paths.root = QStringLiteral(SVYATOLIST_SHARE_DIR);
    } else {
        const QString located =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                   QStringLiteral("svyatolist"), QStandardPaths::LocateDirectory);
        paths.root = !located.isEmpty() && holdsData(located) ? located : QDir::currentPath();
    }
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty()) paths.userData = dataHome + QStringLiteral("/svyatolist/data");
    return paths;
}

}  // namespace svyatolist
