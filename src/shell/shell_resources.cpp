/*
 * Loads the pictures compiled into the shell and groups the tray ones into icons, registering the
 * resources before each lookup.
 */
#include "shell/shell_resources.h"

#include "shell/image_read.h"

// Q_INIT_RESOURCE names a function at global scope, so it cannot stand inside the namespace.
static void RegisterShellResources() { Q_INIT_RESOURCE(shell); }

namespace svyatolist {

void InitShellResources() {
    // A local static's initialiser runs once, even when several threads call, so later calls
    // register nothing.
    static const bool done = [] {
        RegisterShellResources();
        return true;
    }();
    (void)done;
}

QPixmap ShellPixmap(const QString& name) {
    InitShellResources();
    return PngPixmap(QStringLiteral(":/shell/") + name);
}

QString TrayPictureName(int frame, int size) {
    // Frame 2 gives tray2.png at size 16 and tray2_32.png at size 32.
    return size == 16 ? QStringLiteral("tray%1.png").arg(frame)
                      : QStringLiteral("tray%1_%2.png").arg(frame).arg(size);
}

QList<QIcon> TrayIconPictures() {
    QList<QIcon> icons;
    for (int i = 0; i < 5; ++i) {
        QIcon icon;
        for (const int size : kTrayPictureSizes)
            icon.addPixmap(ShellPixmap(TrayPictureName(i, size)));
        icons.push_back(icon);
    }
    return icons;
}

}  // namespace svyatolist
