// Pictures of the day for the civil holidays.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <map>
#include <numbers>

#include "kit.h"
#include "pictures.h"

namespace imagegen {
namespace {

// Paints small cards for civil holidays, one function per card, and hands them out by name.
// dayCivil() at the end looks the name up in a table of function pointers and runs the match,
// which passes dayCard() a lambda that paints on a QPainter and returns the resulting QImage. The
// lambdas work from back to front: background first, then scenery and figures built from the
// helpers here and in the kit, and lettering late, so that it stays on top. The order of the calls
// is therefore the stacking order. Cards with scattered details use a local Rng built from a
// constant, whose draws are shared by the helpers it is passed to.
constexpr double kPi = std::numbers::pi;
// The whole card in drawing units. Backgrounds are filled with it, but the other positions are
// literals chosen for 128 by 64, so changing this rectangle alone does not rescale a picture.
const QRectF kFrame(0, 0, 128, 64);

// Draws a firework as n rays at equal angles, starting from rot in radians. With n = 18 the rays
// are 20 degrees apart. The product is a double before the division by n, so the angle is not
// truncated, and n = 0 leaves just the glow and the centre dot.
void burst(QPainter& p, QPointF c, double r, const QColor& inner, const QColor& outer, int n,
           double rot = 0) {
    glow(p, c, r * 1.1, QColor(outer.red(), outer.green(), outer.blue(), 60));
    p.save();
    for (int i = 0; i < n; ++i) {
        const double a = rot + 2 * kPi * i / n;
        const QPointF dir(std::cos(a), std::sin(a));
        // The gradient runs along this one ray, so it has to be rebuilt for each direction. It
        // starts fully transparent at a quarter of the radius and reaches the outer colour at the
        // full radius. For r = 12 the line goes from 3 to 11.04 units, and the spark sits at 12,
        // just past its end.
        QLinearGradient g(c + dir * r * 0.25, c + dir * r);
        g.setColorAt(0, QColor(inner.red(), inner.green(), inner.blue(), 0));
        g.setColorAt(1, outer);
        p.setPen(QPen(QBrush(g), 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + dir * r * 0.25, c + dir * r * 0.92);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(outer, Qt::white, 0.5));
        p.drawEllipse(c + dir * r, 0.8, 0.8);
    }
    p.setBrush(mix(inner, Qt::white, 0.6));
    p.drawEllipse(c, 1.2, 1.2);
    p.restore();
}

// Scatters n stars over the full width, down to maxY. The generator is taken by reference, so the
// draws made here shift what the caller draws next: changing the star count in novgod() also
// changes which windows are lit and where the snow falls.
void starSky(QPainter& p, Rng& rng, int n, double maxY) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        p.setBrush(QColor(255, 255, 235, 70 + rng.below(180)));
        const double r = rng.next() < 0.15 ? 0.8 : 0.5;
        p.drawEllipse(QPointF(rng.range(0, 128), rng.range(0, maxY)), r, r);
    }
    p.restore();
}

// The red five-pointed star with lit and shaded facets.
void redStar(QPainter& p, QPointF c, double r) {
    // The inner corners lie at 0.42 of the radius. The gold outline is grown by fixed amounts, 1.4
    // at the tips and 0.9 at the inner corners, so for r = 20 it uses 21.4 and 9.3 against 20 and
    // 8.4. Because these margins do not scale, the rim looks relatively thicker on a small star.
    const double inner = r * 0.42;
    p.save();
    p.setPen(Qt::NoPen);
    const QPainterPath outline = starPath(c, r + 1.4, inner + 0.9, 5);
    p.setBrush(hex(0xe8b030));
    p.drawPath(outline);
    for (int i = 0; i < 5; ++i) {
        // The first tip is at -90 degrees, which is straight up because y grows downwards, and the
        // others follow every 72 degrees. The inner corners on either side are 36 degrees away,
        // halfway to the next tip, so neighbouring arms share a corner and leave no gap.
        const double a = (-90 + 72 * i) * kPi / 180;
        const double al = a - 36 * kPi / 180;
        const double ar = a + 36 * kPi / 180;
        const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * r;
        const QPointF left = c + QPointF(std::cos(al), std::sin(al)) * inner;
        const QPointF right = c + QPointF(std::cos(ar), std::sin(ar)) * inner;
        QPolygonF lit, shade;
        // Each arm is two triangles sharing the edge from centre to tip. The lit one is on the
        // side that comes before the tip going clockwise, so on the lower arms it is not
        // necessarily the left one on screen.
        lit << c << left << tip;
        shade << c << tip << right;
        p.setBrush(hex(0xf04030));
        p.drawPolygon(lit);
        p.setBrush(hex(0xb01414));
        p.drawPolygon(shade);
    }
    p.restore();
}

// Draws a balloon centred on c, 2r wide and 2.4r high, with its string running to stringEnd. The
// string goes first so that the knot covers its upper end. There is no save and restore here: the
// pen and brush stay changed, and the caller has to set its own afterwards.
void balloon(QPainter& p, QPointF c, double r, const QColor& col, QPointF stringEnd) {
    QPainterPath string;
    // The string starts at the lowest point of the body. For a centre at y = 14 and r = 5 the body
    // spans 8 to 20, the string starts at 20, and the knot reaches from 19.75 to 21.25.
    string.moveTo(c + QPointF(0, r * 1.2));
    string.cubicTo(c + QPointF(-r * 0.6, r * 2.2), stringEnd + QPointF(r * 0.6, -r * 1.2),
                   stringEnd);
    p.setPen(QPen(hex(0x707070), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(string);
    // The highlight is centred up and to the left of the body, and the radius of 1.5r carries the
    // darkening across to the opposite lower edge.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.45), r * 1.5);
    g.setColorAt(0, mix(col, Qt::white, 0.7));
    g.setColorAt(0.35, col);
    g.setColorAt(1, col.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(c.x() - r, c.y() - r * 1.2, 2 * r, 2.4 * r));
    QPolygonF knot;
    knot << c + QPointF(0, r * 1.15) << c + QPointF(-r * 0.25, r * 1.45)
         << c + QPointF(r * 0.25, r * 1.45);
    p.setBrush(col.darker(130));
    p.drawPolygon(knot);
}

// A row of people holding hands.
void people(QPainter& p, const std::vector<double>& xs, double ground,
            const std::vector<QColor>& clothes, double s) {
    // All proportions hang on s and are measured up from the ground line. With ground = 60 and s =
    // 1.25 the shoulders are at 47.5 and the head is centred at 44.25 with radius 3. The clothes
    // list must not be empty when there are people, since it is indexed modulo its size.
    p.save();
    const QColor skin = hex(0xf6c8a0);
    const double shoulder = ground - 10 * s;
    // Arms first, so that the bodies cover their ends.
    p.setPen(QPen(skin.darker(115), 1.1 * s, Qt::SolidLine, Qt::RoundCap));
    // One pair of arms per gap between neighbours, meeting 3.5 s below the shoulder line. Writing
    // the test as i + 1 < size matters: size() - 1 would wrap around to a huge unsigned value for
    // an empty row.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const QPointF a(xs[i] + 1.5 * s, shoulder + 0.5 * s);
        const QPointF b(xs[i + 1] - 1.5 * s, shoulder + 0.5 * s);
        const QPointF mid((a.x() + b.x()) / 2, shoulder + 3.5 * s);
        p.drawLine(a, mid);
        p.drawLine(mid, b);
    }
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        // Clothes repeat when there are more people than colours: with five colours the sixth
        // person wears the first one again.
        const QColor c = clothes[i % clothes.size()];
        p.setPen(QPen(hex(0x3a3a4a), 1.2 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x - 1.2 * s, ground - 4 * s), QPointF(x - 1.6 * s, ground));
        p.drawLine(QPointF(x + 1.2 * s, ground - 4 * s), QPointF(x + 1.6 * s, ground));
        QPainterPath body;
        // Figures with an odd index get a wider and longer outline: the hem is 3.6 s to each side
        // instead of 2.4 s, and ends 3 s above the ground instead of 4 s. The legs start at 4 s,
        // so the longer hem covers their tops.
        const bool dress = i % 2 == 1;
        body.moveTo(x - 2 * s, shoulder);
        body.lineTo(x + 2 * s, shoulder);
        body.lineTo(x + (dress ? 3.6 : 2.4) * s, ground - (dress ? 3 : 4) * s);
        body.lineTo(x - (dress ? 3.6 : 2.4) * s, ground - (dress ? 3 : 4) * s);
        body.closeSubpath();
        QLinearGradient g(x - 3 * s, 0, x + 3 * s, 0);
        g.setColorAt(0, mix(c, Qt::white, 0.25));
        g.setColorAt(1, c.darker(125));
        p.setPen(QPen(c.darker(160), 0.5));
        p.setBrush(g);
        p.drawPath(body);
        p.setPen(Qt::NoPen);
        p.setBrush(skin);
        p.drawEllipse(QPointF(x, shoulder - 2.6 * s), 2.4 * s, 2.4 * s);
        p.setBrush(i % 3 == 0 ? hex(0x6a4020) : (i % 3 == 1 ? hex(0xe0b040) : hex(0x3a2a1a)));
        // Qt measures chord angles in sixteenths of a degree, counterclockwise from three o'clock,
        // so 0 to 180 * 16 is the upper half. Drawn after the head, it becomes the hair.
        p.drawChord(QRectF(x - 2.5 * s, shoulder - 5.2 * s, 5 * s, 5 * s), 0, 180 * 16);
    }
    p.restore();
}

QImage novgod() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x081038), hex(0x2a4488));
        // The same generator serves the stars, the windows and the snow in turn, so the order of
        // these steps is part of the picture.
        Rng rng(31);
        starSky(p, rng, 30, 50);
        burst(p, QPointF(20, 14), 12, hex(0xffe080), hex(0xff4040), 18);
        burst(p, QPointF(106, 13), 11, hex(0xa0ffa0), hex(0x40c0ff), 16, 0.2);
        burst(p, QPointF(66, 8), 7, hex(0xffffff), hex(0xffd040), 14, 0.1);
        burst(p, QPointF(122, 30), 6, hex(0xffffff), hex(0xff70d0), 12);
        // Snowy roofs of a town with lit windows.
        QPainterPath town;
        town.moveTo(0, 64);
        // Each row is the left edge, the height of the ridge and the width. Each house begins
        // where the previous one ends (0 + 14 = 14, 14 + 12 = 26) and the last ends at 111 + 17 =
        // 128. Keep that chain when editing, or the skyline gets a slanted joint.
        const double roofs[][3] = {{0, 50, 14},  {14, 46, 12}, {26, 52, 10}, {36, 44, 14},
                                   {50, 50, 12}, {62, 47, 14}, {76, 52, 10}, {86, 45, 13},
                                   {99, 50, 12}, {111, 47, 17}};
        for (const auto& r : roofs) {
            // Three points make one gable, with the eaves 3 units below the ridge. The path began
            // at the lower left corner, so these points only trace the skyline and the two lines
            // after the loop close the silhouette.
            town.lineTo(r[0], r[1] + 3);
            town.lineTo(r[0] + r[2] / 2, r[1]);
            town.lineTo(r[0] + r[2], r[1] + 3);
        }
        town.lineTo(128, 64);
        town.closeSubpath();
        p.fillPath(town, hex(0x141c3a));
        p.setPen(QPen(hex(0xffffff), 1.2));
        for (const auto& r : roofs) {
            p.drawLine(QPointF(r[0] + 0.5, r[1] + 2.8), QPointF(r[0] + r[2] / 2, r[1] + 0.2));
            p.drawLine(QPointF(r[0] + r[2] / 2, r[1] + 0.2),
                       QPointF(r[0] + r[2] - 0.5, r[1] + 2.8));
        }
        p.setPen(Qt::NoPen);
        for (const auto& r : roofs) {
            for (int k = 0; k < 2; ++k) {
                // A dark window uses one draw and a lit one uses two, because the row is drawn
                // only after this test. Changing the threshold therefore shifts the random values
                // of everything after it.
                if (rng.next() < 0.3) continue;
                p.setBrush(hex(0xffd870));
                // The second window is offset by the width minus 7, which leaves 2.5 units between
                // a window and the wall on either side. In a house 14 wide they start at 2.5 and
                // 9.5, and the second ends at 11.5.
                p.drawRect(QRectF(r[0] + 2.5 + k * (r[2] - 7), r[1] + 6 + rng.below(2) * 4, 2, 2));
            }
        }
        p.fillRect(QRectF(0, 61, 128, 3), hex(0xf0f4ff));
        snowfall(p, QRectF(0, 20, 128, 44), 30, rng, hex(0xffffff));
        label(p, QRectF(4, 26, 120, 18), "С Новым годом!", "DejaVu Serif", 14, hex(0xffd850),
              hex(0x6a1010), 2.6);
    });
}

QImage zashchitnik() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x6a8ab0), hex(0xdce6f0));
        // A tricolour ribbon across the card.
        p.save();
        // The ribbon is laid out around its own centre and then tilted, right end up. Its half
        // length of 80 still spans about 78 units horizontally after the turn, more than the 64 to
        // the card's edge, so the ends stay out of sight. The restore below puts the star and the
        // lettering back in upright card coordinates.
        p.translate(64, 40);
        p.rotate(-14);
        p.setPen(Qt::NoPen);
        // The three stripes are each 5.4 high and start at -8, -2.6 and 2.8, so each begins
        // exactly where the last one ended.
        p.fillRect(QRectF(-80, -8, 160, 5.4), hex(0xffffff));
        p.fillRect(QRectF(-80, -2.6, 160, 5.4), hex(0x1c4fb8));
        p.fillRect(QRectF(-80, 2.8, 160, 5.4), hex(0xd52b1e));
        p.restore();
        glow(p, QPointF(28, 30), 26, hex(0xfff0b0, 160));
        redStar(p, QPointF(28, 31), 20);
        label(p, QRectF(56, 4, 68, 28), "23", "DejaVu Serif", 26, hex(0xc81818), hex(0xffe070),
              2.6);
        label(p, QRectF(54, 40, 72, 16), "февраля", "DejaVu Serif", 13, hex(0x1a2a6a),
              hex(0xffffff), 2.4);
    });
}

// Draws a curved sprig from a to b; c is the control point that bends it and does not lie on the
// stem. Leaves are painted before the blossoms, so the yellow balls cover them.
void mimosa(QPainter& p, QPointF a, QPointF c, QPointF b, Rng& rng) {
    QPainterPath stem;
    stem.moveTo(a);
    stem.quadTo(c, b);
    p.setPen(QPen(hex(0x5a7a3a), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    // Feathery leaves.
    for (double t : steps(0.05, 0.95, 0.14)) {
        const QPointF pt = stem.pointAtPercent(t);
        // QPainterPath gives the tangent angle counterclockwise, while QPainter::rotate() turns
        // clockwise with y downwards, hence the minus sign. After the turn the local x axis
        // follows the leaf, which stands 55 degrees off the stem on one side or the other.
        const double ang = -stem.angleAtPercent(t);
        for (int s : {-1, 1}) {
            p.save();
            p.translate(pt);
            p.rotate(ang + s * 55);
            p.setPen(QPen(hex(0x6a9a4a), 0.5));
            p.drawLine(QPointF(0, 0), QPointF(7, 0));
            for (double x : steps(1, 7, 1.2)) {
                p.drawLine(QPointF(x, 0), QPointF(x + 0.8, 1.2));
                p.drawLine(QPointF(x, 0), QPointF(x + 0.8, -1.2));
            }
            p.restore();
        }
    }
    for (double t : steps(0.15, 1.0 + 1e-9, 0.035)) {
        // The loop's bound is slightly above 1, and pointAtPercent() accepts only 0 to 1, so the
        // position is clamped.
        const QPointF pt = stem.pointAtPercent(std::min(t, 1.0));
        for (int k = 0; k < 3; ++k) {
            // Three balls are strewn around each stem point, up to 3.5 units off in x and y. That
            // hides the even spacing of the points.
            const QPointF q = pt + QPointF(rng.range(-3.5, 3.5), rng.range(-3.5, 3.5));
            QRadialGradient g(q - QPointF(0.4, 0.4), 1.8);
            g.setColorAt(0, hex(0xfff8a0));
            g.setColorAt(1, hex(0xe8b800));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(q, 1.5, 1.5);
        }
    }
}

QImage vosmoeMarta() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0xffe8f4), hex(0xf8b8d8));
        Rng rng(37);
        // Both sprigs grow from the same point on the right edge and fan out to the left. The
        // tulips come afterwards and are painted over them.
        mimosa(p, QPointF(128, 30), QPointF(100, 2), QPointF(56, 6), rng);
        mimosa(p, QPointF(128, 30), QPointF(112, 14), QPointF(84, 22), rng);
        tulip(p, QPointF(104, 34), 10, hex(0xe82050), -14);
        tulip(p, QPointF(115, 31), 10, hex(0xf06a9a), 4);
        tulip(p, QPointF(123, 38), 9, hex(0xd01040), 20);
        QFont big = font("DejaVu Serif", 52, QFont::Bold);
        text(p, QPointF(24, 31), "8", big, hex(0xe01850), hex(0xffffff), 3.0);
        label(p, QRectF(44, 38, 52, 18), "Марта", "DejaVu Serif", 15, hex(0xc01048), hex(0xffffff),
              2.6);
    });
}

// Draws a rocket around c in its own frame, with the tip at -14 s and the tail at 8 s. The angle
// is in degrees, clockwise from straight up, so 52 points up and to the right.
void rocket(QPainter& p, QPointF c, double angle, double s) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    // The rocket points along negative y.
    p.save();
    // The flame is placed at the tail and turned half round in a nested save and restore, so that
    // the turn does not reach the hull. It is drawn before the hull, which covers its root.
    p.translate(0, 8 * s);
    p.rotate(180);
    flame(p, QPointF(0, 0), 4.5 * s, 9 * s);
    p.restore();
    QPainterPath body;
    body.moveTo(0, -14 * s);
    body.cubicTo(4 * s, -9 * s, 4 * s, 2 * s, 3 * s, 8 * s);
    body.lineTo(-3 * s, 8 * s);
    body.cubicTo(-4 * s, 2 * s, -4 * s, -9 * s, 0, -14 * s);
    QLinearGradient g(-4 * s, 0, 4 * s, 0);
    g.setColorAt(0, hex(0xffffff));
    g.setColorAt(1, hex(0x9aa4b8));
    QPainterPath finL, finR;
    // The inner edges of the fins run along the sides of the hull. The hull is painted after them
    // and hides the seam.
    finL.moveTo(-3 * s, 2 * s);
    finL.lineTo(-7 * s, 9 * s);
    finL.lineTo(-3 * s, 7.5 * s);
    finL.closeSubpath();
    finR.moveTo(3 * s, 2 * s);
    finR.lineTo(7 * s, 9 * s);
    finR.lineTo(3 * s, 7.5 * s);
    finR.closeSubpath();
    p.setPen(QPen(hex(0x404a60), 0.5));
    p.setBrush(hex(0xd02020));
    p.drawPath(finL);
    p.drawPath(finR);
    p.setBrush(g);
    p.drawPath(body);
    QPainterPath nose;
    nose.moveTo(0, -14 * s);
    nose.cubicTo(2.6 * s, -11 * s, 3.2 * s, -9.5 * s, 3.4 * s, -8.5 * s);
    nose.lineTo(-3.4 * s, -8.5 * s);
    nose.cubicTo(-3.2 * s, -9.5 * s, -2.6 * s, -11 * s, 0, -14 * s);
    p.setBrush(hex(0xd02020));
    p.drawPath(nose);
    p.setBrush(hex(0x3a8ae0));
    p.setPen(QPen(hex(0xb0b8c8), 0.8 * s));
    p.drawEllipse(QPointF(0, -4 * s), 1.8 * s, 1.8 * s);
    p.restore();
}

QImage kosmonavtika() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x02040e), hex(0x101c48));
        Rng rng(41);
        starSky(p, rng, 50, 64);
        // The Earth.
        const QPointF e(4, 92);
        glow(p, e, 64, hex(0x60a0ff, 110));
        QRadialGradient eg(e + QPointF(14, -40), 70);
        eg.setColorAt(0, hex(0x6ac0ff));
        eg.setColorAt(0.6, hex(0x1e64c0));
        eg.setColorAt(1, hex(0x0a2a6a));
        p.setPen(Qt::NoPen);
        p.setBrush(eg);
        p.drawEllipse(e, 56, 56);
        p.setBrush(hex(0x4aa04a));
        // Nothing clips these patches to the globe, so moving them outwards would paint them over
        // the sky.
        p.drawEllipse(QPointF(16, 44), 9, 4);
        p.drawEllipse(QPointF(36, 52), 7, 3.5);
        p.drawEllipse(QPointF(-2, 54), 8, 5);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(QPointF(28, 45), 6, 1.4);
        p.drawEllipse(QPointF(8, 50), 5, 1.2);
        // The Moon and the rocket with its trail.
        p.setBrush(hex(0xe8e4d8));
        p.drawEllipse(QPointF(112, 12), 6, 6);
        p.setBrush(hex(0xc8c4b8));
        p.drawEllipse(QPointF(110, 10), 1.5, 1.5);
        p.drawEllipse(QPointF(114, 14), 1.2, 1.2);
        QPainterPath trail;
        trail.moveTo(30, 62);
        trail.quadTo(48, 44, 72, 26);
        // The gradient has the same end points as the curve, so the trail is invisible where it
        // starts and brightest near the rocket.
        QLinearGradient tg(30, 62, 72, 26);
        tg.setColorAt(0, QColor(255, 255, 255, 0));
        tg.setColorAt(1, QColor(255, 240, 200, 200));
        p.setPen(QPen(QBrush(tg), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trail);
        // Position and angle match the trail. The tail is 8 * 1.05 = 8.4 units behind the centre,
        // which at 52 degrees puts it near (73.4, 25.2), next to the trail's end at (72, 26). Move
        // the two together.
        rocket(p, QPointF(80, 20), 52, 1.05);
        label(p, QRectF(66, 46, 60, 14), "12 апреля", "DejaVu Serif", 11, hex(0xffffff),
              hex(0x3a2a8a), 2.2);
    });
}

// Builds a waving flag from columns one unit wide, each shifted and shaded by the same wave.
// QRect::right() is left + width - 1, so the loop covers exactly width columns, and a rectangle of
// zero width draws nothing and never reaches the division.
void redFlag(QPainter& p, const QRect& r, double amp, double phase) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int x = r.left(); x <= r.right(); ++x) {
        const double t = static_cast<double>(x - r.left()) / r.width();
        const double arg = phase + t * 1.6 * 2 * kPi;
        // Multiplying by t keeps the flag still at the pole and lets the wave grow towards the
        // free end. For the rectangle (8, 5, 40, 22) with amp 2.5 and phase 0, x = 28 gives t =
        // 0.5 and a sine of -0.95, so dy is about -1.19 and the column starts at round(3.81) = 4.
        const double dy = amp * std::sin(arg) * t;
        // The cosine follows the slope of the wave, so light and dark fall on opposite flanks of a
        // fold. Its sign picks white or black below, and the negation there keeps the mixing
        // weight positive, at most 0.18.
        const double shade = 0.18 * std::cos(arg);
        const QColor c = shade > 0 ? mix(hex(0xe02020), Qt::white, shade)
                                   : mix(hex(0xe02020), Qt::black, -shade);
        p.fillRect(QRectF(x, std::round(r.top() + dy), 1, r.height()), c);
    }
    p.restore();
}

QImage trud() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x6ab0f0), hex(0xe8f4ff));
        sun(p, QPointF(64, 9), 5.5, hex(0xffe070), 12, 4, hex(0xfff0a0, 200));
        hill(p, 0, 128, 50, 2, 1.0, 0.0, 64, hex(0x8ad058), hex(0x4a9a30));
        // A red flag on a pole.
        QLinearGradient pole(5, 0, 8, 0);
        pole.setColorAt(0, hex(0xd8b070));
        pole.setColorAt(1, hex(0x7a5a2a));
        p.fillRect(QRectF(5, 4, 2.6, 60), pole);
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0xf0c030));
        p.drawEllipse(QPointF(6.3, 3.5), 2, 2);
        redFlag(p, QRect(8, 5, 40, 22), 2.5, 0.0);
        // An apple branch in blossom.
        Rng rng(43);
        QPainterPath br;
        // The branch starts at x = 130, outside the card, so its cut end does not show.
        br.moveTo(130, 2);
        br.cubicTo(118, 14, 102, 10, 84, 16);
        p.setPen(QPen(hex(0x6a4a2a), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(br);
        for (double t : steps(0.05, 1.0, 0.1)) {
            const QPointF pt = br.pointAtPercent(t);
            leaf(p, pt, 6, rng.range(100, 260), hex(0x5ab040), 0.45);
        }
        for (double t : steps(0.08, 1.0, 0.12)) {
            const QPointF pt = br.pointAtPercent(t);
            flower(p, pt + QPointF(rng.range(-3, 3), rng.range(-1, 4)), 4.4, 5, hex(0xfff0f4),
                   hex(0xf0c040), rng.range(0, 70));
        }
        for (int i = 0; i < 6; ++i) {
            // The tulips stand 20 units apart from x = 16 to 116, with alternating colours. The
            // small random shifts and tilts break up the row.
            tulip(p, QPointF(16 + i * 20 + rng.range(-2, 2), 45 + rng.range(-1, 1)), 9,
                  i % 2 ? hex(0xf0c020) : hex(0xe02040), rng.range(-10, 10));
        }
        label(p, QRectF(24, 28, 102, 18), "Мир! Труд! Май!", "DejaVu Serif", 13, hex(0xd01818),
              hex(0xffffff), 2.6);
    });
}

// Draws a carnation with its head at the given point and the stem hanging below. The lean turns it
// around the head, so a positive value swings the foot to the left.
void carnation(QPainter& p, QPointF head, double s, double lean) {
    p.save();
    p.translate(head);
    p.rotate(lean);
    p.setPen(QPen(hex(0x3a7a3a), 1.0 * s));
    p.drawLine(QPointF(0, 2 * s), QPointF(0, 22 * s));
    leaf(p, QPointF(0, 12 * s), 5 * s, 40, hex(0x4a8a4a), 0.25);
    leaf(p, QPointF(0, 16 * s), 5 * s, -40, hex(0x4a8a4a), 0.25);
    p.setPen(Qt::NoPen);
    p.setBrush(hex(0x3a7a3a));
    p.drawEllipse(QRectF(-1.3 * s, 0.5 * s, 2.6 * s, 3.5 * s));
    QPainterPath frill;
    const int n = 9;
    for (int i = 0; i <= n; ++i) {
        // The angle runs from 180 to 360 degrees, which is the upper half because y grows
        // downwards. The radius alternates between 3.2 s and 4.2 s to give the ragged edge, and
        // the factor 0.8 flattens it.
        const double a = kPi + kPi * i / n;
        const double r = (i % 2 ? 4.2 : 3.2) * s;
        const QPointF pt(std::cos(a) * r, std::sin(a) * r * 0.8 + 0.5 * s);
        if (i == 0) {
            frill.moveTo(pt);
        } else {
            frill.lineTo(pt);
        }
    }
    // Closes the petals with a curved underside, back at the first point. That point is (-3.2 s,
    // 0.5 s) because index 0 takes the smaller radius; if that radius changes, this end point must
    // change too.
    frill.quadTo(0, 2.5 * s, -3.2 * s, 0.5 * s);
    QRadialGradient g(QPointF(0, -1 * s), 4.5 * s);
    g.setColorAt(0, hex(0xff5050));
    g.setColorAt(1, hex(0xa00a14));
    p.setBrush(g);
    p.drawPath(frill);
    p.restore();
}

QImage pobeda() {
    return dayCard([](QPainter& p) {
        QLinearGradient bg(0, 0, 0, 64);
        bg.setColorAt(0, hex(0x121640));
        bg.setColorAt(0.7, hex(0x4a2a5a));
        bg.setColorAt(1, hex(0x8a3a3a));
        p.fillRect(kFrame, bg);
        burst(p, QPointF(64, 12), 10, hex(0xffffa0), hex(0xff4040), 18);
        burst(p, QPointF(104, 10), 8, hex(0xffffff), hex(0x60ff80), 16, 0.3);
        burst(p, QPointF(120, 28), 6, hex(0xffffff), hex(0xffd040), 12);
        burst(p, QPointF(82, 22), 5, hex(0xffffff), hex(0x80c0ff), 12);
        // The St George ribbon tied in a loop; the second tail crosses over the first.
        QPainterPath first;
        // The first path ends at (15, 12), where the second begins, and both run straight down
        // there, so the two pieces join smoothly. Moving that point means editing both paths.
        first.moveTo(8, 62);
        first.cubicTo(14, 44, 34, 22, 30, 12);
        first.cubicTo(27, 4, 15, 4, 15, 12);
        QPainterPath second;
        second.moveTo(15, 12);
        second.cubicTo(15, 22, 30, 44, 40, 62);
        stGeorgeRibbon(p, first, 7);
        stGeorgeRibbon(p, second, 7);
        // The leans gather the stems into a bunch: the heads are at x = 47, 54 and 42, but the
        // feet come out near 41.7, 44.5 and 43.7.
        carnation(p, QPointF(47, 40), 1.15, 12);
        carnation(p, QPointF(54, 35), 1.15, 22);
        carnation(p, QPointF(42, 45), 1.1, -4);
        label(p, QRectF(58, 28, 68, 24), "9 Мая", "DejaVu Serif", 20, hex(0xe02020), hex(0xffd860),
              2.6);
        label(p, QRectF(58, 50, 68, 12), "День Победы", "DejaVu Serif", 9.5, hex(0xffe070),
              hex(0x2a1020), 1.8);
    });
}

QImage deti() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x7ac8ff), hex(0xe4f6ff));
        // Rainbow.
        const QColor bands[] = {hex(0xff4040), hex(0xff9a30), hex(0xffe040),
                                hex(0x50c050), hex(0x40a0ff), hex(0x6a5ad0)};
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 6; ++i) {
            QColor c = bands[i];
            c.setAlpha(200);
            p.setPen(QPen(c, 2.2));
            // The radius shrinks by 2.2 per band, the same as the pen width, so the bands touch
            // without overlapping. Overlap would show, as the colours are partly transparent. The
            // radii go from 54 down to 43.
            const double r = 54 - i * 2.2;
            p.drawArc(QRectF(64 - r, 62 - r, 2 * r, 2 * r), 0, 180 * 16);
        }
        sun(p, QPointF(14, 12), 7, hex(0xffd840), 12, 4, hex(0xffe070));
        p.setPen(QPen(hex(0x8a5a00), 0.7));
        // A smile for the sun: the arc runs from 200 degrees counterclockwise to 340, which is the
        // lower part of the ellipse.
        p.drawArc(QRectF(10.5, 11, 7, 5), 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0x8a5a00));
        p.drawEllipse(QPointF(11.8, 10.5), 0.8, 0.8);
        p.drawEllipse(QPointF(16.2, 10.5), 0.8, 0.8);
        hill(p, 0, 128, 54, 2, 1.2, 0.0, 64, hex(0x8ad858), hex(0x4a9a30));
        Rng rng(47);
        for (int i = 0; i < 8; ++i) {
            flower(p, QPointF(rng.range(4, 124), rng.range(56, 62)), 1.8, 5,
                   i % 2 ? hex(0xffffff) : hex(0xff80a0), hex(0xf0c020));
        }
        people(p, {44, 56, 68, 80}, 60,
               {hex(0x40a0ff), hex(0xff5080), hex(0x50c050), hex(0xffb020)}, 1.25);
        // The strings end within one unit of each other, at x = 96 or 97 and y = 42, so the four
        // balloons form one bunch.
        balloon(p, QPointF(100, 14), 5, hex(0xff3030), QPointF(96, 42));
        balloon(p, QPointF(112, 18), 5, hex(0x3080ff), QPointF(97, 42));
        balloon(p, QPointF(104, 26), 4.5, hex(0xffd020), QPointF(96, 42));
        balloon(p, QPointF(118, 32), 4, hex(0x40c040), QPointF(97, 42));
        label(p, QRectF(28, 6, 62, 16), "1 июня", "DejaVu Serif", 13, hex(0xe03060), hex(0xffffff),
              2.6);
    });
}

// The Spasskaya tower of the Kremlin.
void spasskaya(QPainter& p, double cx, double baseY, double s) {
    p.save();
    const QColor brick = hex(0xb8322a);
    const QColor white = hex(0xf4efe6);
    // Paints one storey centred on cx. The units are mixed: w must already be multiplied by s,
    // while y0 and y1 are unscaled heights above the base. For baseY = 60 and s = 0.98, block(14 *
    // s, 0, 22, brick) is 13.72 wide and its top is at y = 38.44.
    auto block = [&](double w, double y0, double y1, const QColor& c) {
        QLinearGradient g(cx - w / 2, 0, cx + w / 2, 0);
        g.setColorAt(0, mix(c, Qt::white, 0.2));
        g.setColorAt(1, c.darker(130));
        p.fillRect(QRectF(cx - w / 2, baseY - y1 * s, w, (y1 - y0) * s), g);
    };
    block(14 * s, 0, 22, brick);
    block(11 * s, 22, 31, brick);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawEllipse(QPointF(cx, baseY - 26.5 * s), 3.2 * s, 3.2 * s);
    p.setPen(QPen(hex(0x2a2a2a), 0.5));
    // The long hand points up and the short one to the right, so the clock shows three.
    p.drawLine(QPointF(cx, baseY - 26.5 * s), QPointF(cx, baseY - 28.6 * s));
    p.drawLine(QPointF(cx, baseY - 26.5 * s), QPointF(cx + 1.5 * s, baseY - 26.5 * s));
    block(8 * s, 31, 37, white);
    block(5 * s, 37, 42, brick);
    QPainterPath tent;
    tent.moveTo(cx - 3.4 * s, baseY - 42 * s);
    // The tent stands on the last storey, which ends at 42, and peaks at 56. The star's centre is
    // at 58.5, so the heights of the storeys, the tent and the star have to be changed together.
    tent.lineTo(cx, baseY - 56 * s);
    tent.lineTo(cx + 3.4 * s, baseY - 42 * s);
    tent.closeSubpath();
    QLinearGradient tg(cx - 3.4 * s, 0, cx + 3.4 * s, 0);
    tg.setColorAt(0, hex(0x5aa07a));
    tg.setColorAt(1, hex(0x1e5a3a));
    p.fillPath(tent, tg);
    // Gate and white pinnacles.
    p.setBrush(hex(0x3a1a14));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(cx - 2.5 * s, baseY - 8 * s, 5 * s, 8 * s), 2 * s, 2 * s);
    for (int k : {-1, 1}) {
        p.setBrush(white);
        QPolygonF pin;
        // The pinnacles stand on the shoulders of the lowest storey, at its top height of 22, on
        // both sides of the narrower second storey.
        pin << QPointF(cx + k * 6.5 * s, baseY - 22 * s)
            << QPointF(cx + k * 5.5 * s, baseY - 26 * s)
            << QPointF(cx + k * 4.5 * s, baseY - 22 * s);
        p.drawPolygon(pin);
    }
    glow(p, QPointF(cx, baseY - 58.5 * s), 5 * s, hex(0xff6040, 160));
    redStar(p, QPointF(cx, baseY - 58.5 * s), 3.2 * s);
    p.restore();
}

// Leaves its pen and brush set on the painter, as nothing is saved here.
void kremlinWall(QPainter& p, double x0, double x1, double top, double bottom) {
    p.fillRect(QRectF(x0, top, x1 - x0, bottom - top), hex(0xa82a22));
    p.setPen(Qt::NoPen);
    p.setBrush(hex(0xa82a22));
    for (double x : steps(x0, x1, 4)) {
        QPolygonF m;  // swallowtail merlon
        // Each merlon is 2 units wide within a step of 4, so merlons and gaps are equal. The
        // middle point is 1 unit lower than the two horns and makes the notch.
        m << QPointF(x + 0.5, top) << QPointF(x + 0.5, top - 3) << QPointF(x + 1.5, top - 2)
          << QPointF(x + 2.5, top - 3) << QPointF(x + 2.5, top);
        p.drawPolygon(m);
    }
    p.fillRect(QRectF(x0, top + 1, x1 - x0, 0.6), hex(0x7a1a14));
}

QImage rossiya() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x5a9ae8), hex(0xe0eeff));
        cloud(p, QPointF(52, 12), 20, hex(0xffffff));
        QLinearGradient pole(48, 0, 51, 0);
        pole.setColorAt(0, hex(0xf0f0f8));
        pole.setColorAt(1, hex(0x8a8a9a));
        p.fillRect(QRectF(48, 14, 2.4, 42), pole);
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0xf0c030));
        p.drawEllipse(QPointF(49.2, 13.5), 1.8, 1.8);
        flagRus(p, QRect(51, 16, 72, 26), 2.5, 1.3, 0.5);
        // Painted after the pole, so the wall, which starts at y = 54, hides the foot of the pole
        // at 56. The tower then goes in front of the wall.
        kremlinWall(p, 0, 128, 54, 64);
        spasskaya(p, 24, 60, 0.98);
        label(p, QRectF(44, 46, 84, 18), "День России", "DejaVu Serif", 12, hex(0xffffff),
              hex(0x1a3a8a), 2.4);
    });
}

QImage flagDay() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x4a8ee0), hex(0xd8eaff));
        cloud(p, QPointF(100, 54), 30, hex(0xffffff));
        cloud(p, QPointF(30, 58), 26, hex(0xffffff));
        cloud(p, QPointF(112, 10), 16, hex(0xffffff, 220));
        QLinearGradient pole(7, 0, 11, 0);
        pole.setColorAt(0, hex(0xe8e8f0));
        pole.setColorAt(1, hex(0x8a8a9a));
        p.fillRect(QRectF(7.5, 4, 3, 60), pole);
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0xf0c030));
        p.drawEllipse(QPointF(9, 3.5), 2.5, 2.5);
        flagRus(p, QRect(11, 6, 104, 36), 3.5, 1.2, 0.3);
        label(p, QRectF(40, 46, 86, 16), "22 августа", "DejaVu Serif", 12, hex(0x1a3a8a),
              hex(0xffffff), 2.4);
    });
}

// The given point is the top of the bell's body, not of the whole drawing: the handle and bow
// reach 4 s above it, and the clapper hangs to 12.8 s below.
void bell(QPainter& p, QPointF top, double s) {
    p.save();
    p.translate(top);
    QPainterPath b;
    b.moveTo(-2 * s, 0);
    b.cubicTo(-3 * s, 2 * s, -3.5 * s, 8 * s, -6 * s, 11 * s);
    b.lineTo(6 * s, 11 * s);
    b.cubicTo(3.5 * s, 8 * s, 3 * s, 2 * s, 2 * s, 0);
    b.closeSubpath();
    QLinearGradient g(-6 * s, 0, 6 * s, 0);
    g.setColorAt(0, hex(0xa07010));
    g.setColorAt(0.35, hex(0xfff0a0));
    g.setColorAt(1, hex(0x8a5a08));
    p.setPen(QPen(hex(0x6a4a08), 0.5));
    p.setBrush(g);
    p.drawPath(b);
    p.setBrush(hex(0xc09020));
    p.drawEllipse(QPointF(0, 11.5 * s), 1.3 * s, 1.3 * s);
    p.drawRect(QRectF(-1 * s, -1.5 * s, 2 * s, 1.6 * s));
    // A red bow on the handle.
    p.setBrush(hex(0xe02030));
    p.setPen(Qt::NoPen);
    QPolygonF l, r;
    l << QPointF(0, -1.5 * s) << QPointF(-5 * s, -4 * s) << QPointF(-5 * s, 0.5 * s);
    r << QPointF(0, -1.5 * s) << QPointF(5 * s, -4 * s) << QPointF(5 * s, 0.5 * s);
    p.drawPolygon(l);
    p.drawPolygon(r);
    p.restore();
}

QImage znaniya() {
    return dayCard([](QPainter& p) {
        // A school blackboard in a wooden frame.
        QLinearGradient wood(0, 0, 0, 64);
        wood.setColorAt(0, hex(0xc08a4a));
        wood.setColorAt(1, hex(0x7a4a1e));
        p.fillRect(kFrame, wood);
        QLinearGradient board(0, 3, 0, 50);
        board.setColorAt(0, hex(0x2e6a4a));
        board.setColorAt(1, hex(0x1a4a32));
        p.fillRect(QRectF(4, 3, 120, 49), board);
        Rng rng(53);
        for (int i = 0; i < 14; ++i) {
            // Faint smears of wiped chalk. The strokes are almost transparent, and they build up
            // where they cross.
            p.setPen(QPen(QColor(255, 255, 255, 18), rng.range(2, 5)));
            const double y = rng.range(6, 48);
            // The start is drawn from 6 to 60 and the end from 64 to 122, so each smear runs left
            // to right and is at least 4 units long. Reusing y keeps it nearly level.
            p.drawLine(QPointF(rng.range(6, 60), y),
                       QPointF(rng.range(64, 122), y + rng.range(-2, 2)));
        }
        p.fillRect(QRectF(4, 52, 120, 3), hex(0x5a3414));
        p.fillRect(QRectF(20, 50.5, 8, 2), hex(0xffffff));
        p.fillRect(QRectF(32, 51, 5, 1.6), hex(0xffe070));
        label(p, QRectF(6, 6, 86, 20), "1 сентября", "DejaVu Serif", 15,
              QColor(250, 250, 240, 235));
        label(p, QRectF(6, 28, 86, 16), "День знаний", "DejaVu Sans", 10,
              QColor(255, 240, 160, 230), Qt::transparent, 0, QFont::Normal);
        p.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
        p.drawLine(QPointF(12, 45), QPointF(40, 45));
        text(p, QPointF(58, 45), "2 + 2 = 4", font("DejaVu Sans", 7), QColor(255, 255, 255, 200));
        // Books and the bell.
        const QColor covers[] = {hex(0xd03a2a), hex(0x2a5ab0), hex(0xe0a020)};
        for (int i = 0; i < 3; ++i) {
            // Each further book lies 5 units higher and 1.5 to the left. With a height of 4.6 that
            // leaves a thin gap between the books, and the top one starts at y = 44.
            const QRectF b(92 - i * 1.5, 54 - i * 5, 30, 4.6);
            p.setPen(Qt::NoPen);
            p.setBrush(covers[i]);
            p.drawRoundedRect(b, 1, 1);
            p.fillRect(QRectF(b.right() - 1.8, b.top() + 0.8, 1.2, b.height() - 1.6),
                       hex(0xf8f4e8));
        }
        // At this scale the clapper ends near y = 42.4, just above the top book at 44.
        bell(p, QPointF(106, 29), 1.05);
    });
}

QImage edinstvo() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x6aa8ec), hex(0xf0f6ff));
        glow(p, QPointF(64, 44), 50, hex(0xfff4d0, 200));
        hill(p, 0, 128, 52, 3, 0.6, 0.3, 64, hex(0x9ac870), hex(0x5a9a40));
        // A ribbon of the flag's colours over the hill.
        p.save();
        p.setPen(Qt::NoPen);
        for (int b = 0; b < 3; ++b) {
            QPainterPath band;
            // The lower edge of a band is its upper edge moved down by 2.4 and traced backwards.
            // The bands are also 2.4 apart, so they meet without gaps; a new thickness has to go
            // into this step and into every lower point.
            const double y = 26 + b * 2.4;
            band.moveTo(0, y + 8);
            band.cubicTo(40, y - 6, 88, y + 10, 128, y - 4);
            band.lineTo(128, y - 1.6);
            band.cubicTo(88, y + 12.4, 40, y - 3.6, 0, y + 10.4);
            band.closeSubpath();
            p.setBrush(b == 0 ? hex(0xffffff) : (b == 1 ? hex(0x1c4fb8) : hex(0xd52b1e)));
            p.drawPath(band);
        }
        p.restore();
        people(p, {14, 28, 42, 56, 70, 84, 98, 112}, 60,
               {hex(0xf4f4f8), hex(0x2a5ab8), hex(0xd8342a), hex(0x3a9a4a), hex(0xe8a020)}, 1.3);
        label(p, QRectF(2, 1, 124, 13), "День народного единства", "DejaVu Serif", 10,
              hex(0x1a2a7a), hex(0xffffff), 2.0);
        label(p, QRectF(34, 12, 60, 12), "4 ноября", "DejaVu Serif", 9, hex(0xc01818),
              hex(0xffffff), 1.8);
    });
}

// The box and the crossed ribbons follow the rectangle, but the ribbon width and the bow have
// fixed sizes. The bow rises 2.2 units above the rectangle. The pen and brush stay changed
// afterwards.
void gift(QPainter& p, const QRectF& r, const QColor& box, const QColor& ribbon) {
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, mix(box, Qt::white, 0.25));
    g.setColorAt(1, box.darker(130));
    p.fillRect(r, g);
    p.fillRect(QRectF(r.center().x() - 0.9, r.top(), 1.8, r.height()), ribbon);
    p.fillRect(QRectF(r.left(), r.center().y() - 0.9, r.width(), 1.8), ribbon);
    p.setPen(QPen(ribbon, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(r.center().x() - 3, r.top() - 2.2, 3, 2.2));
    p.drawEllipse(QRectF(r.center().x(), r.top() - 2.2, 3, 2.2));
}

QImage yolka() {
    return dayCard([](QPainter& p) {
        // A room at night: wall, window with snow, floor.
        QLinearGradient wall(0, 0, 0, 56);
        wall.setColorAt(0, hex(0x3a2a5a));
        wall.setColorAt(1, hex(0x6a4a6a));
        p.fillRect(kFrame, wall);
        Rng rng(59);
        QRectF win(72, 6, 24, 28);
        sky(p, win, hex(0x0a1440), hex(0x2a4a8a));
        snowfall(p, win, 14, rng, hex(0xffffff));
        // The frame and bars go over the snow, so flakes at the window's edge are covered by the
        // frame.
        p.setPen(QPen(hex(0xe8dcc8), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(win);
        p.drawLine(QPointF(84, 6), QPointF(84, 34));
        p.drawLine(QPointF(72, 18), QPointF(96, 18));
        p.fillRect(QRectF(0, 56, 128, 8), hex(0x7a4a2a));
        glow(p, QPointF(36, 36), 34, hex(0xffd080, 90));
        // The tree with baubles, lights and the star.
        fir(p, 36, 58, 44, 54, hex(0x1e7a3a), false);
        const QColor baubles[] = {hex(0xe02020), hex(0xf0c020), hex(0x2a6ae0), hex(0xe040c0),
                                  hex(0xf08020)};
        const QPointF spots[] = {{30, 22}, {41, 28}, {26, 34}, {36, 38}, {46, 42},
                                 {21, 47}, {32, 50}, {50, 50}, {38, 17}, {44, 35}};
        int i = 0;
        for (const QPointF& s : spots) {
            // Ten spots and five colours, so each colour appears twice.
            const QColor c = baubles[i++ % 5];
            QRadialGradient g(s - QPointF(0.6, 0.6), 2.4);
            g.setColorAt(0, mix(c, Qt::white, 0.7));
            g.setColorAt(1, c.darker(130));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(s, 1.9, 1.9);
        }
        for (int k = 0; k < 18; ++k) {
            // Dividing by 17.0 keeps this in floating point and makes t run from 0 to exactly 1
            // over the 18 lights. The swing grows from 6 to at most 22 units as the string goes
            // down: the first light is at (36, 14), the last near (45, 54).
            const double t = k / 17.0;
            const QPointF pt(36 + (t * 2 - 1) * (6 + t * 16) * std::sin(t * 9), 14 + t * 40);
            // Only the brush is set here. The lights have no outline because the bauble loop left
            // the painter without a pen.
            p.setBrush(k % 2 ? hex(0xffffa0) : hex(0xffd0ff));
            p.drawEllipse(pt, 0.7, 0.7);
        }
        glow(p, QPointF(36, 5), 7, hex(0xfff0a0, 200));
        star(p, QPointF(36, 5.5), 4.5, 1.9, 5, hex(0xffd030), hex(0xa07000));
        gift(p, QRectF(48, 50, 10, 8), hex(0xd02a2a), hex(0xf0d040));
        gift(p, QRectF(14, 51, 9, 7), hex(0x2a6ad0), hex(0xffffff));
        gift(p, QRectF(58, 53, 7, 5), hex(0x3aa04a), hex(0xe02020));
        // A wall clock at five to midnight.
        const QPointF c(112, 40);
        p.setPen(QPen(hex(0xc8962a), 2));
        p.setBrush(hex(0xfffaf0));
        p.drawEllipse(c, 10, 10);
        p.setPen(QPen(hex(0x303030), 0.8));
        for (int h = 0; h < 12; ++h) {
            const double a = h * kPi / 6;
            // Using (sin, -cos) measures the angle clockwise from twelve, as on a clock face. The
            // hands below use the same form.
            p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * 8.0,
                       c + QPointF(std::sin(a), -std::cos(a)) * 9.0);
        }
        p.setPen(QPen(hex(0x202020), 1.5, Qt::SolidLine, Qt::RoundCap));
        // Five minutes before twelve, the hour hand is 5 * 0.5 = 2.5 degrees short of the top and
        // the minute hand 5 * 6 = 30 degrees short.
        const double hourA = -2.5 * kPi / 180;
        p.drawLine(c, c + QPointF(std::sin(hourA), -std::cos(hourA)) * 5.2);
        p.setPen(QPen(hex(0x202020), 1.0, Qt::SolidLine, Qt::RoundCap));
        const double minA = -30 * kPi / 180;
        p.drawLine(c, c + QPointF(std::sin(minA), -std::cos(minA)) * 7.8);
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0xc02020));
        p.drawEllipse(c, 1, 1);
    });
}

}  // namespace

// Returns a freshly painted card on each call; the table, built once on the first call, holds
// functions and not images. Its keys are the outside names and can differ from the function names,
// as "flag" does for flagDay().
QImage dayCivil(const QString& name) {
    static const std::map<QString, QImage (*)()> days = {
        {"novgod", &novgod},      {"zashchitnik", &zashchitnik},
        {"8marta", &vosmoeMarta}, {"kosmonavtika", &kosmonavtika},
        {"trud", &trud},          {"pobeda", &pobeda},
        {"deti", &deti},          {"rossiya", &rossiya},
        {"flag", &flagDay},       {"znaniya", &znaniya},
        {"edinstvo", &edinstvo},  {"yolka", &yolka},
    };
    const auto it = days.find(name);
    // An unknown name gives a null QImage, which the caller can test with isNull(). Looking up
    // with find() also avoids adding an empty entry.
    return it == days.end() ? QImage() : it->second();
}

}  // namespace imagegen
