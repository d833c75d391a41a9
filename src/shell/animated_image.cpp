#include "shell/animated_image.h"

#include <QBitmap>
#include <QPainter>

namespace svyatolist {

TAnimatedImage::TAnimatedImage(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &TAnimatedImage::advance);
}

void TAnimatedImage::setGlyph(const QPixmap& strip, int numGlyphs) {
    strip_ = strip;
    count_ = numGlyphs >= 1 ? numGlyphs : 1;
    rebuildFrames();
}

void TAnimatedImage::setTransparentColor(const QColor& color) {
    transparentColor_ = color;
    rebuildFrames();
}

void TAnimatedImage::rebuildFrames() {
    frames_.clear();
    const int width = strip_.isNull() ? 0 : strip_.width() / count_;
    if (width > 0) {
        for (int i = 0; i < count_; ++i) {
            QPixmap cell = strip_.copy(i * width, 0, width, strip_.height());
            if (transparentColor_.isValid()) {
                cell.setMask(cell.createMaskFromColor(transparentColor_, Qt::MaskInColor));
            }
            frames_.push_back(cell);
        }
        resize(width, strip_.height());
    }
    if (frame_ >= frames_.size()) frame_ = 0;
    updateGeometry();
    updateTimer();
    update();
}

void TAnimatedImage::setGlyphNum(int frame) {
    if (frame < 0 || frame >= frames_.size() || frame == frame_) return;
    frame_ = frame;
    update();
    emit frameChanged(frame_);
}

void TAnimatedImage::setInterval(int ms) { timer_.setInterval(ms > 0 ? ms : 1); }

void TAnimatedImage::setActive(bool on) {
    active_ = on;
    updateTimer();
}

QPixmap TAnimatedImage::frame(int index) const {
    return index >= 0 && index < frames_.size() ? frames_[index] : QPixmap();
}

QSize TAnimatedImage::sizeHint() const {
    return frames_.isEmpty() ? QSize(0, 0) : frames_.front().size();
}

void TAnimatedImage::advance() {
    if (frames_.isEmpty()) return;
    frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
    update();
    emit frameChanged(frame_);
}

void TAnimatedImage::updateTimer() {
    if (active_ && isVisible() && frames_.size() > 1) {
        if (!timer_.isActive()) timer_.start();
    } else {
        timer_.stop();
    }
}

void TAnimatedImage::paintEvent(QPaintEvent* /*event*/) {
    if (frames_.isEmpty()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, frames_[frame_]);
}

void TAnimatedImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateTimer();
}

void TAnimatedImage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateTimer();
}

}  // namespace svyatolist
