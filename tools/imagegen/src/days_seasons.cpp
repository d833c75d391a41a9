// Pictures of the day for the seasons, and the default leaf of the tear-off calendar.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <map>

#include "kit.h"
#include "pictures.h"

namespace imagegen {
namespace {

// Draws five small pictures, a tear-off calendar and a landscape for each season, and hands back
// the one asked for by name. daySeason looks the name up in a table of functions and runs the
// match, which passes a painting lambda to dayFree or dayCard and returns the resulting image.
// Inside a lambda the calls go from back to front, so their order decides what covers what. Each
// lambda seeds its own Rng with a constant and uses it in sequence, so adding or moving a random
// draw shifts the values every later draw gets.
const QRectF kFrame(0, 0, 128, 64);

// Lines of small print on a calendar leaf.
void printLines(QPainter& p, double x0, double x1, double y0, int n, double gap, Rng& rng) {
    p.setPen(Qt::NoPen);
    p.setBrush(hex(0xa0a0a8));
    for (int i = 0; i < n; ++i) {
        // The last line stops at 60 percent of the width, like the end of a paragraph, and takes
        // no random number, so n lines use n - 1 draws. With x0 = 32 and x1 = 76 it ends at 58.4,
        // the others between 72 and 76.
        const double end = i == n - 1 ? x0 + (x1 - x0) * 0.6 : x1 - rng.range(0, 4);
        p.drawRect(QRectF(x0, y0 + i * gap, end - x0, 0.9));
    }
}

// A green leaf with veins and a golden stalk: the emblem of the calendar.
void emblem(QPainter& p, QPointF c, double s) {
    p.save();
    // Moving the origin to c before rotating makes the leaf turn about c itself. From here on the
    // tip is at -10 * s, the base of the blade at 8 * s and the end of the stalk at 11 * s.
    p.translate(c);
    p.rotate(-30);
    QPainterPath l;
    l.moveTo(0, 8 * s);
    l.cubicTo(7 * s, 4 * s, 6 * s, -6 * s, 0, -10 * s);
    l.cubicTo(-6 * s, -6 * s, -7 * s, 4 * s, 0, 8 * s);
    QLinearGradient g(-6 * s, 0, 6 * s, 0);
    g.setColorAt(0, hex(0x7ad04a));
    g.setColorAt(1, hex(0x2a8a2a));
    p.setPen(QPen(hex(0x1e6a1e), 0.6));
    p.setBrush(g);
    p.drawPath(l);
    p.setPen(QPen(hex(0xd8f0b0), 0.6));
    p.drawLine(QPointF(0, 7 * s), QPointF(0, -8 * s));
    for (int i = 0; i < 3; ++i) {
        // Vein pairs leave the midrib at 3, -0.5 and -4 times s, and each side vein ends 2.5 * s
        // nearer the tip.
        const double y = 3 * s - i * 3.5 * s;
        p.drawLine(QPointF(0, y), QPointF(3.5 * s, y - 2.5 * s));
        p.drawLine(QPointF(0, y), QPointF(-3.5 * s, y - 2.5 * s));
    }
    p.setPen(QPen(hex(0xc89a30), 1.0 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 8 * s), QPointF(0, 11 * s));
    p.restore();
}

// The leaf, its curl and the pad beneath are all derived from leafRect, but the binding, emblem
// and print use fixed coordinates and must be moved by hand if the rectangle changes. No sky or
// ground is painted behind the calendar.
QImage cal() {
    return dayFree([](QPainter& p) {
        Rng rng(61);
        // The pad: a stack of leaves seen at its lower and right edges.
        const QRectF leafRect(26, 10, 56, 51);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(leafRect.translated(3, 3), 2, 2);
        // Counts down so the sheet shifted furthest, by 2.4, is painted first and the nearer ones
        // leave only its lower and right edges showing.
        for (int i = 3; i >= 1; --i) {
            p.setBrush(i % 2 ? hex(0xe8e4d8) : hex(0xf6f2e8));
            p.setPen(QPen(hex(0xb0aca0), 0.5));
            p.drawRoundedRect(leafRect.translated(i * 0.8, i * 0.8), 1.5, 1.5);
        }
        // The top leaf, its lower right corner lifted.
        QPainterPath leaf;
        // The local path named leaf hides the leaf() helper within this lambda; snowdrop still
        // calls the helper.
        leaf.moveTo(leafRect.topLeft());
        leaf.lineTo(leafRect.topRight());
        // The corner is cut from (82, 51) to (70, 61) by a curve instead of running to (82, 61).
        leaf.lineTo(leafRect.right(), leafRect.bottom() - 10);
        leaf.quadTo(leafRect.right() - 4, leafRect.bottom() - 3, leafRect.right() - 12,
                    leafRect.bottom());
        leaf.lineTo(leafRect.left(), leafRect.bottom());
        leaf.closeSubpath();
        QLinearGradient paper(leafRect.topLeft(), leafRect.bottomRight());
        paper.setColorAt(0, hex(0xffffff));
        paper.setColorAt(1, hex(0xf0ece2));
        p.setPen(QPen(hex(0x9a968a), 0.7));
        p.setBrush(paper);
        p.drawPath(leaf);
        QPainterPath curl;
        curl.moveTo(leafRect.right(), leafRect.bottom() - 10);
        curl.quadTo(leafRect.right() - 9, leafRect.bottom() - 11, leafRect.right() - 12,
                    leafRect.bottom());
        // Returns along the same control point as the cut in the leaf, so the two edges coincide.
        // Change the offsets 10, 12, 4 and 3 in both paths together or a gap opens between them.
        curl.quadTo(leafRect.right() - 4, leafRect.bottom() - 3, leafRect.right(),
                    leafRect.bottom() - 10);
        QLinearGradient cg(leafRect.right() - 12, leafRect.bottom(), leafRect.right(),
                           leafRect.bottom() - 10);
        cg.setColorAt(0, hex(0xc8c4b8));
        cg.setColorAt(1, hex(0xffffff));
        p.setBrush(cg);
        p.drawPath(curl);
        // Binding with rings.
        QLinearGradient band(0, 4, 0, 13);
        band.setColorAt(0, hex(0xe04a3a));
        band.setColorAt(1, hex(0x9a1a1a));
        p.setPen(QPen(hex(0x6a1010), 0.6));
        p.setBrush(band);
        // Painted after the leaf to hide its top edge: the leaf starts at y = 10 and the band
        // reaches down to 14, overhanging by 2 on each side.
        p.drawRoundedRect(QRectF(24, 4, 60, 10), 2, 2);
        for (double x : {36.0, 72.0}) {
            p.setPen(Qt::NoPen);
            p.setBrush(hex(0x3a2020));
            p.drawEllipse(QPointF(x, 8), 1.8, 1.8);
            // The gradient is in picture coordinates, so each ring needs its own, centred on its
            // x. The ring is drawn over the hole and ends at y = 8.5, inside it, so it seems to
            // pass through.
            QLinearGradient m(x - 1.2, 0, x + 1.2, 0);
            m.setColorAt(0, hex(0xffffff));
            m.setColorAt(1, hex(0x8a8a90));
            p.setBrush(m);
            p.drawRoundedRect(QRectF(x - 1.1, 1, 2.2, 7.5), 1.1, 1.1);
        }
        label(p, QRectF(40, 5, 28, 8), "Святолист", "DejaVu Sans Condensed", 7, hex(0xfff0c0),
              Qt::transparent, 0, QFont::Bold);
        // The leaf's face: emblem and lines of print.
        emblem(p, QPointF(54, 29), 1.05);
        // The fourth line lies at y = 54.2, where the curl already reaches in to about x = 73.
        // Being the short last one, it ends at 58.4 and stays clear.
        printLines(p, 32, 76, 44, 4, 3.4, rng);
        // A leaf torn off a day before, flying away.
        p.save();
        p.translate(106, 34);
        p.rotate(18);
        const QRectF fly(-13, -17, 26, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRect(fly.translated(2, 2));
        p.setPen(QPen(hex(0x9a968a), 0.7));
        p.setBrush(hex(0xfbf8f0));
        QPainterPath torn;
        torn.moveTo(fly.bottomLeft());
        torn.lineTo(fly.left(), fly.top() + 2);
        for (double x : steps(fly.left(), fly.right(), 2.6)) {
            // The parity of the truncated x picks the height, which gives an uneven tear rather
            // than a regular zigzag. An x of -7.8 becomes -7, whose remainder -1 still counts as
            // true and puts the point at the very top; -10.4 becomes -10 and puts it 1.5 lower.
            torn.lineTo(x + 1.3, fly.top() + (static_cast<int>(x) % 2 ? 0 : 1.5));
        }
        torn.lineTo(fly.right(), fly.top() + 2);
        torn.lineTo(fly.bottomRight());
        torn.closeSubpath();
        p.drawPath(torn);
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0xc02020));
        p.drawRect(QRectF(-8, -10, 16, 1.5));
        printLines(p, -9, 9, -5, 5, 3.4, rng);
        p.restore();
    });
}

// Draws in local coordinates with the ground point at the origin and up as negative y, so lean, in
// degrees, tilts the whole plant about its foot. The bud hangs 6 units whatever h is, so h must
// stay above about 6.3 to keep it off the ground; vesna passes 11 to 15.
void snowdrop(QPainter& p, QPointF base, double h, double lean) {
    p.save();
    p.translate(base);
    p.rotate(lean);
    QPainterPath stem;
    stem.moveTo(0, 0);
    stem.cubicTo(0, -h * 0.6, 1, -h, 3, -h * 0.95);
    p.setPen(QPen(hex(0x4a9a3a), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    leaf(p, QPointF(-0.5, 0), h * 0.7, -8, hex(0x5aa04a), 0.2);
    QPainterPath bud;
    // Must equal the end point of the stem, or the bud comes loose from it.
    const QPointF t(3, -h * 0.95);
    bud.moveTo(t);
    bud.cubicTo(t + QPointF(2.5, 0.5), t + QPointF(2, 5), t + QPointF(0.3, 6));
    bud.cubicTo(t + QPointF(-1.6, 5), t + QPointF(-1.5, 0.8), t);
    QLinearGradient g(t, t + QPointF(0, 6));
    g.setColorAt(0, hex(0xffffff));
    g.setColorAt(1, hex(0xd8e4f0));
    p.setPen(QPen(hex(0xa8b8c8), 0.4));
    p.setBrush(g);
    p.drawPath(bud);
    p.restore();
}

QImage vesna() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x8ac4f4), hex(0xeaf6ff));
        sun(p, QPointF(92, 13), 7, hex(0xffe060), 16, 6, hex(0xfff0a0, 220));
        cloud(p, QPointF(60, 12), 22, hex(0xffffff));
        hill(p, 0, 128, 44, 2, 0.8, 0.3, 64, hex(0x9ad060), hex(0x6a9a40));
        Rng rng(67);
        // The last snow melting in patches, with a stream.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 7; ++i) {
            p.setBrush(hex(0xf4f8ff));
            p.drawEllipse(QPointF(rng.range(4, 124), rng.range(47, 58)), rng.range(4, 9),
                          rng.range(1.2, 2.5));
        }
        QPainterPath stream;
        stream.moveTo(70, 46);
        stream.cubicTo(60, 52, 84, 56, 72, 64);
        p.setPen(QPen(hex(0x5aa8e8), 2.0));
        // drawPath also fills open curves, so without this the stream would be filled with the
        // snow colour left in the brush.
        p.setBrush(Qt::NoBrush);
        p.drawPath(stream);
        // Rooks coming back.
        p.setPen(QPen(hex(0x283040), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (const QPointF& b : {QPointF(36, 22), QPointF(46, 28), QPointF(54, 20), QPointF(30, 31),
                                 QPointF(64, 27)}) {
            QPainterPath bird;
            bird.moveTo(b + QPointF(-4, -1));
            bird.quadTo(b + QPointF(-2, -2.5), b);
            bird.quadTo(b + QPointF(2, -2.5), b + QPointF(4, -1));
            p.drawPath(bird);
        }
        // A young birch with the first leaves.
        birch(p, 116, 60, 40, 3.2, rng);
        // The leaves scatter within 9 units either side of x = 116, the same x given to the birch,
        // so move both together.
        for (int i = 0; i < 30; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(mix(hex(0xb8e878), hex(0x6ab840), rng.next()));
            p.drawEllipse(QPointF(116 + rng.range(-9, 9), rng.range(22, 40)), 1.1, 0.9);
        }
        for (int i = 0; i < 7; ++i) {
            snowdrop(p, QPointF(6 + i * 6 + rng.range(-1, 1), 63), rng.range(11, 15),
                     rng.range(-8, 8));
        }
        label(p, QRectF(2, 2, 40, 14), "Весна", "DejaVu Serif", 12, hex(0x2a8a2a), hex(0xffffff),
              2.4);
    });
}

QImage leto() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x3a8ae8), hex(0xcce8ff));
        sun(p, QPointF(104, 14), 9, hex(0xffd830), 18, 8, hex(0xfff0a0, 230));
        cloud(p, QPointF(40, 14), 26, hex(0xffffff));
        cloud(p, QPointF(72, 24), 16, hex(0xffffff));
        hill(p, 0, 128, 40, 3, 0.7, 1.2, 64, hex(0x6ab84a), hex(0x3a8a2a));
        hill(p, 0, 128, 48, 2, 1.1, 0.0, 64, hex(0x8ad050), hex(0x4a9a30));
        Rng rng(71);
        for (int i = 0; i < 12; ++i) {
            // The base height cycles through 42, 41 and 40 so the row of firs is not a straight
            // line.
            fir(p, 4 + i * 3.2, 42 - (i % 3), 6, rng.range(9, 13), hex(0x2a6a3a), false);
        }
        // A meadow of camomiles.
        for (int i = 0; i < 60; ++i) {
            const double x = rng.range(0, 128);
            const double y = rng.range(50, 64);
            p.setPen(QPen(hex(0x3a8a2a), 0.6));
            p.drawLine(QPointF(x, y), QPointF(x + rng.range(-1, 1), y - rng.range(2, 4)));
        }
        for (int i = 0; i < 16; ++i) {
            const double y = rng.range(50, 62);
            // Flowers lower in the picture are nearer and so larger: the radius is 1.2 at y = 50
            // and 3.36 at y = 62.
            const double r = 1.2 + (y - 50) * 0.18;
            flower(p, QPointF(rng.range(4, 124), y), r, 9, hex(0xffffff), hex(0xf0c020),
                   rng.range(0, 40));
        }
        label(p, QRectF(2, 30, 40, 14), "Лето", "DejaVu Serif", 12, hex(0xe07010), hex(0xffffff),
              2.4);
    });
}

QImage osen() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x9ac0e0), hex(0xfff0d0));
        hill(p, 0, 128, 48, 2, 0.9, 0.7, 64, hex(0xd8a040), hex(0x9a6a20));
        Rng rng(73);
        // Everything scales with r: for r = 11 and base 52 the trunk ends at 32.2, the foliage is
        // placed at 31.1, just above it, and its last argument is 99. Capturing by reference lets
        // each tree continue the random sequence, so the crowns differ.
        auto tree = [&](double x, double base, double r) {
            p.setPen(QPen(hex(0x5a3a20), 1.4));
            p.drawLine(QPointF(x, base), QPointF(x, base - r * 1.8));
            foliage(p, QPointF(x, base - r * 1.9), r, r * 0.9, rng, hex(0xffc838), hex(0xb83010),
                    static_cast<int>(r * 9));
        };
        tree(18, 52, 11);
        tree(44, 50, 8);
        tree(96, 50, 9);
        tree(118, 52, 10);
        // Falling maple leaves.
        mapleLeaf(p, QPointF(66, 22), 8, -20, hex(0xe04a18));
        mapleLeaf(p, QPointF(82, 40), 6, 35, hex(0xf0a020));
        mapleLeaf(p, QPointF(30, 56), 5.5, 60, hex(0xd03018));
        mapleLeaf(p, QPointF(106, 58), 5, -50, hex(0xe8c020));
        mapleLeaf(p, QPointF(58, 56), 4.5, 10, hex(0xe07020));
        label(p, QRectF(44, 2, 44, 14), "Осень", "DejaVu Serif", 12, hex(0xb03a10), hex(0xfff4e0),
              2.4);
    });
}

QImage zima() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x0e1a4a), hex(0x4a6aa8));
        Rng rng(79);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 30; ++i) {
            // The alpha starts at 80 and cannot pass 250, so it stays within the 255 that QColor
            // allows.
            p.setBrush(QColor(255, 255, 240, 80 + rng.below(170)));
            p.drawEllipse(QPointF(rng.range(0, 128), rng.range(0, 36)), 0.5, 0.5);
        }
        // A crescent moon.
        glow(p, QPointF(104, 12), 14, hex(0xfff8d0, 80));
        QPainterPath moon;
        moon.addEllipse(QPointF(104, 12), 7, 7);
        QPainterPath bite;
        bite.addEllipse(QPointF(107.5, 9.5), 6.2, 6.2);
        p.setBrush(hex(0xfff4c0));
        // The bite is cut out of the path rather than painted over, so sky and glow show through
        // it. Its centre lies about 4.3 up and to the right, leaving a crescent about 5.1 thick at
        // the lower left.
        p.drawPath(moon.subtracted(bite));
        hill(p, 0, 128, 44, 3, 0.7, 2.0, 64, hex(0xe8f0ff), hex(0xa8b8d8));
        for (int i = 0; i < 7; ++i) {
            fir(p, 70 + i * 9 + rng.range(-2, 2), 46, 9, rng.range(16, 22), hex(0x1e4a3a), true);
        }
        // A log house with a lit window and smoke.
        QLinearGradient logs(0, 40, 0, 54);
        logs.setColorAt(0, hex(0x9a6030));
        logs.setColorAt(1, hex(0x6a3a18));
        p.fillRect(QRectF(22, 42, 24, 13), logs);
        p.setPen(QPen(hex(0x4a2a10), 0.5));
        for (double y : steps(44, 55, 2.2)) p.drawLine(QPointF(22, y), QPointF(46, y));
        QPainterPath roof;
        // The eaves reach 3 beyond the walls on each side and sit at y = 43, covering the wall's
        // top edge at 42.
        roof.moveTo(19, 43);
        roof.lineTo(34, 32);
        roof.lineTo(49, 43);
        roof.closeSubpath();
        p.setPen(Qt::NoPen);
        p.fillPath(roof, hex(0xffffff));
        p.fillRect(QRectF(40, 31, 3, 6), hex(0x6a3a20));
        p.setBrush(hex(0xffd060));
        p.drawRect(QRectF(30, 45, 6, 5));
        p.setPen(QPen(hex(0x6a3a18), 0.6));
        p.drawLine(QPointF(33, 45), QPointF(33, 50));
        // Centred on the window and painted after it, so the light spills over the glazing bar and
        // the logs around.
        glow(p, QPointF(33, 47.5), 8, hex(0xffd060, 110));
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            // Each puff is fainter, larger and further to the right than the one below. Alpha
            // falls from 150 to 60 over four puffs and would turn negative at i = 6, so a longer
            // trail needs a smaller step.
            p.setBrush(QColor(220, 225, 240, 150 - i * 30));
            p.drawEllipse(QPointF(42 + i * 2.5, 28 - i * 3.5), 1.6 + i * 0.5, 1.3 + i * 0.4);
        }
        // The near snow comes after the house and firs so that it lies in front of them, and the
        // falling flakes come after that, leaving only the caption above them.
        hill(p, 0, 128, 56, 2, 1.2, 0.5, 64, hex(0xffffff), hex(0xd0dcf0));
        snowfall(p, QRectF(0, 0, 128, 64), 40, rng, hex(0xffffff));
        label(p, QRectF(2, 2, 40, 14), "Зима", "DejaVu Serif", 12, hex(0xffffff), hex(0x1a3a7a),
              2.4);
    });
}

}  // namespace

// Names must match exactly, including case, and an unknown one gives a null QImage, which the
// caller can test with isNull(). The table is built once, on the first call, but the picture is
// painted again on every call. A new picture needs its own entry here to be reachable.
QImage daySeason(const QString& name) {
    static const std::map<QString, QImage (*)()> days = {
        {"cal", &cal}, {"vesna", &vesna}, {"leto", &leto}, {"osen", &osen}, {"zima", &zima},
    };
    const auto it = days.find(name);
    return it == days.end() ? QImage() : it->second();
}

}  // namespace imagegen
