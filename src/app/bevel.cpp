#include "app/bevel.h"

#include <QPainter>

namespace svyatolist {

TBevel::TBevel(QWidget* parent) : QWidget(parent) {}

void TBevel::SetShape(Shape shape) {
    shape_ = shape;
    update();
}

void TBevel::SetStyle(Style style) {
    style_ = style;
    update();
}

void TBevel::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor first = style_ == Style::Lowered ? shadow : light;   // top and left edges
    const QColor second = style_ == Style::Lowered ? light : shadow;  // bottom and right edges
    const int r = width() - 1;
    const int b = height() - 1;
    switch (shape_) {
        case Shape::Box:
            p.setPen(first);
            p.drawLine(0, 0, r, 0);
            p.drawLine(0, 0, 0, b);
            p.setPen(second);
            p.drawLine(0, b, r, b);
            p.drawLine(r, 0, r, b);
            break;
        case Shape::TopLine:
            p.setPen(first);
            p.drawLine(0, 0, r, 0);
            p.setPen(second);
            p.drawLine(0, 1, r, 1);
            break;
        case Shape::BottomLine:
            p.setPen(first);
            p.drawLine(0, b - 1, r, b - 1);
            p.setPen(second);
            p.drawLine(0, b, r, b);
            break;
        case Shape::LeftLine:
            p.setPen(first);
            p.drawLine(0, 0, 0, b);
            p.setPen(second);
            p.drawLine(1, 0, 1, b);
            break;
        case Shape::RightLine:
            p.setPen(first);
            p.drawLine(r - 1, 0, r - 1, b);
            p.setPen(second);
            p.drawLine(r, 0, r, b);
            break;
    }
}

}  // namespace svyatolist
