#include "app/image.h"

#include <QAccessible>
#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace svyatolist {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    Rebuild();
}

void TImage::SetAutoSize(bool on) {
    autoSize_ = on;
    Rebuild();
}

void TImage::SetTransparent(bool on) {
    transparent_ = on;
    Rebuild();
}

void TImage::Rebuild() {
    shown_ = picture_;
    if (transparent_ && !picture_.isNull() && !picture_.hasAlphaChannel()) {
        const QImage image = picture_.toImage();
        const QColor key = image.pixelColor(0, image.height() - 1);
        shown_.setMask(picture_.createMaskFromColor(key, Qt::MaskInColor));
    }
    if (autoSize_ && !picture_.isNull()) resize(picture_.size() / picture_.devicePixelRatio());
    update();
}

bool TImage::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ToolTipChange && accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    return handled;
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    if (shown_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, shown_);
}

}  // namespace svyatolist
