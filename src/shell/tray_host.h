// Which kind of notification area the desktop offers the program's icon.
#pragma once

namespace svyatolist {

enum class TrayHost {
    // An XEmbed system tray: the icon is a small window of the program's own, which sees the
    // clicks themselves, double clicks included.
    XEmbed,
    // A StatusNotifierItem host on the session bus (KDE Plasma, GNOME with AppIndicator
    // support, ...): the host draws the icon and sends one activation for a click, never a
    // double click.
    StatusNotifier,
};

// The host that Qt puts a notification-area icon made now on: a StatusNotifierItem host when
// one is registered with the watcher on the session bus, else the XEmbed tray.
TrayHost CurrentTrayHost();

}  // namespace svyatolist
