// Pictures of the windows: the program's icon, the tool button strips, the return-to-today
// picture, the moon, the notification-area icons and the pictures of the about box.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit.h"
#include "pictures.h"

namespace imagegen {
namespace {

constexpr double kPi = std::numbers::pi;

// A tear-off calendar leaf in a box of the given size: red head with two rings, white page,
// the day's number; from 32 pixels on also a shadow, a lifted corner and a small green leaf.
void calendarLeaf(QPainter& p, const QRectF& box, const QString& number) {
    // Shapes are given on a grid of 16 units across the box, and u is the size of one unit in
    // pixels: 3 in a box of 48. Only the width is read, so the box has to be square.
    const double size = box.width();
    const double u = size / 16.0;
    const double x0 = box.left();
    const double y0 = box.top();
    auto P = [&](double x, double y) { return QPointF(x0 + x * u, y0 + y * u); };
    auto R = [&](double x, double y, double w, double h) {
        return QRectF(x0 + x * u, y0 + y * u, w * u, h * u);
    };
    const bool small = size < 30;
    // The outline grows with the picture but never gets thinner than a pixel: at 32 pixels 0.4 * 2
    // = 0.8 becomes 1, at 64 it is 1.6.
    const double line = std::max(1.0, 0.4 * u);
    p.save();
    if (!small) {
        // Four faint rectangles lie on top of each other, the largest first. Their alphas add up
        // towards the middle, which makes the edge of the shadow soft.
        for (int i = 4; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 22));
            p.drawRoundedRect(R(1.2, 2.6, 14, 13.2)
                                  .adjusted(-i * 0.1 * u, -i * 0.05 * u, i * 0.1 * u, i * 0.12 * u),
                              1.4 * u, 1.4 * u);
        }
    }
    // The page, its lower right corner cut off where it is lifted.
    const QRectF pageRect = R(1, 2, 14, 13.4).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    // The page rectangle is taken in by half the line width, because a pen draws half of its width
    // outside the path.
    QPainterPath page;
    page.addRoundedRect(pageRect, 1.1 * u, 1.1 * u);
    const double curl = small ? 0 : 3.4;
    if (curl > 0) {
        // With a curl of 3.4 the triangle cut away has its corners at (15.5, 12.5), (15.5, 15.9)
        // and (11.7, 15.9) on the grid.
        QPainterPath corner;
        corner.moveTo(P(15.5, 15.9 - curl));
        corner.lineTo(P(15.5, 15.9));
        corner.lineTo(P(15.5 - curl - 0.4, 15.9));
        corner.closeSubpath();
        page = page.subtracted(corner);
    }
    QLinearGradient paper(box.topLeft(), box.bottomRight());
    paper.setColorAt(0, hex(0xffffff));
    paper.setColorAt(1, hex(0xe8e6dc));
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawPath(page);
    // Head band, clipped to the page.
    p.save();
    // The clip gives the red band the page's rounded corners. It is dropped by the restore()
    // below, before the outline is drawn; otherwise the outer half of that line would be cut off.
    p.setClipPath(page);
    QLinearGradient head(0, y0 + 2 * u, 0, y0 + 6 * u);
    head.setColorAt(0, hex(0xf05a48));
    head.setColorAt(1, hex(0xb01e1e));
    p.fillRect(R(0, 0, 16, 6.2), head);
    p.fillRect(R(0, 6.2, 16, 0.35), hex(0x801010));
    p.restore();
    p.setPen(QPen(hex(0x6a6a6a), line));
    p.setBrush(Qt::NoBrush);
    p.drawPath(page);
    if (curl > 0) {
        QPainterPath flap;
        // The flap runs from (15.1, 12.1) in a curve to (11.5, 15.5), and closing the path adds
        // the straight fold between them. It is drawn after the page so that it covers the cut
        // edge.
        flap.moveTo(P(15.1, 15.5 - curl));
        flap.quadTo(P(15.1 - curl * 0.55, 15.5 - curl * 0.7), P(15.1 - curl - 0.2, 15.5));
        flap.closeSubpath();
        QLinearGradient fg(P(15.1 - curl, 15.5), P(15.1, 15.5 - curl));
        fg.setColorAt(0, hex(0xd8d4c8));
        fg.setColorAt(1, hex(0xffffff));
        p.setBrush(fg);
        p.setPen(QPen(hex(0x8a8a8a), line * 0.8));
        p.drawPath(flap);
    }
    // Rings.
    for (double rx : {4.5, 11.5}) {
        // The two rings sit 3.5 units to either side of the middle. The dark hole comes first and
        // the metal bar over it, so the bar seems to go into the paper.
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0x3a2a2a));
        p.drawEllipse(QRectF(P(rx - 0.95, 3.1), QSizeF(1.9 * u, 1.9 * u)));
        QLinearGradient metal(x0 + (rx - 0.6) * u, 0, x0 + (rx + 0.6) * u, 0);
        metal.setColorAt(0, hex(0xffffff));
        metal.setColorAt(1, hex(0x808088));
        p.setBrush(metal);
        p.setPen(small ? Qt::NoPen : QPen(hex(0x505058), line * 0.6));
        p.drawRoundedRect(R(rx - 0.6, 0.4, 1.2, 3.9), 0.6 * u, 0.6 * u);
    }
    // The number: a drawn figure at the small sizes, the serif figure from 30 pixels on.
    const QColor ink = hex(0x22348a);
    if (small) {
        p.setPen(QPen(ink, 1.7 * u, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        QPainterPath seven;
        seven.moveTo(P(5.2, 8.3));
        seven.lineTo(P(10.8, 8.3));
        seven.lineTo(P(7.6, 14.2));
        p.drawPath(seven);
    } else {
        text(p, P(7.4, 11.2), number, font("DejaVu Serif", 9.4 * u, QFont::Bold), ink);
        // A small green leaf in the corner of the page.
        p.save();
        // The leaf is drawn around its own origin and then moved and turned, so its two sides can
        // be written as mirrored curves. The inner save() and restore() keep the turn away from
        // later drawing.
        p.translate(P(12.3, 9.6));
        p.rotate(35);
        QPainterPath l;
        l.moveTo(0, 2.3 * u);
        l.cubicTo(1.9 * u, 1 * u, 1.7 * u, -1.6 * u, 0, -2.5 * u);
        l.cubicTo(-1.7 * u, -1.6 * u, -1.9 * u, 1 * u, 0, 2.3 * u);
        QLinearGradient lg(-1.8 * u, 0, 1.8 * u, 0);
        lg.setColorAt(0, hex(0x8ad850));
        lg.setColorAt(1, hex(0x2a8a2a));
        p.setPen(QPen(hex(0x1e6a1e), line * 0.6));
        p.setBrush(lg);
        p.drawPath(l);
        p.setPen(QPen(hex(0xe0f4c0), line * 0.5));
        p.drawLine(QPointF(0, 2.0 * u), QPointF(0, -2.0 * u));
        p.restore();
    }
    p.restore();
}

// The 16-pixel leaf, placed pixel by pixel so that it stays sharp.
void pixelLeaf16(QPainter& p, QPoint at) {
    p.save();
    // Without antialiasing each fill covers whole pixels in one flat colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(at);
    auto px = [&p](int x, int y, int w, int h, std::uint32_t rgb) {
        p.fillRect(QRect(x, y, w, h), hex(rgb));
    };
    px(2, 3, 12, 1, 0x7a2020);   // outline of the head
    px(1, 4, 1, 11, 0x6a6a6a);   // left edge
    px(14, 4, 1, 11, 0x6a6a6a);  // right edge
    px(2, 15, 12, 1, 0x6a6a6a);  // bottom edge
    px(1, 3, 1, 1, 0xb89090);
    px(14, 3, 1, 1, 0xb89090);
    px(2, 4, 12, 1, 0xf26050);
    px(2, 5, 12, 1, 0xd8382c);
    px(2, 6, 12, 1, 0xb01e1e);
    // Later fills lie over earlier ones: the white page first, then its shaded bottom rows and
    // right column, and last the rings and the figure. Changing the order would wipe out details.
    px(2, 7, 12, 8, 0xffffff);
    px(2, 13, 12, 2, 0xf0eee6);
    px(13, 7, 1, 8, 0xe4e2da);
    for (int x : {4, 11}) {
        px(x, 1, 1, 4, 0x8a8a92);
        px(x, 1, 1, 1, 0xe0e0e8);
        px(x, 5, 1, 1, 0x401818);
    }
    // The figure 7.
    px(5, 8, 6, 2, 0x22348a);
    px(9, 10, 2, 1, 0x22348a);
    px(8, 11, 2, 2, 0x22348a);
    px(7, 13, 2, 1, 0x22348a);
    px(7, 14, 2, 1, 0x22348a);
    // Paler pixels beside the strokes soften the steps of the figure by hand, as there is no
    // antialiasing here.
    px(11, 8, 1, 2, 0x8a94c0);
    px(10, 11, 1, 1, 0x8a94c0);
    p.restore();
}

QImage toGrey(const QImage& src) {
    // In this format the colour channels are not multiplied by the alpha, so they can be changed
    // on their own, and each pixel is one QRgb, which is what the cast of the row relies on.
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = qGray(line[x]);
            // Squeezes the greys into 120 to 220, black becoming 120 and white 220, so the picture
            // loses contrast. The alpha falls to three quarters, 255 to 191.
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
            // Each colour channel keeps 82 percent, 255 becoming 209, and the alpha stays, so the
            // shape does not change.
            line[x] =
                qRgba(qRed(c) * 82 / 100, qGreen(c) * 82 / 100, qBlue(c) * 82 / 100, qAlpha(c));
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void arrowDown(QPainter& p, double cx, double top, double bottom, double w, const QColor& c) {
    QPainterPath a;
    // The head is as high as it is wide and the shaft half as wide, so bottom - top has to be more
    // than w. For the call with 3, 12.5 and 5, the shaft runs from 3 to 7.5 and the head from
    // there to 12.5.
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
            // Straight parts are drawn without antialiasing to fall on whole pixels; it is
            // switched on again for the slanted edges of the arrow.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(0, 13, 16, 3), hex(0x2a5cb0));
            p.fillRect(QRect(0, 13, 16, 1), hex(0x7aa0e0));
            p.fillRect(QRect(1, 14, 4, 1), hex(0x60d060));
            p.setPen(hex(0x303848));
            p.setBrush(hex(0xffffff));
            // With a one-pixel pen this frame covers 11 x 10 pixels, one more each way than the
            // rectangle says, so the title bar in columns 1 to 9 fits inside it.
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
            // The half-pixel inset leaves room for the outer half of the pen, so the circle just
            // touches the edges of the picture.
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
                    // The keys are 2 x 2 pixels with a gap of one, in columns 4, 7 and 10 and rows
                    // 7, 10 and 13.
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
            // The right edge of the door starts two pixels lower than the left one, which makes it
            // look ajar.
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
    // Scaling the leaf down to 16 pixels would blur it, so this size has its own drawing; the
    // others share the scaled one.
    if (size == 16) {
        pixelLeaf16(p, QPoint(0, 0));
    } else {
        calendarLeaf(p, QRectF(0, 0, size, size), "7");
    }
    return img;
}

QImage buttonStrip(int which) {
    // The four cells of 16 pixels follow the order that TRxSpeedButton reads from a strip: normal,
    // disabled, pressed, held down. The last two show the icon moved by one pixel, as if pushed
    // in.
    const QImage icon = buttonIcon(which);
    QImage strip = canvas(64, 16);
    QPainter p(&strip);
    p.drawImage(0, 0, icon);
    p.drawImage(16, 0, toGrey(icon));
    // The moved icon would reach one column into the next cell, 33 + 16 = 49, so it is clipped to
    // its own. The second setClipRect() replaces the first.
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
    pixelLeaf16(p, QPoint(3, 2));
    textShadow(p, QPointF(55, 10), "Сегодня", font("DejaVu Sans", 13, QFont::Bold), hex(0x1a3a8a),
               hex(0xffffff));
    return img;
}

QImage moonPicture() {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    antialiased(p);
    // The bright centre of the gradient lies up and to the left of the disc's middle, so the moon
    // looks lit from there.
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
        // A dark disc and over it a smaller light one, moved a quarter of the radius down and to
        // the right, leave a dark crescent at the upper left of each crater.
        p.setBrush(QColor(150, 140, 110, 120));
        p.drawEllipse(QPointF(c.x, c.y), c.r, c.r);
        p.setBrush(QColor(255, 255, 240, 90));
        p.drawEllipse(QPointF(c.x + c.r * 0.25, c.y + c.r * 0.25), c.r * 0.7, c.r * 0.7);
    }
    return img;
}

QImage trayIcon(int frame, int size) {
    // Drawn on a 16-unit grid scaled to the size, so every size shows the same picture; the
    // outline stays about one pixel wide (two from 48 pixels up).
    QImage img = canvas(size, size);
    QPainter p(&img);
    antialiased(p);
    const double scale = size / 16.0;
    p.scale(scale, scale);
    QRadialGradient g(QPointF(6, 5), 11);
    g.setColorAt(0, hex(0xe0e0e0));
    g.setColorAt(0.6, hex(0x9a9a9a));
    g.setColorAt(1, hex(0x5a5a5a));
    // Whole pixels divided by the scale give grid units: at 48 pixels 2 / 3, which the painter
    // scales back to 2 pixels. At 16 and 22 pixels the floor gives 0, and the minimum of 1
    // applies.
    const double outline = std::max(1.0, std::floor(size / 24.0)) / scale;
    QPainterPath disc;
    disc.addEllipse(QRectF(outline / 2, outline / 2, 16 - outline, 16 - outline));
    p.setPen(QPen(hex(0x404040), outline));
    p.setBrush(g);
    p.drawPath(disc);
    // Frames 1 to 3 carry a band of light across the disc; other frames, such as 0 and 4, show the
    // plain disc.
    if (frame >= 1 && frame <= 3) {
        // The clip is set before the painter is moved and turned, so it stays on the disc while
        // the band travels.
        p.setClipPath(disc);
        // The band's distance from the middle is -5, 0 and 5 units, and its alpha falls through
        // 255, 175 and 95.
        const double shift = (frame - 2) * 5.0;
        const int alpha = 255 - (frame - 1) * 80;
        // 0.7071 is the cosine of 45 degrees, which splits the distance evenly: 5 units become
        // about 3.54 right and 3.54 down. The turn by -45 degrees then lays the band across that
        // path.
        p.translate(8 + shift * 0.7071, 8 + shift * 0.7071);
        p.rotate(-45);
        QLinearGradient band(0, -3, 0, 3);
        band.setColorAt(0, QColor(255, 230, 0, 0));
        band.setColorAt(0.5, QColor(255, 240, 60, alpha));
        band.setColorAt(1, QColor(255, 230, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        // At 24 units the band is longer than the disc is wide, so its ends fall outside the clip.
        p.drawRect(QRectF(-12, -3, 24, 6));
    }
    return img;
}

QImage aboutAnimation() {
    // The moon passing its phases: frame 0 new moon, frame 5 full moon. Each pixel of the disc is
    // lit when the sunlit half of the sphere faces the viewer there; four samples a pixel.
    const double r = 12.5;
    // The texture is 25 pixels across, twice the radius, so one texture pixel matches one pixel of
    // the disc.
    const QImage texture = moonPicture()
                               .scaled(25, 25, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32);
    const QColor night = hex(0x1e2646);
    QImage strip = canvas(480, 32);
    for (int i = 0; i < 10; ++i) {
        // Ten frames go round the full circle in steps of 36 degrees. The light comes from (sx,
        // sz): frame 0 has (0, -1), behind the moon, and frame 5 has (0, 1), from the viewer's
        // side. In frames 1 to 4 sx is positive and the right side is lit.
        const double phase = 2 * kPi * i / 10.0;
        const double sx = std::sin(phase);
        const double sz = -std::cos(phase);
        const double cx = 48 * i + 24;
        const double cy = 16;
        for (int y = 2; y < 30; ++y) {
            for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
                double red = 0, green = 0, blue = 0, cover = 0;
                for (int sy = 0; sy < 2; ++sy) {
                    for (int sxs = 0; sxs < 2; ++sxs) {
                        // The samples lie at a quarter and three quarters of the pixel, measured
                        // from the middle of the disc in radii, so the rim is at distance 1.
                        const double px = (x + 0.25 + 0.5 * sxs - cx) / r;
                        const double py = (y + 0.25 + 0.5 * sy - cy) / r;
                        const double rr = px * px + py * py;
                        if (rr > 1) continue;
                        // The height of the unit sphere above this point. With px and py it forms
                        // the surface normal, and its product with the light direction tells how
                        // far the point faces the sun.
                        const double pz = std::sqrt(1 - rr);
                        const double light = px * sx + pz * sz;
                        const int tx = std::clamp(static_cast<int>((px + 1) * 12.5), 0, 24);
                        const int ty = std::clamp(static_cast<int>((py + 1) * 12.5), 0, 24);
                        const QColor t = QColor::fromRgba(texture.pixel(tx, ty));
                        // The border between day and night is a short ramp, not a hard step: light
                        // of -1/12 or less gives 0, light of 0 gives 0.5, and 1/12 or more gives
                        // 1.
                        const double lit = std::clamp(light * 6 + 0.5, 0.0, 1.0);
                        const QColor shade = mix(night, t, 0.12);
                        const QColor c = mix(shade, t, lit);
                        red += c.red();
                        green += c.green();
                        blue += c.blue();
                        cover += 1;
                    }
                }
                if (cover == 0) continue;
                // The colour is averaged over the samples that hit the disc, and their share
                // becomes the alpha. Two of four give 0.5 and an alpha of 127, which smooths the
                // rim without darkening it.
                const double a = cover / 4.0;
                strip.setPixel(x, y,
                               qPremultiply(qRgba(
                                   static_cast<int>(red / cover), static_cast<int>(green / cover),
                                   static_cast<int>(blue / cover), static_cast<int>(a * 255))));
            }
        }
    }
    QPainter p(&strip);
    antialiased(p);
    // Stars that twinkle in turn around the moon.
    const QPointF spots[3] = {{6, 6}, {42, 9}, {40, 27}};
    for (int i = 0; i < 10; ++i) {
        for (int s = 0; s < 3; ++s) {
            // The three stars are a third of a cycle apart: the first is brightest in frame 0, the
            // second between frames 3 and 4, the third between 6 and 7. The cosine repeats after
            // ten frames, so the strip loops without a jump.
            const double tw = 0.5 + 0.5 * std::cos(2 * kPi * (i / 10.0 - s / 3.0));
            const QPointF c = spots[s] + QPointF(48 * i, 0);
            sparkle(p, c, 2.0 + 2.6 * tw, hex(0xffd820));
            p.setPen(Qt::NoPen);
            p.setBrush(hex(0xfffff0));
            p.drawEllipse(c, 0.6 + 0.4 * tw, 0.6 + 0.4 * tw);
        }
    }
    // Painting has to be finished before keyed() takes the image, as the painter would otherwise
    // still be open on it.
    p.end();
    return keyed(strip);
}

QImage aboutOk() {
    QImage img = canvas(58, 22);
    QPainter p(&img);
    antialiased(p);
    textShadow(p, QPointF(28, 10.5), "o.k.", font("DejaVu Serif", 23, QFont::Bold), hex(0x1a3a9a),
               hex(0xffd800), QPointF(1.5, 1.5));
    p.end();
    return keyed(img);
}

QImage aboutIcon() { return appIcon(16); }

}  // namespace imagegen
