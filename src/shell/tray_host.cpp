#include "shell/tray_host.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QString>
#include <QVariant>

namespace svyatolist {

TrayHost CurrentTrayHost() {
    // The test Qt makes when it creates an icon: the watcher's service is there and says that a
    // host is registered with it.
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(watcher).value()) {
        return TrayHost::XEmbed;
    }
    QDBusInterface host(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return host.property("IsStatusNotifierHostRegistered").toBool() ? TrayHost::StatusNotifier
                                                                    : TrayHost::XEmbed;
}

}  // namespace svyatolist
