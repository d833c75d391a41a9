// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus).
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace svyatolist {

// Sends a notification without waiting for the service: the calls go out asynchronously and
// their replies come back through the event loop. When there is no session bus, or the service
// is missing or answers with an error, `fallback` runs instead (once), on the thread of
// `context`. Nothing runs when `context` is gone by then.
void SendDesktopNotification(const QString& summary, const QString& body,
                             const std::function<void()>& fallback, QObject* context);

// The name the notifications carry as their application.
inline constexpr char kNotificationAppName[] = "Святолист";

}  // namespace svyatolist
