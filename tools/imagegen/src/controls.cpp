// Pictures of the windows: the program's icon, the tool button strips, the return-to-today
// picture, the moon, the notification-area icons and the pictures of the about box.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "kit.h"
#include "pictures.h"

namespace imagegen {
namespace {

constexpr double kPi = std::numbers::pi;

// A tear-off calendar leaf in a box of the given size: red head with two rings, white page,
// the day's number.
void calendarLeaf(QPainter& p, const QRectF& box, const QString& number) {
    const double u = box.width() / 16.0;
    const double x0 = box.left();
    const double y0 = box.top();
    auto R = [&](double x, double y, double w, double h) {
        return QRectF(x0 + x * u, y0 + y * u, w * u, h * u);
    };
    p.save();
    const bool tiny = box.width() < 24;
    // Shadow and page.
    if (!tiny) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(R(2.0, 3.2, 13, 12.6), 1.2 * u, 1.2 * u);
    }
    QLinearGradient page(box.topLeft(), box.bottomRight());
    page.setColorAt(0, hex(0xffffff));
    page.setColorAt(1, hex(0xe4e4dc));
    p.setPen(QPen(hex(0x707070), std::max(1.0, 0.55 * u)));
    p.setBrush(page);
    const double penHalf = std::max(1.0, 0.55 * u) / 2;
    p.drawRoundedRect(R(1, 2, 14, 13.5).adjusted(penHalf, penHalf, -penHalf, -penHalf), 1.0 * u,
                      1.0 * u);
    // Head band.
    QLinearGradient head(0, y0 + 2 * u, 0, y0 + 6 * u);
    head.setColorAt(0, hex(0xe84a3a));
    head.setColorAt(1, hex(0xa81e1e));
    p.setPen(Qt::NoPen);
    p.setBrush(head);
    QPainterPath band;
    band.addRoundedRect(R(1, 2, 14, 4.4), 1.0 * u, 1.0 * u);
    band.addRect(R(1, 4.5, 14, 1.9));
    p.drawPath(band.simplified());
    // Rings.
    for (double rx : {4.5, 11.5}) {
        p.setBrush(hex(0x3a3a3a));
        p.drawEllipse(R(rx - 0.9, 3.2, 1.8, 1.8));
        QLinearGradient metal(x0 + (rx - 0.6) * u, 0, x0 + (rx + 0.6) * u, 0);
        metal.setColorAt(0, hex(0xf0f0f0));
        metal.setColorAt(1, hex(0x8a8a8a));
        p.setBrush(metal);
        p.drawRoundedRect(R(rx - 0.6, 0.6, 1.2, 3.6), 0.6 * u, 0.6 * u);
    }
    // The number.
    const double px = tiny ? 9.5 * u : 8.6 * u;
    QFont f = font(tiny ? "DejaVu Sans Condensed" : "DejaVu Serif", px, QFont::Bold);
    text(p, QPointF(x0 + 8 * u, y0 + 10.9 * u), number, f, hex(0x2a3a8a));
    if (!tiny) {
        // A fold at the lower right corner.
        QPainterPath fold;
        fold.moveTo(x0 + 15 * u - penHalf, y0 + 12.6 * u);
        fold.lineTo(x0 + 12.1 * u, y0 + 15.5 * u - penHalf);
        fold.lineTo(x0 + 12.4 * u, y0 + 12.9 * u);
        fold.closeSubpath();
        p.setPen(QPen(hex(0x808080), 0.4 * u));
        p.setBrush(hex(0xd0d0c8));
        p.drawPath(fold);
    }
    p.restore();
}

QImage toGrey(const QImage& src) {
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = qGray(line[x]);
            const int v = 120 + g * 100 / 255;
            line[x] = qRgba(v, v, v, qAlpha(line[x]) * 3 / 4);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage darker(const QImage& src) {
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] =
                qRgba(qRed(c) * 82 / 100, qGreen(c) * 82 / 100, qBlue(c) * 82 / 100, qAlpha(c));
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void arrowDown(QPainter& p, double cx, double top, double bottom, double w, const QColor& c) {
    QPainterPath a;
    const double head = w * 1.0;
    a.moveTo(cx - w / 4, top);
    a.lineTo(cx + w / 4, top);
    a.lineTo(cx + w / 4, bottom - head);
    a.lineTo(cx + w / 2, bottom - head);
    a.lineTo(cx, bottom);
    a.lineTo(cx - w / 2, bottom - head);
    a.lineTo(cx - w / 4, bottom - head);
    a.closeSubpath();
    p.setPen(QPen(c.darker(170), 0.8));
    p.setBrush(c);
    p.drawPath(a);
}

QImage buttonIcon(int which) {
    QImage img = canvas(16, 16);
    QPainter p(&img);
    antialiased(p);
    switch (which) {
        case 0: {  // a window, an arrow down to the taskbar
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(0, 13, 16, 3), hex(0x2a5cb0));
            p.fillRect(QRect(0, 13, 16, 1), hex(0x7aa0e0));
            p.fillRect(QRect(1, 14, 4, 1), hex(0x60d060));
            p.setPen(hex(0x303848));
            p.setBrush(hex(0xffffff));
            p.drawRect(QRect(0, 0, 10, 9));
            p.fillRect(QRect(1, 1, 9, 2), hex(0x3a6ad0));
            p.fillRect(QRect(8, 1, 1, 1), hex(0xffffff));
            p.setRenderHint(QPainter::Antialiasing, true);
            arrowDown(p, 12.5, 3, 12.5, 5, hex(0x30b030));
            break;
        }
        case 1: {  // a question mark
            QRadialGradient g(QPointF(6, 5), 10);
            g.setColorAt(0, hex(0x7ab0ff));
            g.setColorAt(1, hex(0x1a48b0));
            p.setPen(QPen(hex(0x103070), 1));
            p.setBrush(g);
            p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
            text(p, QPointF(8, 8), "?", font("DejaVu Sans", 12, QFont::Bold), Qt::white);
            break;
        }
        case 2: {  // a pocket calculator
            QLinearGradient g(2, 0, 14, 0);
            g.setColorAt(0, hex(0x707a8a));
            g.setColorAt(1, hex(0x3a4250));
            p.setPen(QPen(hex(0x202630), 1));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(4, 2, 8, 3), hex(0xb8e0a0));
            p.fillRect(QRect(9, 3, 2, 1), hex(0x304020));
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    const QColor key = (c == 2 && r == 2) ? hex(0xf08030) : hex(0xf0f0f0);
                    p.fillRect(QRect(4 + c * 3, 7 + r * 3, 2, 2), key);
                }
            }
            break;
        }
        default: {  // an arrow leaving through a door
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(1, 0, 9, 16), hex(0x5a3a1a));
            p.fillRect(QRect(2, 1, 7, 15), hex(0x201810));
            QPolygon door;
            door << QPoint(2, 1) << QPoint(6, 3) << QPoint(6, 16) << QPoint(2, 15);
            p.setPen(Qt::NoPen);
            p.setBrush(hex(0xb07038));
            p.drawPolygon(door);
            p.fillRect(QRect(5, 9, 1, 1), hex(0xffe070));
            p.setRenderHint(QPainter::Antialiasing, true);
            QPainterPath a;
            a.moveTo(6, 6.5);
            a.lineTo(11, 6.5);
            a.lineTo(11, 3.5);
            a.lineTo(15.5, 8);
            a.lineTo(11, 12.5);
            a.lineTo(11, 9.5);
            a.lineTo(6, 9.5);
            a.closeSubpath();
            p.setPen(QPen(hex(0x801010), 0.8));
            p.setBrush(hex(0xe03030));
            p.drawPath(a);
            break;
        }
    }
    return img;
}

}  // namespace

QImage appIcon(int size) {
    QImage img = canvas(size, size);
    QPainter p(&img);
    antialiased(p);
    calendarLeaf(p, QRectF(0, 0, size, size), "7");
    return img;
}

QImage buttonStrip(int which) {
    const QImage icon = buttonIcon(which);
    QImage strip = canvas(64, 16);
    QPainter p(&strip);
    p.drawImage(0, 0, icon);
    p.drawImage(16, 0, toGrey(icon));
    p.setClipRect(32, 0, 16, 16);
    p.drawImage(33, 1, icon);
    p.setClipRect(48, 0, 16, 16);
    p.drawImage(49, 1, darker(icon));
    return strip;
}

QImage todayPicture() {
    QImage img = canvas(90, 20);
    QPainter p(&img);
    antialiased(p);
    calendarLeaf(p, QRectF(2, 1, 18, 18), "7");
    textShadow(p, QPointF(55, 10), "Сегодня", font("DejaVu Sans", 13, QFont::Bold), hex(0x1a3a8a),
               hex(0xffffff));
    return img;
}

QImage moonPicture() {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    antialiased(p);
    QRadialGradient g(QPointF(12, 11), 20);
    g.setColorAt(0, hex(0xfffbe8));
    g.setColorAt(0.7, hex(0xe8e0c0));
    g.setColorAt(1, hex(0xb8b090));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(0, 0, 32, 32));
    struct Crater {
        double x, y, r;
    };
    for (const Crater& c : {Crater{10, 11, 3.5}, Crater{20, 8, 2.2}, Crater{21, 19, 4.2},
                            Crater{11, 22, 2.4}, Crater{26, 13, 1.6}, Crater{15, 15, 1.3}}) {
        p.setBrush(QColor(150, 140, 110, 120));
        p.drawEllipse(QPointF(c.x, c.y), c.r, c.r);
        p.setBrush(QColor(255, 255, 240, 90));
        p.drawEllipse(QPointF(c.x + c.r * 0.25, c.y + c.r * 0.25), c.r * 0.7, c.r * 0.7);
    }
    return img;
}

QImage trayIcon(int frame) {
    QImage img = canvas(16, 16);
    QPainter p(&img);
    antialiased(p);
    QRadialGradient g(QPointF(6, 5), 11);
    g.setColorAt(0, hex(0xe0e0e0));
    g.setColorAt(0.6, hex(0x9a9a9a));
    g.setColorAt(1, hex(0x5a5a5a));
    QPainterPath disc;
    disc.addEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(hex(0x404040), 1));
    p.setBrush(g);
    p.drawPath(disc);
    if (frame >= 1 && frame <= 3) {
        p.setClipPath(disc);
        const double shift = (frame - 2) * 5.0;
        const int alpha = 255 - (frame - 1) * 80;
        p.translate(8 + shift * 0.7071, 8 + shift * 0.7071);
        p.rotate(-45);
        QLinearGradient band(0, -3, 0, 3);
        band.setColorAt(0, QColor(255, 230, 0, 0));
        band.setColorAt(0.5, QColor(255, 240, 60, alpha));
        band.setColorAt(1, QColor(255, 230, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        p.drawRect(QRectF(-12, -3, 24, 6));
    }
    return img;
}

QImage aboutAnimation() {
    QImage strip = canvas(480, 32);
    QPainter p(&strip);
    antialiased(p);
    for (int i = 0; i < 10; ++i) {
        const QPointF c(48 * i + 24, 16);
        const double r = 12.5;
        const double phase = 2 * kPi * i / 10.0;  // 0 new moon, pi full moon
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0x30385a));
        p.drawEllipse(c, r, r);
        // The lit part: half disc plus or minus the terminator ellipse.
        const double k = std::cos(phase);  // 1 new, -1 full
        QPainterPath lit;
        const bool waxing = i <= 5;
        const double side = waxing ? 1 : -1;
        lit.moveTo(c + QPointF(0, -r));
        lit.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, -180 * side);
        lit.arcTo(QRectF(c.x() - r * std::abs(k), c.y() - r, 2 * r * std::abs(k), 2 * r), -90,
                  (k > 0 ? 180 : -180) * side);
        lit.closeSubpath();
        QRadialGradient g(c - QPointF(4, 4), r * 1.5);
        g.setColorAt(0, hex(0xfffbe0));
        g.setColorAt(1, hex(0xe0d090));
        p.setBrush(g);
        p.drawPath(lit);
        for (int s = 0; s < 3; ++s) {
            const double tw = 0.5 + 0.5 * std::sin(phase * 2 + s * 2.1);
            const QPointF sp(48 * i + 5 + s * 19 + (s == 1 ? 14 : 0), s == 1 ? 28 : 5 + s * 2);
            sparkle(p, sp, 1.5 + 2.0 * tw, hex(0xffe040));
        }
    }
    p.end();
    return keyed(strip);
}

QImage aboutOk() {
    QImage img = canvas(58, 22);
    QPainter p(&img);
    antialiased(p);
    textShadow(p, QPointF(29, 11), "o.k.", font("DejaVu Serif", 20, QFont::Bold), hex(0x1a3a9a),
               hex(0xffd800), QPointF(1.5, 1.5));
    p.end();
    return keyed(img);
}

QImage aboutIcon() { return appIcon(16); }

}  // namespace imagegen
