#include "shell/rx_tray_icon.h"

#include <QAction>
#include <QMenu>

namespace svyatolist {

TRxTrayIcon::TRxTrayIcon(QObject* parent) : QObject(parent), tray_(new QSystemTrayIcon(this)) {
    host_ = CurrentTrayHost();  // what Qt found as it made the icon
    timer_.setInterval(150);
    connect(&timer_, &QTimer::timeout, this, &TRxTrayIcon::advance);
    connect(tray_, &QSystemTrayIcon::activated, this, &TRxTrayIcon::onActivated);
}

TRxTrayIcon::~TRxTrayIcon() {
    timer_.stop();
    tray_->hide();
}

void TRxTrayIcon::setIconSource(std::function<QList<QIcon>()> source) {
    icons_.clear();
    index_ = 0;
    source_ = std::move(source);
    if (active_) {
        showCurrentIcon();
        updateTimer();
    }
}

QList<QIcon> TRxTrayIcon::icons() const {
    loadIcons();
    return icons_;
}

void TRxTrayIcon::loadIcons() const {
    if (!source_) return;
    icons_ = source_();
    source_ = nullptr;
}

void TRxTrayIcon::setIcons(const QList<QIcon>& icons) {
    source_ = nullptr;
    icons_ = icons;
    if (index_ >= icons_.size()) index_ = 0;
    showCurrentIcon();
    updateTimer();
}

void TRxTrayIcon::setInterval(int ms) { timer_.setInterval(ms > 0 ? ms : 1); }

void TRxTrayIcon::setAnimated(bool on) {
    animated_ = on;
    updateTimer();
}

void TRxTrayIcon::setHint(const QString& hint) {
    hint_ = hint;
    tray_->setToolTip(hint);
}

void TRxTrayIcon::setPopupMenu(QMenu* menu) {
    menu_ = menu;
    tray_->setContextMenu(menu);
}

void TRxTrayIcon::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    if (on) {
        showCurrentIcon();  // the pictures are read here the first time
        tray_->setToolTip(hint_);
        tray_->show();
    } else {
        tray_->hide();
    }
    updateTimer();
    emit activeChanged(on);
}

bool TRxTrayIcon::isSystemTrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TRxTrayIcon::advance() {
    loadIcons();
    if (icons_.isEmpty()) return;
    index_ = (index_ + 1) % static_cast<int>(icons_.size());
    showCurrentIcon();
    emit iconIndexChanged(index_);
}

void TRxTrayIcon::showCurrentIcon() {
    loadIcons();
    if (index_ < icons_.size()) tray_->setIcon(icons_[index_]);
}

void TRxTrayIcon::updateTimer() {
    if (active_ && animated_ && icons_.size() > 1) {
        if (!timer_.isActive()) timer_.start();
    } else {
        timer_.stop();
    }
}

void TRxTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
    const bool restores = reason == QSystemTrayIcon::DoubleClick ||
                          (reason == QSystemTrayIcon::Trigger && host_ == TrayHost::StatusNotifier);
    if (!restores || !menu_) return;
    if (QAction* action = menu_->defaultAction(); action && action->isEnabled()) {
        action->trigger();
    }
}

}  // namespace svyatolist
