// The notification-area icon: an animated picture with a tooltip and a popup menu.
//
// Active shows the icon (the current picture, the hint as tooltip); inactive removes it. While
// active and animated, a timer steps to the next picture every interval milliseconds, back to
// the first after the last; the timer does not run while inactive. A right click opens the
// popup menu (the icon's context menu). On an XEmbed tray a double click with the left button
// triggers the menu's default action (QMenu::defaultAction()) and a single left click does
// nothing; a StatusNotifierItem host sends one activation for a click and no double click, so
// there the activation triggers the default action. The icon is removed when the component is
// destroyed.
#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>

#include <QMenu>

#include "shell/tray_host.h"

namespace svyatolist {

class TRxTrayIcon : public QObject {
    Q_OBJECT

  public:
    explicit TRxTrayIcon(QObject* parent = nullptr);
    ~TRxTrayIcon() override;

    void setIcons(const QList<QIcon>& icons);
    // The pictures as a function that gives them, called when they are first needed (the icon
    // shown, or icons() asked): a window that is never hidden to the notification area does
    // not read them.
    void setIconSource(std::function<QList<QIcon>()> source);
    QList<QIcon> icons() const;
    // Milliseconds per picture; 150 by default.
    void setInterval(int ms);
    int interval() const { return timer_.interval(); }
    // True by default.
    void setAnimated(bool on);
    bool animated() const { return animated_; }
    void setHint(const QString& hint);
    QString hint() const { return hint_; }
    // The menu is not owned.
    void setPopupMenu(QMenu* menu);
    QMenu* popupMenu() const { return menu_; }

    void setActive(bool on);
    bool active() const { return active_; }

    // Whether the desktop has a notification area (a system tray) now.
    static bool isSystemTrayAvailable();

    // For tests: the picture shown, whether the animation timer runs, the icon itself.
    int currentIconIndex() const { return index_; }
    bool isAnimating() const { return timer_.isActive(); }
    QSystemTrayIcon* systemTrayIcon() const { return tray_; }
    // The kind of host the icon was made for (found when the component is created).
    TrayHost host() const { return host_; }
    void setHostForTests(TrayHost host) { host_ = host; }

  public slots:
    // One animation step (the timer calls it).
    void advance();

  signals:
    void activeChanged(bool active);
    // Each animation step, with the index of the picture now shown.
    void iconIndexChanged(int index);

  private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void updateTimer();
    void showCurrentIcon();
    // Takes the pictures from the source, when one is waiting.
    void loadIcons() const;

    QSystemTrayIcon* tray_;
    QTimer timer_;
    mutable QList<QIcon> icons_;
    mutable std::function<QList<QIcon>()> source_;
    QString hint_;
    QPointer<QMenu> menu_;
    int index_ = 0;
    bool animated_ = true;
    bool active_ = false;
    TrayHost host_ = TrayHost::XEmbed;
};

}  // namespace svyatolist
