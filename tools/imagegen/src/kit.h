// Drawing kit shared by all pictures: canvases, the transparent key colour, text and emoji
// glyphs, and the pieces of scenery (sky, sun, churches, trees, candles, flags, eggs, flowers).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace imagegen {

// Pixels of this colour are drawn transparent by the program (bitmaps and the about box strip).
inline constexpr QRgb kKey = 0xffff00ffu;

// Colour assumed under semi-transparent edge pixels when a picture is flattened onto the key:
// between the light greys of the usual window faces.
inline const QColor kFace{0xdc, 0xdc, 0xdc};

QColor hex(std::uint32_t rgb, int alpha = 255);
QColor mix(const QColor& a, const QColor& b, double t);

// A transparent ARGB32 premultiplied canvas.
QImage canvas(int width, int height);

// Flattens onto the key colour: pixels less opaque than the threshold become the key, the others
// are composited over the face colour; no drawn pixel keeps the exact key colour.
QImage keyed(const QImage& argb, int threshold = 110, const QColor& face = kFace);

// Paints into a 128 x 64 canvas and returns the picture of the day: a scene on a card with
// rounded corners (the corners are the key) or, with corner 0, a free-standing drawing.
using Paint = std::function<void(QPainter&)>;
QImage dayCard(const Paint& paint, double cornerRadius = 7.0);
QImage dayFree(const Paint& paint);

// A small deterministic random source, so that every run draws the same pictures.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    double next();  // in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
    int below(int n) { return static_cast<int>(next() * n); }

  private:
    std::uint32_t state_;
};

// The values from, from + step, from + 2 step ... that lie below to (step > 0).
std::vector<double> steps(double from, double to, double step);
// Like steps, each step drawn at random from [lo, hi).
std::vector<double> randomSteps(double from, double to, double lo, double hi, Rng& rng);

QPainter& antialiased(QPainter& p);

// The font families the pictures are drawn with, each with the Debian package that brings it.
struct FontSource {
    const char* family;
    const char* package;
};
const std::vector<FontSource>& fontSources();

// The families of fontSources() that are not installed under their own name, as lines
// "family (package)"; empty when every one is there.
QStringList missingFonts();

// Throws std::runtime_error unless `font` is drawn with a face of its own family and weight
// (no other family standing in for a missing one, no weight made up from another face) that
// holds a glyph for every character of `text`: a missing font or glyph would draw boxes or
// another face into the delivered pictures.
void requireFace(const QFont& font, const QString& text = {});

// Fonts by pixel size, of a family of fontSources(); requireFace checks the face.
QFont font(const QString& family, double pixelSize, int weight = QFont::Normal);
QPainterPath textPath(const QString& text, const QFont& font, QPointF centre);
// Draws text centred on a point, optionally with an outline drawn beneath the fill.
void text(QPainter& p, QPointF centre, const QString& s, const QFont& f, const QColor& fill,
          const QColor& outline = Qt::transparent, double outlineWidth = 0.0);
// Draws text centred in a box, with the largest size up to maxPixelSize that fits its width.
void label(QPainter& p, const QRectF& box, const QString& s, const QString& family,
           double maxPixelSize, const QColor& fill, const QColor& outline = Qt::transparent,
           double outlineWidth = 0.0, int weight = QFont::Bold);
void textShadow(QPainter& p, QPointF centre, const QString& s, const QFont& f, const QColor& fill,
                const QColor& shadow, QPointF offset = {1, 1});

// A glyph of the colour emoji font, cut to its drawn extent.
QImage emojiImage(char32_t codePoint);
// Draws an emoji glyph fitted into a box (aspect kept, centred), scaled with area averaging.
void emoji(QPainter& p, const QRectF& box, char32_t codePoint, double rotationDeg = 0.0);

// Scenery.
void sky(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
void glow(QPainter& p, QPointF c, double r, const QColor& colour);
void sun(QPainter& p, QPointF c, double r, const QColor& core, int rays = 0, double rayLen = 0.0,
         const QColor& rayColour = Qt::transparent);
void rays(QPainter& p, QPointF c, double r0, double r1, int n, double widthDeg, double startDeg,
          const QColor& colour);
void cloud(QPainter& p, QPointF c, double width, const QColor& colour);
// A hill line across [x0, x1] around height y, filled down to the bottom.
void hill(QPainter& p, double x0, double x1, double y, double amplitude, double waves, double phase,
          double bottom, const QColor& top, const QColor& low);
void onion(QPainter& p, double cx, double baseY, double w, double h, const QColor& c);
void cross8(QPainter& p, double cx, double top, double h, const QColor& c, double width = 1.0);
struct ChurchStyle {
    QColor wall = hex(0xf4efe4);
    QColor dome = hex(0xe8b830);
    QColor roof = hex(0x4a7a5a);
    QColor cross = hex(0xf0c040);
    bool sideDomes = true;
    bool belfry = false;
    bool snow = false;
    bool stars = false;  // golden stars on blue domes
};
// An Orthodox church standing on baseY; scale 1 is about 40 px tall.
void church(QPainter& p, double cx, double baseY, double s, const ChurchStyle& st);
void fir(QPainter& p, double cx, double baseY, double w, double h, const QColor& c, bool snow);
void birch(QPainter& p, double x, double baseY, double h, double w, Rng& rng);
// A crown of small leaves filling an ellipse, lit from the upper left.
void foliage(QPainter& p, QPointF c, double rx, double ry, Rng& rng, const QColor& light,
             const QColor& dark, int leaves);
void flame(QPainter& p, QPointF base, double w, double h);
void candle(QPainter& p, double cx, double baseY, double w, double h, const QColor& wax);
QPainterPath starPath(QPointF c, double rOuter, double rInner, int points, double rotDeg = -90);
void star(QPainter& p, QPointF c, double rOuter, double rInner, int points, const QColor& fill,
          const QColor& edge = Qt::transparent);
void sparkle(QPainter& p, QPointF c, double r, const QColor& colour);
void snowfall(QPainter& p, const QRectF& r, int count, Rng& rng, const QColor& colour);
// The white, blue and red flag with a wave along it; drawn column by column without smoothing.
void flagRus(QPainter& p, const QRect& r, double waveAmp, double waves, double phase);
QPainterPath eggPath(QPointF c, double w, double h);
void egg(QPainter& p, QPointF c, double w, double h, const QColor& base, int pattern,
         double rotationDeg = 0.0);
void flower(QPainter& p, QPointF c, double r, int petals, const QColor& petal, const QColor& heart,
            double rotDeg = 0.0);
void leaf(QPainter& p, QPointF base, double len, double angleDeg, const QColor& c,
          double widthRatio = 0.38);
void mapleLeaf(QPainter& p, QPointF c, double r, double rotDeg, const QColor& colour);
void tulip(QPainter& p, QPointF top, double h, const QColor& c, double leanDeg = 0.0);
void stGeorgeRibbon(QPainter& p, const QPainterPath& centreLine, double width);

}  // namespace imagegen
