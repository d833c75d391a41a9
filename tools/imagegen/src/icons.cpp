// Icons of the year's animal and of the Sun's zodiac sign, and the two mouse cursors.
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>

#include "kit.h"
#include "pictures.h"

namespace imagegen {
namespace {

// Emoji of the twelve animals in the order of year mod 12.
constexpr std::array<char32_t, 12> kAnimals = {
    0x1F412,  // monkey
    0x1F413,  // rooster
    0x1F415,  // dog
    0x1F417,  // boar
    0x1F400,  // rat
    0x1F402,  // ox
    0x1F405,  // tiger
    0x1F407,  // rabbit
    0x1F409,  // dragon
    0x1F40D,  // snake
    0x1F40E,  // horse
    0x1F410,  // goat
};

struct Sign {
    char32_t glyph;
    std::uint32_t colour;  // by element: fire, earth, air, water
};

// 1 Aquarius ... 12 Capricorn.
constexpr std::array<Sign, 12> kSigns = {{
    {0x2652, 0x3a8ee0},  // Aquarius, air
    {0x2653, 0x2f6fb0},  // Pisces, water
    {0x2648, 0xd8402a},  // Aries, fire
    {0x2649, 0x4f9a3a},  // Taurus, earth
    {0x264A, 0x3a8ee0},  // Gemini, air
    {0x264B, 0x2f6fb0},  // Cancer, water
    {0x264C, 0xd8402a},  // Leo, fire
    {0x264D, 0x4f9a3a},  // Virgo, earth
    {0x264E, 0x3a8ee0},  // Libra, air
    {0x264F, 0x2f6fb0},  // Scorpio, water
    {0x2650, 0xd8402a},  // Sagittarius, fire
    {0x2651, 0x4f9a3a},  // Capricorn, earth
}};

}  // namespace

// Adds a soft dark rim around the drawn figure so that pale animals stand out on a light
// window face.
QImage withRim(const QImage& src, const QColor& rim) {
    const QImage in = src.convertToFormat(QImage::Format_ARGB32);
    QImage out = canvas(in.width(), in.height()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx;
                    const int yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= in.width() || yy >= in.height()) continue;
                    around = std::max(around, qAlpha(in.pixel(xx, yy)));
                }
            }
            out.setPixel(x, y,
                         qRgba(rim.red(), rim.green(), rim.blue(), around * rim.alpha() / 255));
        }
    }
    QPainter p(&out);
    p.drawImage(0, 0, in);
    return out;
}

QImage animalIcon(int r) {
    QImage img = canvas(32, 32);
    {
        QPainter p(&img);
        antialiased(p);
        emoji(p, QRectF(1, 1, 30, 30), kAnimals.at(static_cast<std::size_t>(r)));
    }
    return withRim(img, QColor(70, 60, 50, 110));
}

QImage signIcon(int n) {
    const Sign& sign = kSigns.at(static_cast<std::size_t>(n - 1));
    QImage img = canvas(32, 32);
    QPainter p(&img);
    antialiased(p);
    const QColor base = hex(sign.colour);
    QRadialGradient g(QPointF(12, 10), 22);
    g.setColorAt(0, mix(base, Qt::white, 0.45));
    g.setColorAt(0.7, base);
    g.setColorAt(1, base.darker(140));
    p.setPen(QPen(base.darker(170), 1.0));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    const QString s = QString::fromUcs4(&sign.glyph, 1);
    text(p, QPointF(16, 16), s, font("DejaVu Sans", 22, QFont::Bold), Qt::white, base.darker(200),
         1.6);
    return img;
}

QImage cursorArrow() {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    antialiased(p);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 20);
    arrow.lineTo(5.5, 15.5);
    arrow.lineTo(9, 23);
    arrow.lineTo(12, 21.5);
    arrow.lineTo(8.5, 14.5);
    arrow.lineTo(14.5, 14.5);
    arrow.closeSubpath();
    QLinearGradient g(1, 1, 12, 22);
    g.setColorAt(0, hex(0x3050c0));
    g.setColorAt(1, hex(0x6a2a9a));
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(arrow);
    star(p, QPointF(18.5, 21), 4.5, 1.8, 5, hex(0xffd040), hex(0x8a5a00));
    return img;
}

QImage cursorHand() {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    antialiased(p);
    // A pointing hand in a white glove: the index finger up, three fingers folded, the thumb
    // to the left, and a blue cuff.
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(8, 0.8, 4.6, 15), 2.3, 2.3);
    hand.addRoundedRect(QRectF(12.2, 8.6, 4.2, 8), 2.1, 2.1);
    hand.addRoundedRect(QRectF(16.0, 9.4, 4.2, 8), 2.1, 2.1);
    hand.addRoundedRect(QRectF(19.8, 10.8, 3.9, 7.5), 1.9, 1.9);
    hand.addRoundedRect(QRectF(8, 13, 15.7, 10.5), 3.6, 3.6);
    QPainterPath thumb;
    thumb.moveTo(8.5, 15.5);
    thumb.lineTo(5.2, 12.6);
    thumb.cubicTo(3.4, 11.2, 1.4, 13.2, 2.8, 15.2);
    thumb.lineTo(8.5, 21.5);
    thumb.closeSubpath();
    hand.addPath(thumb);
    hand = hand.simplified();
    QLinearGradient glove(6, 0, 24, 0);
    glove.setColorAt(0, hex(0xffffff));
    glove.setColorAt(1, hex(0xdcdce8));
    p.setPen(QPen(hex(0x1a1a24), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(glove);
    p.drawPath(hand);
    p.setPen(QPen(hex(0x1a1a24), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.4, 12.5), QPointF(12.4, 16.5));
    p.drawLine(QPointF(16.2, 12.5), QPointF(16.2, 17));
    p.drawLine(QPointF(20.0, 13.5), QPointF(20.0, 17.5));
    p.setPen(QPen(hex(0xa0a0b4), 0.8));
    p.drawLine(QPointF(10.3, 3), QPointF(10.3, 12));
    QLinearGradient cuff(0, 23, 0, 28);
    cuff.setColorAt(0, hex(0x5a80e0));
    cuff.setColorAt(1, hex(0x2a48a8));
    p.setPen(QPen(hex(0x1a1a24), 1.1));
    p.setBrush(cuff);
    p.drawRoundedRect(QRectF(8.6, 23.2, 14.6, 5), 1.2, 1.2);
    star(p, QPointF(15.9, 25.7), 2.0, 0.8, 5, hex(0xffd040));
    return img;
}

}  // namespace imagegen
