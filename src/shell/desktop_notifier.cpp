#include "shell/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace svyatolist {

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
constexpr int kTimeoutMs = 5000;

QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                          QLatin1String(kInterface), QLatin1String(method));
}

// Runs `then` with the finished call once it has come back.
template <class Then>
void Await(const QDBusPendingCall& call, QObject* context, Then then) {
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [then](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         then(*w);
                     });
}

}  // namespace

void SendDesktopNotification(const QString& summary, const QString& body,
                             const std::function<void()>& fallback, QObject* context) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fallback();
        return;
    }
    // The body may be read as markup: the texts are escaped when the service says it does so.
    Await(bus.asyncCall(Call("GetCapabilities"), kTimeoutMs), context,
          [summary, body, fallback, context](const QDBusPendingCall& capsCall) {
              const QDBusPendingReply<QStringList> caps = capsCall;
              if (caps.isError()) {
                  fallback();
                  return;
              }
              const bool markup = caps.value().contains(QStringLiteral("body-markup"));
              QDBusMessage notify = Call("Notify");
              notify << QString::fromUtf8(kNotificationAppName) << 0U
                     << QStringLiteral("svyatolist") << summary
                     << (markup ? body.toHtmlEscaped() : body) << QStringList() << QVariantMap()
                     << -1;
              Await(QDBusConnection::sessionBus().asyncCall(notify, kTimeoutMs), context,
                    [fallback](const QDBusPendingCall& notifyCall) {
                        const QDBusPendingReply<uint> id = notifyCall;
                        if (id.isError()) fallback();
                    });
          });
}

}  // namespace svyatolist
