#include "app/shape.h"

#include <QPainter>

namespace svyatolist {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetBrushColor(const QColor& color) {
    brush_ = color;
    update();
}

QColor TShape::BrushColor() const {
    return brush_.isValid() ? brush_ : palette().color(QPalette::Window);
}

void TShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(BrushColor());
    p.drawEllipse(rect());
}

}  // namespace svyatolist
