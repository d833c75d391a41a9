#include "shell/shell_resources.h"

// Q_INIT_RESOURCE names a function at global scope, so it cannot stand inside the namespace.
static void RegisterShellResources() { Q_INIT_RESOURCE(shell); }

namespace svyatolist {

void InitShellResources() {
    static const bool done = [] {
        RegisterShellResources();
        return true;
    }();
    (void)done;
}

QPixmap ShellPixmap(const QString& name) {
    InitShellResources();
    return QPixmap(QStringLiteral(":/shell/") + name);
}

QList<QIcon> TrayIconPictures() {
    QList<QIcon> icons;
    for (int i = 0; i < 5; ++i) {
        icons.push_back(QIcon(ShellPixmap(QStringLiteral("tray%1.png").arg(i))));
    }
    return icons;
}

}  // namespace svyatolist
