// Pictures of the day for the feasts of the church.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <map>

#include "kit.h"
#include "pictures.h"

namespace imagegen {
namespace {

// Paints a set of small feast-day pictures on a 128 by 64 canvas and hands one out by its string
// key. A lookup table at the end maps the key to a painter function, which gives dayCard a lambda
// that does the drawing and returns the finished image. Inside a lambda, order is depth: sky and
// light first, then land and buildings, then foreground and lettering, so moving a call changes
// what hides what. Scattered details draw from a local random generator with a fixed seed, shared
// by everything after it, so adding or removing one draw shifts the later ones too.
const QRectF kFrame(0, 0, 128, 64);

// Serves the text() calls, which take a ready font. The label() calls pass the family name, a size
// and a box instead.
QFont serif(double px) { return font("DejaVu Serif", px, QFont::Bold); }

// A willow twig along a quadratic curve with silver catkins on both sides.
void willowTwig(QPainter& p, QPointF a, QPointF c, QPointF b, Rng& rng, double width = 1.1) {
    // The twig runs from a to b and bends towards c without passing through it, because c is the
    // control point of the quadratic curve. Catkins are then placed by walking along this same
    // path, so they follow any change in its shape.
    QPainterPath twig;
    twig.moveTo(a);
    twig.quadTo(c, b);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(hex(0x6a2e22), width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(twig);
    // The first side is random, so twigs in one bundle do not all start alike; after that the side
    // flips with each catkin.
    int side = rng.below(2) ? 1 : -1;
    // The values are fractions of the path length, which Qt requires to lie between 0 and 1.
    // Starting at 0.22 leaves the lower part of the twig bare.
    for (double t : randomSteps(0.22, 0.99, 0.1, 0.15, rng)) {
        const QPointF pt = twig.pointAtPercent(t);
        const double angle = twig.angleAtPercent(t);  // degrees, counter-clockwise
        const double lean = angle + side * 35;
        p.save();
        p.translate(pt);
        // Qt measures path angles counter-clockwise but QPainter::rotate turns clockwise on
        // screen, hence the minus sign. For a twig going straight up the angle is 90; with side 1
        // the lean is 125, and rotate(-125) points the local x axis up and to the left, 35 degrees
        // off the twig.
        p.rotate(-lean);
        // Bud scale, then the catkin standing away from the twig.
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0x8a3a24));
        p.drawEllipse(QRectF(0.2, -0.9, 1.6, 1.8));
        // Coordinates are now local to the catkin, whose ellipse spans x 1.2 to 5.4 and y -1.5 to
        // 1.5. The bright centre sits slightly above the middle so that one side looks lit.
        QRadialGradient g(QPointF(3.2, -0.6), 3.0);
        g.setColorAt(0, hex(0xffffff));
        g.setColorAt(0.7, hex(0xdcdad4));
        g.setColorAt(1, hex(0x9a968e));
        p.setBrush(g);
        p.drawEllipse(QRectF(1.2, -1.5, 4.2, 3.0));
        // Drops the translation and rotation together with the pen and brush. Without it each
        // catkin would be placed relative to the one before instead of on the twig.
        p.restore();
        side = -side;
    }
}

// A hanging birch branch: a thin twig with small leaves on both sides.
void birchSpray(QPainter& p, QPointF a, QPointF c, QPointF b, Rng& rng) {
    // Built like the willow twig, with the leaves drawn by leaf() and no transform of its own. The
    // painter's pen and brush are not restored for the caller.
    QPainterPath twig;
    twig.moveTo(a);
    twig.quadTo(c, b);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(hex(0x5a4a3a), 0.7));
    p.drawPath(twig);
    const QColor greens[] = {hex(0x6cc040), hex(0x4a9a2a), hex(0x8ad050), hex(0x3a8a2a)};
    int side = 1;
    for (double t : randomSteps(0.08, 1.0, 0.07, 0.11, rng)) {
        const QPointF pt = twig.pointAtPercent(t);
        // Turns Qt's path angle into the angle handed to leaf(), then swings it 50 degrees to one
        // side. For a twig hanging straight down the path angle is 270, so the base value is -180
        // and the leaves get -130 or -230 in turn.
        const double angle = -twig.angleAtPercent(t) + 90 + side * 50;
        leaf(p, pt, rng.range(3.2, 4.8), angle, greens[rng.below(4)], 0.62);
        side = -side;
    }
    // The closing leaf sits exactly on the end point and uses the same base angle without the side
    // swing, so it continues the line of the twig.
    leaf(p, b, 4.5, -twig.angleAtPercent(1.0) + 90, greens[0], 0.62);
}

// Blades are rooted on the line y0 and grow towards smaller y. Each is between half and the full
// height h, with its tip shifted sideways by up to 1.5; with h of 5 the blades are 2.5 to 5 units
// tall. The pen changes for each blade, so the state is saved and restored around the loop.
void grass(QPainter& p, double y0, double x0, double x1, Rng& rng, const QColor& c, double h) {
    p.save();
    for (double x : randomSteps(x0, x1, 1.2, 2.4, rng)) {
        const double len = h * rng.range(0.5, 1.0);
        p.setPen(QPen(mix(c, Qt::black, rng.range(0, 0.3)), 0.8));
        p.drawLine(QPointF(x, y0), QPointF(x + rng.range(-1.5, 1.5), y0 - len));
    }
    p.restore();
}

// The cake is built around the axis x = 30, with the eggs and the greeting to its right. It is
// layered from the crust outwards: the paper hides the crust's lower edge and the icing hides its
// upper one.
QImage pasha() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0xfff7d8), hex(0xe6f3c8));
        rays(p, QPointF(30, 24), 6, 60, 18, 7, 0, hex(0xffe89a, 200));
        hill(p, 0, 128, 55, 2, 1.2, 0.5, 64, hex(0x7cc050), hex(0x3f8a30));
        // One generator feeds first the sprinkles and then the grass, so changing the number of
        // sprinkles also changes the blades.
        Rng rng(7);
        // Kulich: pleated paper, crust, icing with drips.
        const double cx = 30;
        // The gradient runs across the full width of the crust, 17 to 43, and is lightest at 0.35,
        // about x = 26. Light left of the middle and dark edges make a flat rectangle look like a
        // cylinder.
        QLinearGradient crust(cx - 13, 0, cx + 13, 0);
        crust.setColorAt(0, hex(0xc77a2c));
        crust.setColorAt(0.35, hex(0xe8a850));
        crust.setColorAt(1, hex(0x8a4a18));
        p.setPen(Qt::NoPen);
        p.setBrush(crust);
        p.drawRect(QRectF(cx - 13, 28, 26, 20));
        QLinearGradient paper(cx - 14, 0, cx + 14, 0);
        paper.setColorAt(0, hex(0xf0f0f8));
        paper.setColorAt(1, hex(0xb8c0d8));
        p.setBrush(paper);
        QPainterPath wrap;
        // The paper is a trapezoid, 28 units wide at the top and 26 at the bottom. It starts at y
        // = 44 while the crust reaches 48, so the two overlap and leave no gap.
        wrap.moveTo(cx - 14, 44);
        wrap.lineTo(cx + 14, 44);
        wrap.lineTo(cx + 13, 59);
        wrap.lineTo(cx - 13, 59);
        wrap.closeSubpath();
        p.drawPath(wrap);
        p.setPen(QPen(hex(0x9aa4c4), 0.6));
        for (double x : steps(cx - 12, cx + 13, 2.6)) p.drawLine(QPointF(x, 45), QPointF(x, 58.5));
        p.setPen(QPen(hex(0xd04040), 1.0));
        p.drawLine(QPointF(cx - 14, 44.5), QPointF(cx + 14, 44.5));
        QPainterPath icing;
        // The outline goes over the dome from left to right, then comes back along the lower edge
        // from right to left, adding the drips on the way.
        icing.moveTo(cx - 13.5, 31);
        icing.cubicTo(cx - 14, 17, cx + 14, 17, cx + 13.5, 31);
        // Each pair holds an offset from the cake's axis and the y of the drip's lowest point.
        // They must stay ordered from right to left, because the outline is travelling that way;
        // out of order, it would cross itself.
        const double drips[][2] = {{11, 35}, {7, 33}, {2, 36.5}, {-3, 33}, {-8, 35.5}, {-12, 33}};
        for (const auto& d : drips) {
            // A drip is 3.2 units wide. For {2, 36.5} the outline goes to x = 33.6 at y = 31.5,
            // curves down to 32 at 36.5 and returns to 30.4 at 31.5, ready for the next drip to
            // the left.
            icing.lineTo(cx + d[0] + 1.6, 31.5);
            icing.quadTo(cx + d[0] + 1.6, d[1], cx + d[0], d[1]);
            icing.quadTo(cx + d[0] - 1.6, d[1], cx + d[0] - 1.6, 31.5);
        }
        icing.lineTo(cx - 13.5, 31);
        QLinearGradient ig(0, 20, 0, 36);
        ig.setColorAt(0, hex(0xffffff));
        ig.setColorAt(1, hex(0xe4e6f0));
        p.setPen(Qt::NoPen);
        p.setBrush(ig);
        p.drawPath(icing);
        const QColor bits[] = {hex(0xe03040), hex(0x30a0e0), hex(0xf0c020), hex(0x40b040)};
        // Sixteen sprinkles over four colours taken in turn give four of each; only their
        // positions are random.
        for (int i = 0; i < 16; ++i) {
            const double x = cx + rng.range(-10, 10);
            const double y = rng.range(23, 30);
            p.setBrush(bits[i % 4]);
            p.drawRect(QRectF(x, y, 1.2, 1.2));
        }
        // Placed at y = 39.5, between the longest drip, which ends at 36.5, and the top of the
        // paper at 44.
        text(p, QPointF(cx, 39.5), "ХВ", serif(8), hex(0xb01818));
        // Painted eggs on the grass.
        egg(p, QPointF(66, 50), 12, 16, hex(0xd42020), 1, -12);
        egg(p, QPointF(103, 51), 12, 15, hex(0x2050c0), 3, 10);
        egg(p, QPointF(84, 53), 13, 16, hex(0xe0a010), 2, 0);
        egg(p, QPointF(120, 54), 10, 13, hex(0x2a9a40), 4, 14);
        // Drawn after the eggs so that blades can stand in front of them. It starts at x = 52,
        // clear of the cake, whose paper ends at 44.
        grass(p, 62, 52, 128, rng, hex(0x3f8a30), 5);
        text(p, QPointF(92, 11), "Христос", serif(12), hex(0xc01818), hex(0xfff4c0), 2.5);
        text(p, QPointF(92, 26), "воскресе!", serif(12), hex(0xc01818), hex(0xfff4c0), 2.5);
    });
}

// The twigs are painted before the jug, so the jug's body hides the point where they all meet.
QImage verba() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0xcfe4fa), hex(0xf6f1e2));
        glow(p, QPointF(108, 12), 30, hex(0xfff6c0, 230));
        // A far church on the horizon.
        hill(p, 0, 128, 56, 1.5, 1, 0, 64, hex(0xb8d4a0), hex(0x98b880));
        ChurchStyle far;
        // Only the fields set here differ from the ChurchStyle defaults. The other painters use
        // the struct in the same way and set just what their scene needs.
        far.wall = hex(0xe8e8f0);
        far.dome = hex(0x6a8ac8);
        far.roof = hex(0x8aa0b8);
        church(p, 104, 56, 0.5, far);
        Rng rng(11);
        // A clay jug with a bundle of twigs.
        const QPointF mouth(48, 40);
        willowTwig(p, mouth, QPointF(30, 24), QPointF(8, 8), rng);
        willowTwig(p, mouth, QPointF(38, 18), QPointF(28, 2), rng);
        willowTwig(p, mouth, QPointF(48, 16), QPointF(50, 1), rng, 1.2);
        willowTwig(p, mouth, QPointF(58, 18), QPointF(72, 4), rng);
        willowTwig(p, mouth, QPointF(66, 26), QPointF(90, 14), rng);
        willowTwig(p, mouth, QPointF(30, 34), QPointF(14, 30), rng, 0.9);
        willowTwig(p, mouth, QPointF(66, 34), QPointF(82, 34), rng, 0.9);
        QPainterPath jug;
        // The outline is symmetrical about x = 48: a point at x has its partner at 96 - x, such as
        // 55 and 41 at the rim or 61 and 35 at the belly. Change points in pairs to keep the jug
        // straight.
        jug.moveTo(41, 39);
        jug.lineTo(55, 39);
        jug.cubicTo(54, 44, 63, 48, 61, 56);
        jug.cubicTo(60, 61, 57, 62, 48, 62);
        jug.cubicTo(39, 62, 36, 61, 35, 56);
        jug.cubicTo(33, 48, 42, 44, 41, 39);
        QLinearGradient jg(34, 0, 62, 0);
        jg.setColorAt(0, hex(0xc8743a));
        jg.setColorAt(0.35, hex(0xf0a060));
        jg.setColorAt(1, hex(0x8a4220));
        p.setPen(QPen(hex(0x6a3018), 0.7));
        p.setBrush(jg);
        p.drawPath(jug);
        p.setPen(QPen(hex(0xf8e8c0), 1.0));
        // The stripes are plain lines whose ends are fitted by hand to the belly: 37 to 59 here
        // and 36.5 to 59.5 lower down, where the jug is wider. They must be adjusted if the
        // outline changes.
        p.drawLine(QPointF(37, 52), QPointF(59, 52));
        p.setPen(QPen(hex(0x3a70c0), 1.0));
        p.drawLine(QPointF(36.5, 54.5), QPointF(59.5, 54.5));
        p.setPen(QPen(hex(0x8a4220), 1.4));
        p.drawLine(QPointF(40.5, 39.3), QPointF(55.5, 39.3));
        text(p, QPointF(98, 30), "Верба", serif(12), hex(0x6a2e22), hex(0xfffaf0), 2.4);
    });
}

// The light comes from just above the top edge, at y = -2 and -4, so its centre is out of view.
// Three clouds go behind the church, and two more are painted after it at the sides for depth.
QImage spas() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x6a9ee8), hex(0xdcebff));
        glow(p, QPointF(64, -2), 42, hex(0xfff8d0, 255));
        rays(p, QPointF(64, -4), 8, 80, 24, 5, 0, hex(0xfff2b0, 170));
        cloud(p, QPointF(20, 32), 34, hex(0xffffff));
        cloud(p, QPointF(108, 28), 36, hex(0xffffff));
        cloud(p, QPointF(64, 16), 22, hex(0xfffdf0));
        hill(p, 0, 128, 54, 3, 0.8, 0.4, 64, hex(0x8ccc60), hex(0x4a9a3a));
        ChurchStyle st;
        st.dome = hex(0xf0c030);
        st.roof = hex(0x3a7a6a);
        st.belfry = true;
        church(p, 70, 58, 0.95, st);
        cloud(p, QPointF(8, 48), 20, hex(0xffffff, 230));
        cloud(p, QPointF(122, 46), 18, hex(0xffffff, 230));
    });
}

// Birches and hanging sprays frame both sides and leave the middle free for the church and the
// title. One generator serves the trees, sprays, grass and flowers in that order.
QImage troitsa() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0xa8dcf8), hex(0xe8f8d8));
        hill(p, 0, 128, 50, 2.5, 1.0, 2.0, 64, hex(0x8ad858), hex(0x3e9a30));
        Rng rng(21);
        ChurchStyle st;
        st.dome = hex(0x4ab84a);
        st.roof = hex(0x3a8a3a);
        st.wall = hex(0xfafaf2);
        church(p, 64, 54, 0.85, st);
        // Birches framing the scene.
        birch(p, 10, 64, 66, 5, rng);
        birch(p, 120, 64, 66, 4.5, rng);
        birch(p, 108, 64, 56, 3, rng);
        // Drooping sprays hanging from the crowns above the frame.
        for (int i = 0; i < 7; ++i) {
            const double x = 4 + i * 4.5;
            const double len = 30 - i * 3.2 + rng.range(-2, 2);
            // Starting at y = -1 puts the attachment point outside the picture, so the sprays seem
            // to hang from something higher up.
            birchSpray(p, QPointF(x, -1), QPointF(x + 4, len * 0.4), QPointF(x + 2, len), rng);
            const double xr = 124 - i * 4.5;
            const double lr = 30 - i * 3.2 + rng.range(-2, 2);
            birchSpray(p, QPointF(xr, -1), QPointF(xr - 4, lr * 0.4), QPointF(xr - 2, lr), rng);
        }
        grass(p, 64, 0, 128, rng, hex(0x3a8a2a), 6);
        for (int i = 0; i < 7; ++i) {
            flower(p, QPointF(rng.range(18, 110), rng.range(57, 62)), 1.8, 5, hex(0xffffff),
                   hex(0xf0c020));
        }
        text(p, QPointF(64, 8), "Троица", serif(11), hex(0x1e6a1e), hex(0xf4fff0), 2.4);
    });
}

// A night scene in which small stars are scattered first over the upper 40 units and the snowy
// hills and church then cover whatever falls behind them.
QImage rozhdestvo() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x0a1240), hex(0x34508e));
        Rng rng(3);
        for (int i = 0; i < 40; ++i) {
            const QPointF s(rng.range(0, 128), rng.range(0, 40));
            p.setPen(Qt::NoPen);
            // The opacity varies from star to star. It starts at 90 and cannot exceed 250, which
            // stays inside the 0 to 255 range that QColor accepts.
            p.setBrush(QColor(255, 255, 230, 90 + rng.below(160)));
            p.drawEllipse(s, 0.5, 0.5);
        }
        // The star of Bethlehem.
        const QPointF c(100, 13);
        // The big star is stacked on one centre: the soft glow, the rays, a large star and a
        // smaller white one on top, then a beam falling 28 units to y = 41.
        glow(p, c, 20, hex(0xfff0a0, 150));
        rays(p, c, 1, 34, 8, 4, -90, hex(0xfff4c0, 200));
        star(p, c, 8, 2.0, 8, hex(0xfff8d0));
        star(p, c, 4, 1.5, 4, hex(0xffffff));
        p.setPen(QPen(QColor(255, 250, 220, 200), 1.0));
        p.drawLine(c, c + QPointF(0, 28));
        hill(p, 0, 128, 50, 4, 0.7, 0.8, 64, hex(0xf4f8ff), hex(0xb8c8e8));
        hill(p, 0, 128, 57, 2, 1.3, 2.0, 64, hex(0xffffff), hex(0xd0dcf0));
        ChurchStyle st;
        st.snow = true;
        st.wall = hex(0xe8e4f0);
        st.dome = hex(0xe8b830);
        church(p, 60, 54, 0.8, st);
        fir(p, 22, 58, 14, 24, hex(0x1e5a3a), true);
        fir(p, 32, 56, 10, 17, hex(0x1e5a3a), true);
        fir(p, 120, 60, 12, 22, hex(0x1e5a3a), true);
        // The title is split over two boxes of height 12 that touch at y = 15. Moving one line
        // means moving the other by the same amount.
        label(p, QRectF(3, 3, 54, 12), "Рождество", "DejaVu Serif", 9.5, hex(0xffe070),
              hex(0x0a1240), 2);
        label(p, QRectF(3, 15, 54, 12), "Христово", "DejaVu Serif", 9.5, hex(0xffe070),
              hex(0x0a1240), 2);
    });
}

// The upright cross and the cross-shaped hole share the vertical axis x = 84. For example, 66 + 36
// / 2, 80 + 8 / 2 and 81.5 + 5 / 2 all give 84, so a shift must be applied to both shapes and to
// the glow.
QImage kreshchenie() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x6aa8e8), hex(0xe8f4ff));
        glow(p, QPointF(112, 9), 20, hex(0xffffff, 230));
        sun(p, QPointF(112, 9), 5, hex(0xfff0b0));
        hill(p, 0, 128, 38, 2, 0.6, 0.0, 64, hex(0xd8e6f4), hex(0xa8c0dc));
        ChurchStyle st;
        st.snow = true;
        st.dome = hex(0x3a6ac8);
        st.wall = hex(0xf2f2f8);
        st.stars = true;
        church(p, 30, 40, 0.55, st);
        fir(p, 8, 40, 7, 12, hex(0x2a5a4a), true);
        fir(p, 50, 40, 6, 10, hex(0x2a5a4a), true);
        // River ice and the hole cut in the shape of a cross.
        QLinearGradient ice(0, 40, 0, 64);
        ice.setColorAt(0, hex(0xeef6fe));
        ice.setColorAt(1, hex(0xc4dcf2));
        p.fillRect(QRectF(0, 41, 128, 23), ice);
        QPainterPath hole;
        // The two bars overlap between x 80 and 88. Under Qt's default odd-even rule that overlap
        // would count as outside and stay unfilled; the winding rule keeps it filled.
        hole.setFillRule(Qt::WindingFill);
        hole.addRoundedRect(QRectF(66, 50, 36, 5.5), 1.5, 1.5);
        hole.addRoundedRect(QRectF(80, 46, 8, 16), 1.5, 1.5);
        // Merges the bars into one outline, so the pen traces only the outer edge and not the
        // borders inside the crossing.
        hole = hole.simplified();
        QLinearGradient water(0, 46, 0, 62);
        water.setColorAt(0, hex(0x3a84d0));
        water.setColorAt(1, hex(0x124a90));
        p.setPen(QPen(hex(0xa8cdee), 1.4));
        p.setBrush(water);
        p.drawPath(hole);
        p.setPen(QPen(QColor(230, 245, 255, 190), 0.7));
        // Three short glints on the water. Their ends are chosen to lie inside the hole: two in
        // the crossbar and one in the lower arm.
        p.drawLine(QPointF(69, 52.5), QPointF(76, 52.5));
        p.drawLine(QPointF(91, 52), QPointF(98, 52));
        p.drawLine(QPointF(82.5, 58), QPointF(85.5, 58));
        // The ice cross standing behind the hole.
        QLinearGradient crossIce(74, 0, 94, 0);
        crossIce.setColorAt(0, hex(0xffffff));
        crossIce.setColorAt(1, hex(0x9ac8f0));
        QPainterPath iceCross;
        iceCross.setFillRule(Qt::WindingFill);
        // The upright ends at y = 45, one unit above the top of the hole, so the cross appears to
        // stand just behind it.
        iceCross.addRect(QRectF(81.5, 6, 5, 39));
        iceCross.addRect(QRectF(71, 16, 26, 4.5));
        iceCross.addRect(QRectF(76.5, 9.5, 15, 3));
        QPolygonF foot;
        // The slanted bar falls 4 units from left to right. Its corners run clockwise from the top
        // left, the same direction addRect uses; listed the other way round, the windings would
        // cancel where it crosses the upright and leave a gap there.
        foot << QPointF(75, 30) << QPointF(93, 34) << QPointF(93, 37) << QPointF(75, 33);
        iceCross.addPolygon(foot);
        iceCross = iceCross.simplified();
        // Comes before the cross is filled, so the halo lies behind the ice and does not wash it
        // out.
        glow(p, QPointF(84, 22), 22, hex(0xffffff, 200));
        p.setPen(QPen(hex(0x3a78b8), 0.9));
        p.setBrush(crossIce);
        p.drawPath(iceCross);
        Rng rng(5);
        for (int i = 0; i < 6; ++i) {
            sparkle(p, QPointF(rng.range(66, 102), rng.range(8, 40)), rng.range(1.2, 2.4),
                    hex(0xffffff));
        }
        label(p, QRectF(1, 3, 60, 14), "Крещение", "DejaVu Serif", 11, hex(0x1a4a90), hex(0xf4faff),
              2.2);
    });
}

// A dark interior lit from the centre. The corners are at most about 74 units from the gradient's
// centre, so with a radius of 80 they come close to the darkest colour.
QImage sretenie() {
    return dayCard([](QPainter& p) {
        QRadialGradient bg(QPointF(64, 26), 80);
        bg.setColorAt(0, hex(0x8a4a1a));
        bg.setColorAt(0.6, hex(0x4a2010));
        bg.setColorAt(1, hex(0x1e0c06));
        p.fillRect(kFrame, bg);
        glow(p, QPointF(64, 22), 40, hex(0xffc060, 90));
        // A brass candle stand and three candles.
        QLinearGradient brass(0, 44, 0, 52);
        brass.setColorAt(0, hex(0xfff0a0));
        brass.setColorAt(0.5, hex(0xd0a030));
        brass.setColorAt(1, hex(0x7a5010));
        p.setPen(Qt::NoPen);
        p.setBrush(brass);
        // The bar covers y 46 to 50 and its short foot 50 to 54, both centred on x = 64. They
        // share one brush, so the metal shading continues from one into the other.
        p.drawRoundedRect(QRectF(30, 46, 68, 4), 2, 2);
        p.drawRect(QRectF(61, 50, 6, 4));
        // The five candles all stand on y = 46, the top of the bar. Apart from the middle one they
        // form pairs around x = 64, at 44 and 84 and at 34 and 94, and they get lower towards the
        // ends.
        candle(p, 44, 46, 5, 18, hex(0xf0e0b0));
        candle(p, 64, 46, 6, 26, hex(0xf4e8c0));
        candle(p, 84, 46, 5, 18, hex(0xf0e0b0));
        candle(p, 34, 46, 3.5, 12, hex(0xe8d49a));
        candle(p, 94, 46, 3.5, 12, hex(0xe8d49a));
        label(p, QRectF(3, 53, 122, 11), "Сретение Господне", "DejaVu Serif", 9.5, hex(0xffd870),
              hex(0x1e0c06), 1.5);
    });
}

// A white dove flying to the left with an olive twig in its beak.
void dove(QPainter& p) {
    // Uses fixed canvas coordinates, so a caller who wants the bird elsewhere has to translate the
    // painter first. The parts go from far to near: far wing, tail, body, near wing, then the
    // details. The pen and brush are restored at the end.
    p.save();
    const QPen edge(hex(0x7a8298), 0.6);
    QPainterPath farWing;
    farWing.moveTo(55, 19);
    farWing.cubicTo(58, 12, 64, 5, 72, 2);
    farWing.cubicTo(72, 8, 70, 14, 66, 19);
    farWing.closeSubpath();
    p.setPen(edge);
    p.setBrush(hex(0xc8cedc));
    p.drawPath(farWing);
    QPainterPath tail;
    tail.moveTo(66, 23);
    tail.lineTo(78, 20);
    tail.quadTo(80, 25, 78, 30);
    tail.lineTo(66, 27);
    tail.closeSubpath();
    p.setBrush(hex(0xe4e8f0));
    p.drawPath(tail);
    p.setPen(QPen(hex(0xa8b0c0), 0.5));
    p.drawLine(QPointF(69, 25), QPointF(78, 23));
    p.drawLine(QPointF(69, 25.5), QPointF(78.5, 27));
    QPainterPath body;
    body.moveTo(42, 15);
    body.cubicTo(44, 11, 49, 11, 51, 15);
    body.cubicTo(57, 17, 63, 20, 68, 24);
    body.cubicTo(62, 29, 52, 30, 46, 25);
    body.cubicTo(43, 23, 41, 19, 42, 15);
    QLinearGradient bg(0, 12, 0, 30);
    bg.setColorAt(0, hex(0xffffff));
    bg.setColorAt(1, hex(0xd8dde8));
    // The tail feathers changed the pen, so the outline pen is set again here. It stays in force
    // for the near wing as well.
    p.setPen(edge);
    p.setBrush(bg);
    p.drawPath(body);
    QPainterPath nearWing;
    // One curve rises to the wing tip at (60, 1), and three short curves come back down with
    // notches between them, which read as feather ends. The two lines drawn later run towards
    // those notches.
    nearWing.moveTo(50, 20);
    nearWing.cubicTo(50, 12, 54, 5, 60, 1);
    nearWing.cubicTo(62, 4, 63, 6, 62.5, 8);
    nearWing.cubicTo(64.5, 9, 65, 11, 64, 13);
    nearWing.cubicTo(65.5, 14, 65.5, 16, 64, 18);
    nearWing.cubicTo(61, 21, 55, 23, 50, 20);
    QLinearGradient wg(50, 0, 65, 0);
    wg.setColorAt(0, hex(0xffffff));
    wg.setColorAt(1, hex(0xe0e4ee));
    p.setBrush(wg);
    p.drawPath(nearWing);
    p.setPen(QPen(hex(0xb0b8c8), 0.5));
    p.drawLine(QPointF(54, 18), QPointF(62.5, 8.5));
    p.drawLine(QPointF(56, 19.5), QPointF(64, 13.5));
    // Beak, eye and the olive twig.
    p.setPen(Qt::NoPen);
    p.setBrush(hex(0xf0a030));
    QPolygonF beak;
    beak << QPointF(42.3, 15.4) << QPointF(38.8, 17.2) << QPointF(42.6, 17.8);
    p.drawPolygon(beak);
    p.setBrush(hex(0x202030));
    p.drawEllipse(QPointF(45, 14.8), 0.9, 0.9);
    p.setPen(QPen(hex(0x6a5a2a), 0.7));
    // The twig starts inside the beak and ends at (33, 24). The three leaves are set by hand at
    // points on this line, so they need moving along with it.
    p.drawLine(QPointF(40, 17.5), QPointF(33, 24));
    leaf(p, QPointF(38, 19.3), 4.5, -120, hex(0x6a9a3a), 0.4);
    leaf(p, QPointF(36, 21.2), 4.5, -30, hex(0x5a8a30), 0.4);
    leaf(p, QPointF(34, 23.2), 4.5, -150, hex(0x6a9a3a), 0.4);
    p.restore();
}

// Lilies stand on the right, the dove flies on the left and the title sits below it. The clouds
// come early, so the flowers and lettering lie over them.
QImage blagoveshchenie() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x5a96e0), hex(0xe4f0ff));
        glow(p, QPointF(20, 6), 34, hex(0xfffbe0, 240));
        rays(p, QPointF(20, 6), 4, 70, 16, 5, 10, hex(0xfff6c8, 140));
        cloud(p, QPointF(90, 54), 40, hex(0xffffff));
        cloud(p, QPointF(30, 58), 34, hex(0xffffff));
        // White lilies on the right.
        auto lily = [&p](QPointF at, double s, double lean) {
            p.save();
            p.translate(at);
            p.rotate(lean);
            for (int k : {-1, 0, 1}) {
                p.save();
                // Each petal turns inside its own save and restore, giving -32, 0 and 32 degrees.
                // Without that pair the turns would add up to -32, -32 and 0, and two petals would
                // coincide.
                p.rotate(k * 32);
                QPainterPath petal;
                petal.moveTo(0, 0);
                petal.cubicTo(-3 * s, -3 * s, -2.5 * s, -8 * s, 0, -10 * s);
                petal.cubicTo(2.5 * s, -8 * s, 3 * s, -3 * s, 0, 0);
                QLinearGradient g(0, 0, 0, -10 * s);
                g.setColorAt(0, hex(0xd8e4c8));
                g.setColorAt(1, hex(0xffffff));
                p.setPen(QPen(hex(0xb0b8a8), 0.4));
                p.setBrush(g);
                p.drawPath(petal);
                p.restore();
            }
            p.setPen(QPen(hex(0xe0a020), 0.6));
            // The stamens come after the petals so that they are not covered, and still within the
            // flower's rotation so that they lean with it.
            p.drawLine(QPointF(0, -2 * s), QPointF(-1.5 * s, -7 * s));
            p.drawLine(QPointF(0, -2 * s), QPointF(1.5 * s, -7 * s));
            p.restore();
        };
        p.setPen(QPen(hex(0x3a8a2a), 1.1));
        p.drawLine(QPointF(110, 64), QPointF(106, 22));
        leaf(p, QPointF(108, 50), 10, -30, hex(0x4aa03a), 0.28);
        leaf(p, QPointF(107, 40), 9, 35, hex(0x4aa03a), 0.28);
        // The flower bases follow the stem drawn above. At y = 33 the stem is at 106 + 4 * 11 /
        // 42, about 107, which is the x of the second flower.
        lily(QPointF(106, 23), 1.3, -15);
        lily(QPointF(107, 33), 1.1, 60);
        lily(QPointF(106, 30), 1.0, -75);
        // The dove flying with the good news.
        dove(p);
        text(p, QPointF(50, 48), "Благовещение", serif(10), hex(0x1a3a8a), hex(0xffffff), 2.2);
    });
}

// Built in three depths: moon and forest, then the river, then the bank with the fire and the
// wreath on the water. Each one covers the lower edge or the base line of the one behind.
QImage kupala() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x0c1436), hex(0x3a3a6a));
        Rng rng(9);
        for (int i = 0; i < 25; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 220, 80 + rng.below(150)));
            p.drawEllipse(QPointF(rng.range(0, 128), rng.range(0, 30)), 0.5, 0.5);
        }
        glow(p, QPointF(18, 12), 12, hex(0xfff8d0, 90));
        p.setBrush(hex(0xfff4c8));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(18, 12), 5.5, 5.5);
        // Forest line and the river.
        for (int i = 0; i < 20; ++i) {
            fir(p, i * 7 + rng.range(-2, 2), 40, 8, rng.range(10, 16), hex(0x0e2a1e), false);
        }
        QLinearGradient river(0, 40, 0, 64);
        river.setColorAt(0, hex(0x24305a));
        river.setColorAt(1, hex(0x0e1434));
        p.fillRect(QRectF(0, 40, 128, 24), river);
        // The bank with the bonfire.
        QPainterPath bank;
        bank.moveTo(64, 64);
        bank.cubicTo(72, 46, 90, 44, 128, 44);
        bank.lineTo(128, 64);
        bank.closeSubpath();
        p.fillPath(bank, hex(0x1a2a14));
        // The glow lights the bank first, then the crossed logs and flames go on top. The main
        // flame and its two smaller neighbours share the base y = 48.
        glow(p, QPointF(98, 38), 26, hex(0xff9a30, 130));
        p.setPen(QPen(hex(0x4a2a14), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(90, 50), QPointF(106, 44));
        p.drawLine(QPointF(90, 44), QPointF(106, 50));
        flame(p, QPointF(98, 48), 12, 20);
        flame(p, QPointF(93, 48), 6, 10);
        flame(p, QPointF(103, 48), 6, 12);
        for (int i = 0; i < 10; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(hex(0xffd060));
            p.drawEllipse(QPointF(rng.range(88, 110), rng.range(14, 30)), 0.6, 0.6);
        }
        // A wreath floating with a candle, and its light on the water.
        const QPointF w(34, 54);
        glow(p, w + QPointF(0, 3), 14, hex(0xffd080, 60));
        p.setPen(QPen(hex(0x2a7a2a), 2.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(w, 10, 3.5);
        const QColor petals[] = {hex(0xff4060), hex(0xffe040), hex(0x60a0ff), hex(0xffffff)};
        for (int i = 0; i < 10; ++i) {
            // Ten flowers stand 36 degrees apart on the same flattened ellipse as the green ring,
            // with radii 10 and 3.5. The first lands at (44, 54). As y grows downwards, the early
            // flowers take the front half and the later ones the back. Changing the ring's radii
            // requires the same change here.
            const double a = i * 2 * 3.14159 / 10;
            flower(p, w + QPointF(std::cos(a) * 10, std::sin(a) * 3.5), 2.0, 5, petals[i % 4],
                   hex(0xf0c020));
        }
        candle(p, w.x(), w.y() - 1, 2.4, 6, hex(0xf0e0b0));
        label(p, QRectF(36, 2, 84, 12), "Иван Купала", "DejaVu Serif", 10.5, hex(0xffd060),
              hex(0x0c1436), 2);
    });
}

// The key lies along the local x axis with its ring on the left and its teeth on the right, and
// turns about a point on the shaft. Angles are clockwise in degrees. The shading is derived from
// the one metal colour, so gold and silver need no separate gradients.
void key(QPainter& p, QPointF at, double angle, const QColor& metal) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    QLinearGradient g(0, -3, 0, 3);
    g.setColorAt(0, mix(metal, Qt::white, 0.55));
    g.setColorAt(0.5, metal);
    g.setColorAt(1, metal.darker(160));
    p.setPen(QPen(metal.darker(200), 0.6));
    p.setBrush(g);
    QPainterPath k;
    k.addEllipse(QPointF(-15, 0), 5.5, 5.5);
    // The shaft begins at x = -10, inside the ring that reaches to -9.5, and the teeth start on
    // the shaft's lower edge at y = 1.5. These contacts let the parts merge into a single shape.
    k.addRect(QRectF(-10, -1.5, 24, 3));
    k.addRect(QRectF(8, 1.5, 2.5, 4));
    k.addRect(QRectF(11.5, 1.5, 2.5, 5.5));
    QPainterPath hole;
    hole.addEllipse(QPointF(-15, 0), 2.6, 2.6);
    // The parts are merged first so that no inner edges are stroked. The opening is then cut out,
    // so the sky shows through it; a disc painted over the ring would not allow that.
    p.drawPath(k.simplified().subtracted(hole));
    p.restore();
}

// The crossed keys fill the left side, with the sea and the boat to their right. The hill starts
// at x = 40 and the water is filled over its lower part.
QImage petrpavel() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x5aa0e8), hex(0xd8ecff));
        sun(p, QPointF(96, 12), 5, hex(0xfff0a0));
        glow(p, QPointF(96, 12), 16, hex(0xfff8d0, 140));
        cloud(p, QPointF(66, 12), 20, hex(0xffffff));
        hill(p, 40, 128, 34, 3, 0.6, 1.0, 40, hex(0x5a9a5a), hex(0x3a7a4a));
        QLinearGradient sea(0, 36, 0, 64);
        sea.setColorAt(0, hex(0x3a84c8));
        sea.setColorAt(1, hex(0x1a4a8a));
        p.fillRect(QRectF(0, 37, 128, 27), sea);
        p.setPen(QPen(QColor(255, 255, 255, 110), 0.8));
        for (int i = 0; i < 8; ++i) {
            const double y = 41 + i * 3;
            // Spreads the wave strokes without a generator: multiplying by 37 and taking the
            // remainder by 70 gives x values of 50, 87, 54, 91, 58 and so on, jumping from side to
            // side while y descends by 3 each time.
            const double x = 50 + (i * 37) % 70;
            p.drawLine(QPointF(x, y), QPointF(x + 6, y));
        }
        // A fishing boat with a sail.
        QPainterPath hull;
        hull.moveTo(74, 46);
        hull.lineTo(104, 46);
        hull.lineTo(99, 51);
        hull.lineTo(79, 51);
        hull.closeSubpath();
        p.fillPath(hull, hex(0x7a4a22));
        p.setPen(QPen(hex(0x4a2a12), 1));
        // The mast stands at x = 89, and the two sails start one unit to either side of it, so it
        // remains visible between them.
        p.drawLine(QPointF(89, 46), QPointF(89, 22));
        QPainterPath sail;
        sail.moveTo(90, 23);
        sail.quadTo(100, 32, 101, 44);
        sail.lineTo(90, 44);
        sail.closeSubpath();
        p.fillPath(sail, hex(0xf8f0dc));
        QPainterPath jib;
        jib.moveTo(88, 25);
        jib.lineTo(88, 44);
        jib.lineTo(78, 44);
        jib.closeSubpath();
        p.fillPath(jib, hex(0xe8dcc0));
        // The keys of the apostle Peter.
        key(p, QPointF(28, 36), -45, hex(0xe8b830));
        key(p, QPointF(28, 36), -135, hex(0xc8ccd4));
        label(p, QRectF(56, 52, 70, 11), "Петра и Павла", "DejaVu Serif", 9.5, hex(0xffffff),
              hex(0x1a3a70), 2);
    });
}

// All proportions are multiples of the radius r, so the fruit keeps its shape at any size. The
// highlight is moved up and left by 0.35 * r. The painter's state is not saved, so callers set
// their own pen and brush before drawing anything else.
void apple(QPainter& p, QPointF c, double r, const QColor& colour) {
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
    g.setColorAt(0, mix(colour, Qt::white, 0.55));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(160));
    QPainterPath a;
    a.moveTo(c.x(), c.y() - r * 0.7);
    // Four curves go clockwise from the dip under the stem: right shoulder, right base, left base,
    // left shoulder. The left half mirrors the right with the sign of the x offsets reversed.
    a.cubicTo(c.x() + r * 0.6, c.y() - r * 1.15, c.x() + r * 1.15, c.y() - r * 0.5, c.x() + r,
              c.y() + r * 0.1);
    a.cubicTo(c.x() + r * 0.9, c.y() + r * 0.85, c.x() + r * 0.3, c.y() + r, c.x(),
              c.y() + r * 0.85);
    a.cubicTo(c.x() - r * 0.3, c.y() + r, c.x() - r * 0.9, c.y() + r * 0.85, c.x() - r,
              c.y() + r * 0.1);
    a.cubicTo(c.x() - r * 1.15, c.y() - r * 0.5, c.x() - r * 0.6, c.y() - r * 1.15, c.x(),
              c.y() - r * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(a);
    // The stem gets thicker with the apple but never drops below 0.6. For r = 7.5 it is 0.9, while
    // for r = 4.5 the product 0.54 is raised to 0.6.
    p.setPen(QPen(hex(0x5a3a1a), std::max(0.6, r * 0.12)));
    p.drawLine(c - QPointF(0, r * 0.6), c + QPointF(r * 0.15, -r * 1.1));
    leaf(p, c + QPointF(r * 0.1, -r * 0.85), r * 0.8, 60, hex(0x4aa03a), 0.5);
}

QImage preobrazhenie() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x8ac0f0), hex(0xfff4d8));
        // Mount Tabor in the light.
        glow(p, QPointF(96, 10), 36, hex(0xffffff, 255));
        rays(p, QPointF(96, 10), 6, 70, 20, 6, 5, hex(0xfff6c0, 170));
        QPainterPath mount;
        // The summit at (96, 18) sits right below the centre of the light. The slopes mirror each
        // other about x = 96, so the right one runs to 134, past the edge of the picture.
        mount.moveTo(58, 50);
        mount.cubicTo(76, 32, 86, 18, 96, 18);
        mount.cubicTo(106, 18, 116, 32, 134, 50);
        mount.closeSubpath();
        QLinearGradient mg(0, 18, 0, 50);
        mg.setColorAt(0, hex(0xb8c8a0));
        mg.setColorAt(1, hex(0x6a9a5a));
        p.fillPath(mount, mg);
        hill(p, 0, 128, 50, 2, 1.0, 0.0, 64, hex(0x8ac858), hex(0x4a8a30));
        // A basket of apples.
        QPainterPath basket;
        // Only the outline is prepared here. It is filled after the five apples, so the basket's
        // front hides their lower parts and they seem to lie inside.
        basket.moveTo(6, 44);
        basket.lineTo(58, 44);
        basket.lineTo(52, 62);
        basket.lineTo(12, 62);
        basket.closeSubpath();
        apple(p, QPointF(16, 40), 6.5, hex(0xd82a20));
        apple(p, QPointF(30, 37), 7.5, hex(0xe8c030));
        apple(p, QPointF(44, 39), 7, hex(0xd82a20));
        apple(p, QPointF(23, 33), 6, hex(0x8ac030));
        apple(p, QPointF(37, 31), 6, hex(0xe04a28));
        QLinearGradient bg(0, 44, 0, 62);
        bg.setColorAt(0, hex(0xd8a050));
        bg.setColorAt(1, hex(0x8a5a22));
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawPath(basket);
        p.setPen(QPen(hex(0x6a4018), 0.8));
        for (double y : steps(47, 62, 3))
            p.drawLine(QPointF(6 + (y - 44) / 3, y), QPointF(58 - (y - 44) / 3, y));
        for (double x : steps(12, 56, 4))
            p.drawLine(QPointF(x, 44), QPointF(x + (32 - x) * 0.12, 62));
        p.setPen(QPen(hex(0xe8b060), 1.6));
        p.drawLine(QPointF(5, 44), QPointF(59, 44));
        apple(p, QPointF(70, 56), 5, hex(0xd82a20));
        apple(p, QPointF(82, 58), 4.5, hex(0x9ac830));
        label(p, QRectF(62, 30, 64, 11), "Яблочный", "DejaVu Serif", 10, hex(0xa81a10),
              hex(0xfffbe8), 2);
        label(p, QRectF(62, 41, 64, 11), "Спас", "DejaVu Serif", 10, hex(0xa81a10), hex(0xfffbe8),
              2);
    });
}

// The stalk grows h units up from base and is tilted by lean degrees about its foot, so the ear
// swings with it. The save and restore keep that transform away from the next stalk.
void wheat(QPainter& p, QPointF base, double h, double lean, Rng& rng) {
    p.save();
    p.translate(base);
    p.rotate(lean);
    p.setPen(QPen(hex(0xc89a40), 0.6));
    p.drawLine(QPointF(0, 0), QPointF(0, -h));
    for (int i = 0; i < 5; ++i) {
        // Five rows of two grains run down from just below the tip, 1.6 units apart. For h = 10
        // they lie at y -9, -7.4, -5.8, -4.2 and -2.6.
        const double y = -h + 1 + i * 1.6;
        for (int s : {-1, 1}) {
            p.setPen(Qt::NoPen);
            p.setBrush(mix(hex(0xf8d860), hex(0xc89030), 0.3 + 0.3 * rng.next()));
            p.drawEllipse(QPointF(s * 0.9, y), 0.9, 1.3);
        }
    }
    p.restore();
}

QImage uspenie() {
    return dayCard([](QPainter& p) {
        // The dusk colours end at y = 44, although the whole frame is filled. Qt extends the last
        // colour below that point, and the hill and field then cover it.
        QLinearGradient dusk(0, 0, 0, 44);
        dusk.setColorAt(0, hex(0x6a70b8));
        dusk.setColorAt(0.6, hex(0xf0a8a0));
        dusk.setColorAt(1, hex(0xffd8a0));
        p.fillRect(kFrame, dusk);
        glow(p, QPointF(24, 40), 22, hex(0xfff0b0, 200));
        Rng rng(13);
        for (int i = 0; i < 12; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 240, 120 + rng.below(120)));
            p.drawEllipse(QPointF(rng.range(0, 128), rng.range(0, 18)), 0.5, 0.5);
        }
        hill(p, 0, 128, 46, 1.5, 1.0, 0.0, 64, hex(0x7a9a5a), hex(0x5a7a40));
        ChurchStyle st;
        st.dome = hex(0x2a4aa8);
        st.stars = true;
        st.roof = hex(0x3a5a9a);
        st.wall = hex(0xfaf4ea);
        st.belfry = true;
        church(p, 78, 48, 0.95, st);
        // A field of ripe wheat with ears in front.
        QLinearGradient field(0, 48, 0, 64);
        field.setColorAt(0, hex(0xf4d070));
        field.setColorAt(1, hex(0xd09a38));
        QPainterPath fp;
        fp.moveTo(0, 50);
        // The field's upper edge is a shallow arch. Around x = 78 it passes y = 48, which is where
        // the church is placed, so the building seems to rise from behind the wheat.
        fp.quadTo(64, 45, 128, 51);
        fp.lineTo(128, 64);
        fp.lineTo(0, 64);
        fp.closeSubpath();
        p.fillPath(fp, field);
        p.setPen(QPen(QColor(170, 110, 30, 90), 0.6));
        for (int i = 0; i < 4; ++i) {
            const double y = 52 + i * 3;
            p.drawLine(QPointF(0, y + 0.5), QPointF(128, y - 0.5));
        }
        for (double x : steps(2, 128, 4.2)) {
            // The stalks are rooted at y = 65, one unit below the picture, which hides their feet.
            // A shift of up to 1 unit breaks the regular spacing of 4.2.
            wheat(p, QPointF(x + rng.range(-1, 1), 65), rng.range(9, 12), rng.range(-8, 8), rng);
        }
        label(p, QRectF(2, 4, 50, 14), "Успение", "DejaVu Serif", 11, hex(0x2a2a78), hex(0xfff0e0),
              2.4);
    });
}

QImage rozhdbogoroditsy() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x88bcf0), hex(0xf0f4ff));
        glow(p, QPointF(64, 4), 30, hex(0xffffff, 220));
        hill(p, 0, 128, 50, 2, 0.8, 1.0, 64, hex(0xb8c860), hex(0x7a9a3a));
        Rng rng(17);
        ChurchStyle st;
        st.dome = hex(0x3a78d0);
        st.roof = hex(0x4a70a8);
        st.wall = hex(0xffffff);
        church(p, 64, 52, 0.8, st);
        // Golden birches of early autumn.
        const QColor gold = hex(0xffe060);
        const QColor rust = hex(0xc87818);
        // Trunk and foliage are separate calls that must agree. Here 62 - 40 gives 22, the height
        // at which the foliage is centred; move both when moving a tree. The crown is drawn second
        // so that it covers the upper trunk.
        birch(p, 14, 62, 40, 3.5, rng);
        foliage(p, QPointF(14, 22), 11, 13, rng, gold, rust, 90);
        birch(p, 30, 60, 30, 2.5, rng);
        foliage(p, QPointF(30, 32), 8, 9, rng, gold, rust, 60);
        birch(p, 112, 62, 42, 3.5, rng);
        foliage(p, QPointF(112, 20), 12, 14, rng, gold, rust, 100);
        birch(p, 98, 60, 30, 2.5, rng);
        foliage(p, QPointF(98, 32), 8, 9, rng, gold, rust, 60);
        for (int i = 0; i < 6; ++i) {
            flower(p, QPointF(rng.range(30, 100), rng.range(57, 62)), 1.7, 6, hex(0xb890f0),
                   hex(0xf0d040));
        }
        // The caption comes last because its box, y 52 to 63, overlaps the ground where the
        // flowers are scattered.
        label(p, QRectF(2, 52, 124, 11), "Рождество Богородицы", "DejaVu Serif", 9, hex(0x1a3a8a),
              hex(0xffffff), 2);
    });
}

// The cross, glow and rays are arranged around x = 30, leaving the right side for the caption.
QImage vozdvizhenie() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x3a64c0), hex(0xbcd8f8));
        const QPointF c(30, 26);
        glow(p, c, 40, hex(0xfff4c0, 220));
        rays(p, c, 5, 80, 24, 6, 0, hex(0xfff0a0, 150));
        hill(p, 0, 128, 54, 4, 0.6, 0.3, 64, hex(0x7ab850), hex(0x3a7a2a));
        // The eight-pointed cross on Golgotha.
        QPainterPath cross;
        cross.setFillRule(Qt::WindingFill);
        // All three straight bars are centred on x = 30: 27.5 + 5 / 2, 22 + 16 / 2 and 16 + 28 /
        // 2. As with the ice cross, the winding rule and the later merge give one solid shape with
        // a single outline.
        cross.addRect(QRectF(27.5, 4, 5, 50));
        cross.addRect(QRectF(22, 10, 16, 3));
        cross.addRect(QRectF(16, 19, 28, 4.2));
        QPolygonF foot;
        foot << QPointF(21, 38) << QPointF(39, 43) << QPointF(39, 46.5) << QPointF(21, 41.5);
        cross.addPolygon(foot);
        cross = cross.simplified();
        QLinearGradient gold(16, 0, 44, 0);
        gold.setColorAt(0, hex(0xfff0a0));
        gold.setColorAt(0.5, hex(0xe8b030));
        gold.setColorAt(1, hex(0xa06a10));
        p.setPen(QPen(hex(0x7a4a08), 0.8));
        p.setBrush(gold);
        p.drawPath(cross);
        // Sprigs of basil at the foot.
        Rng rng(19);
        // Nine leaves within 10 units of the axis grow from y = 55. They come after the cross,
        // whose upright ends at 54, and so cover its foot.
        for (int i = 0; i < 9; ++i) {
            leaf(p, QPointF(30 + rng.range(-10, 10), 55), rng.range(4, 7), rng.range(-50, 50),
                 hex(0x4a9a3a), 0.45);
        }
        label(p, QRectF(54, 16, 73, 14), "Воздвижение", "DejaVu Serif", 11, hex(0xffffff),
              hex(0x1a3a80), 2.2);
        label(p, QRectF(54, 31, 73, 14), "Креста", "DejaVu Serif", 11, hex(0xffffff), hex(0x1a3a80),
              2.2);
    });
}

// The veil is painted before the church, so the building stands in front of it. Trees, falling
// snow and the caption follow in that order.
QImage pokrov() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x4a64a0), hex(0xc8d4ea));
        // The veil spread over the church.
        QPainterPath veil;
        // A high arch runs from left to right, and four shallow curves return along the hem. The
        // last one ends at the starting point, so the stroke closes without a gap.
        veil.moveTo(28, 34);
        veil.cubicTo(36, 8, 92, 8, 100, 34);
        veil.cubicTo(94, 29, 90, 32, 82, 28);
        veil.cubicTo(76, 32, 70, 27, 64, 30);
        veil.cubicTo(58, 27, 52, 32, 46, 28);
        veil.cubicTo(38, 32, 34, 29, 28, 34);
        QLinearGradient vg(0, 12, 0, 34);
        // The cloth is almost opaque at the top and a little thinner at the hem, so some of the
        // glow painted just before it shows through.
        vg.setColorAt(0, QColor(255, 255, 255, 250));
        vg.setColorAt(1, QColor(170, 200, 250, 220));
        glow(p, QPointF(64, 22), 40, hex(0xffffff, 170));
        p.setPen(QPen(hex(0xe0a820), 1.0));
        p.setBrush(vg);
        p.drawPath(veil);
        Rng rng(23);
        hill(p, 0, 128, 52, 2, 0.7, 0.5, 64, hex(0xf4f6fa), hex(0xc8d0dc));
        ChurchStyle st;
        st.snow = true;
        st.dome = hex(0x3a6ac8);
        st.wall = hex(0xf8f4ec);
        st.stars = true;
        church(p, 64, 56, 0.75, st);
        // Autumn trees under the first snow.
        for (double x : {10.0, 22.0, 106.0, 120.0}) {
            p.setPen(QPen(hex(0x4a3020), 1.2));
            p.drawLine(QPointF(x, 60), QPointF(x, 40));
            // The crown overlaps the top of the trunk, and the white dabs then land between y 29
            // and 34, on its upper part. Keep this order, or the leaves would cover the snow.
            foliage(p, QPointF(x, 36), 6.5, 7.5, rng, hex(0xf8a030), hex(0xa03a14), 40);
            p.setPen(Qt::NoPen);
            p.setBrush(hex(0xffffff));
            for (int i = 0; i < 6; ++i) {
                p.drawEllipse(QPointF(x + rng.range(-5, 5), rng.range(29, 34)), 1.4, 0.9);
            }
        }
        snowfall(p, QRectF(0, 0, 128, 60), 40, rng, hex(0xffffff));
        label(p, QRectF(2, 2, 40, 12), "Покров", "DejaVu Serif", 10, hex(0x2a3a78), hex(0xffffff),
              2);
    });
}

// The composition is symmetrical about x = 64, with the stairs narrowing towards the church and a
// candle on either side.
QImage vvedenie() {
    return dayCard([](QPainter& p) {
        sky(p, kFrame, hex(0x4a70c0), hex(0xd8e4f8));
        glow(p, QPointF(64, 10), 40, hex(0xfffbe8, 220));
        // Fifteen steps up to the temple.
        for (int i = 0; i < 15; ++i) {
            const double y = 62 - i * 1.6;
            const double half = 46 - i * 2.2;
            // The gradient is rebuilt for each step because its ends must match that step's width;
            // otherwise the dark sides would be cut off higher up.
            QLinearGradient g(64 - half, 0, 64 + half, 0);
            g.setColorAt(0, hex(0xd8d0c0));
            g.setColorAt(0.5, hex(0xfaf6ee));
            g.setColorAt(1, hex(0xb8b0a0));
            p.fillRect(QRectF(64 - half, y - 1.6, half * 2, 1.6), g);
            // A thin dark strip along the lower edge separates one step from the next.
            p.fillRect(QRectF(64 - half, y - 0.4, half * 2, 0.4), hex(0x9a9282));
        }
        ChurchStyle st;
        st.dome = hex(0xf0c030);
        st.wall = hex(0xfffaf0);
        st.roof = hex(0x6a7aa8);
        church(p, 64, 38.5, 0.72, st);
        candle(p, 30, 62, 3.5, 12, hex(0xf0e0b0));
        candle(p, 98, 62, 3.5, 12, hex(0xf0e0b0));
        Rng rng(29);
        // The flakes are limited to the upper 40 units, which leaves the stairs clear.
        snowfall(p, QRectF(0, 0, 128, 40), 26, rng, hex(0xffffff));
        label(p, QRectF(1, 2, 52, 13), "Введение", "DejaVu Serif", 10, hex(0xffffff), hex(0x1a3070),
              2);
        label(p, QRectF(76, 2, 51, 13), "во храм", "DejaVu Serif", 10, hex(0xffffff), hex(0x1a3070),
              2);
    });
}

}  // namespace

// The painters are private to this source file, so this lookup is the way to reach them from
// outside. The key must match exactly, including case; an unknown one gives a null QImage, so
// callers should test isNull(). Nothing is cached here: each call paints the picture again.
QImage dayFeast(const QString& name) {
    // Built once, on the first call, and read-only afterwards. A new feast needs a painter defined
    // above and an entry here with a key that is not yet used.
    static const std::map<QString, QImage (*)()> feasts = {
        {"pasha", &pasha},
        {"verba", &verba},
        {"spas", &spas},
        {"troitsa", &troitsa},
        {"rozhdestvo", &rozhdestvo},
        {"kreshchenie", &kreshchenie},
        {"sretenie", &sretenie},
        {"blagoveshchenie", &blagoveshchenie},
        {"kupala", &kupala},
        {"petrpavel", &petrpavel},
        {"preobrazhenie", &preobrazhenie},
        {"uspenie", &uspenie},
        {"rozhdbogoroditsy", &rozhdbogoroditsy},
        {"vozdvizhenie", &vozdvizhenie},
        {"pokrov", &pokrov},
        {"vvedenie", &vvedenie},
    };
    const auto it = feasts.find(name);
    return it == feasts.end() ? QImage() : it->second();
}

}  // namespace imagegen
