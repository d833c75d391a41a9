/*
 * Supplies the shared drawing kit for the generated pictures: colours, checked fonts, text, emoji
 * and ready-made motifs such as churches, trees, eggs and flags. A picture is painted with
 * QPainter on a transparent canvas, and dayCard and dayFree then flatten it to opaque pixels plus
 * one key colour. The motif helpers leave the painter's pen, brush and transform as they found
 * them, so a scene is a plain sequence of calls from back to front. Text passes through
 * requireFace, which throws rather than let Qt substitute another font. Random detail comes from
 * the caller's Rng, so the order of calls decides the picture; raw fonts and trimmed emoji are
 * cached between calls.
 */
#include "kit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace imagegen {
namespace {

constexpr double kPi = std::numbers::pi;

// Since y grows downward, a point at (cos a, sin a) moves clockwise on the screen as the angle
// grows: 0 is right, 90 is down, -90 is up.
double rad(double deg) { return deg * kPi / 180.0; }

}  // namespace

// Takes the colour as 0xRRGGBB. The bits above the low 24 are ignored, so opacity has to come
// through alpha.
QColor hex(std::uint32_t rgb, int alpha) {
    return QColor(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                  static_cast<int>(rgb & 0xff), alpha);
}

// Blends from a (t = 0) to b (t = 1), alpha included: 100 and 200 at t = 0.45 give 145. Nothing is
// clamped here, so t must stay within 0 to 1 to keep the channels in range.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

// The fill is needed because a new QImage has undefined pixels, and the painting helpers cover
// just part of the canvas.
QImage canvas(int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Flattens soft alpha for a picture that has just one transparent colour. Pixels below the
// threshold become the key; the others are blended over face, the expected background, and come
// out opaque. A face far from the real background would show as a fringe along antialiased edges.
QImage keyed(const QImage& argb, int threshold, const QColor& face) {
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a < threshold) {
                o[x] = kKey;
                continue;
            }
            auto over = [a](int premul, int under) {
                // The source is premultiplied, so only the background is weighted, and adding 127
                // rounds the division to nearest. With premul 100, a 128 and under 200: (200 * 127
                // + 127) / 255 = 100, giving 200.
                return std::clamp(premul + (under * (255 - a) + 127) / 255, 0, 255);
            };
            QRgb px = qRgb(over(qRed(in[x]), face.red()), over(qGreen(in[x]), face.green()),
                           over(qBlue(in[x]), face.blue()));
            // A drawn pixel that happens to match the key would become a hole, so it is moved to a
            // neighbouring colour.
            if (px == kKey) px = qRgb(254, 0, 254);
            o[x] = px;
        }
    }
    return out;
}

// Paints a 128 x 64 card and, for a positive radius, cuts its corners before keying. The inner
// scopes end each painter before its image is read or painted on again.
QImage dayCard(const Paint& paint, double cornerRadius) {
    QImage img = canvas(128, 64);
    {
        QPainter p(&img);
        antialiased(p);
        paint(p);
    }
    if (cornerRadius > 0) {
        QImage mask = canvas(128, 64);
        {
            QPainter m(&mask);
            antialiased(m);
            m.setPen(Qt::NoPen);
            m.setBrush(Qt::black);
            m.drawRoundedRect(QRectF(0, 0, 128, 64), cornerRadius, cornerRadius);
        }
        QPainter p(&img);
        // DestinationIn multiplies the card's alpha by the mask's. The corners become transparent,
        // with antialiased edges, and keyed then turns them into the key colour.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    QImage out = keyed(img);
    // The bottom-left pixel holds the key colour whatever was painted, even with a radius of 0 and
    // a picture that covers the whole card.
    out.setPixel(0, 63, kKey);
    return out;
}

// Like dayCard without the corner mask: the outline is whatever paint leaves opaque enough, and
// untouched canvas becomes the key.
QImage dayFree(const Paint& paint) {
    QImage img = canvas(128, 64);
    {
        QPainter p(&img);
        antialiased(p);
        paint(p);
    }
    QImage out = keyed(img);
    out.setPixel(0, 63, kKey);
    return out;
}

// One xorshift step, scaled by 2 to the 32nd into the range from 0 up to 1. Equal starting states
// give equal sequences. A state of 0 would stay 0 for good, so the seed must not be zero.
double Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

// Covers the half-open range: 0 to 1 by 0.25 gives 0, 0.25, 0.5 and 0.75. Multiplying by i avoids
// the rounding drift of repeated addition. The step must be positive, or the loop does not reach
// its end; from >= to gives an empty list.
std::vector<double> steps(double from, double to, double step) {
    std::vector<double> out;
    for (int i = 0;; ++i) {
        const double v = from + i * step;
        if (v >= to) break;
        out.push_back(v);
    }
    return out;
}

// Starts exactly at from and leaves a random gap after each value. The gaps must be positive for
// the loop to end. A gap is also drawn after the last value, which moves rng on for whatever is
// drawn next.
std::vector<double> randomSteps(double from, double to, double lo, double hi, Rng& rng) {
    std::vector<double> out;
    double v = from;
    while (v < to) {
        out.push_back(v);
        v += rng.range(lo, hi);
    }
    return out;
}

// Returns the same painter so that the call can be chained. A new QPainter starts without these
// hints, so each one needs its own call.
QPainter& antialiased(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    return p;
}

// The one list of permitted fonts, read by missingFonts and requireFace. A family used in a
// drawing but absent from this list makes requireFace throw, even when it is installed.
const std::vector<FontSource>& fontSources() {
    static const std::vector<FontSource> sources = {
        {"DejaVu Sans", "fonts-dejavu-core"},
        {"DejaVu Serif", "fonts-dejavu-core"},
        {"DejaVu Sans Condensed", "fonts-dejavu-extra"},
        {"Noto Color Emoji", "fonts-noto-color-emoji"},
    };
    return sources;
}

// Looks at family names alone and gathers the whole list, so that a user can install everything at
// once. A family that is present but lacks a weight is caught later by requireFace.
QStringList missingFonts() {
    const QStringList installed = QFontDatabase::families();
    QStringList missing;
    for (const FontSource& source : fontSources()) {
        if (!installed.contains(QString::fromUtf8(source.family))) {
            missing.append(QString("%1 (%2)").arg(source.family, source.package));
        }
    }
    return missing;
}

// Qt silently replaces a missing font, which would change the pictures from one machine to the
// next. This check compares the face Qt really found with the one asked for, by family and by
// weight, and then looks for a glyph for each character of text. An empty text checks the face
// alone.
void requireFace(const QFont& font, const QString& text) {
    const FontSource* source = nullptr;
    for (const FontSource& s : fontSources()) {
        if (font.family() == QString::fromUtf8(s.family)) source = &s;
    }
    const QString wanted = QString("%1 of weight %2").arg(font.family()).arg(font.weight());
    if (source == nullptr) {
        throw std::runtime_error("font " + wanted.toStdString() +
                                 " is not one of the generator's fonts (fontSources)");
    }
    // The face does not depend on the size: one raw font per family and weight.
    static QHash<QString, QRawFont> faces;
    // The result is stored before it is judged, so an absent face is remembered too, and a font
    // installed while the program runs is not noticed.
    auto it = faces.find(wanted);
    if (it == faces.end()) {
        QFont probe(font.family());
        probe.setWeight(font.weight());
        probe.setPixelSize(32);
        it = faces.insert(wanted, QRawFont::fromFont(probe));
    }
    const QRawFont& face = *it;
    // The raw font reports the weight asked for also where a lighter face is made bolder in
    // drawing; the face's own weight is the weight class of its OS/2 table.
    const QByteArray os2 = face.isValid() ? face.fontTable("OS/2") : QByteArray();
    // Bytes 4 and 5 hold the weight class, high byte first: 02 BC is 700, bold. The casts to
    // unsigned char keep BC from being sign-extended and spoiling the OR. A missing or short table
    // gives -1, which matches no weight.
    const int weightClass = os2.size() >= 6 ? (static_cast<unsigned char>(os2.at(4)) << 8) |
                                                  static_cast<unsigned char>(os2.at(5))
                                            : -1;
    const bool own =
        face.isValid() && face.familyName() == font.family() && weightClass == font.weight();
    if (!own) {
        throw std::runtime_error(
            "font " + wanted.toStdString() + " is not installed (Debian package " +
            source->package + "; found " +
            (face.isValid() ? QString("%1 of weight %2").arg(face.familyName()).arg(weightClass)
                            : QString("no face"))
                .toStdString() +
            ")");
    }
    // Going through UCS-4 turns a surrogate pair into one code point, so an emoji is looked up as
    // a single character and named whole in the message.
    for (const char32_t c : text.toUcs4()) {
        if (!face.supportsCharacter(static_cast<uint>(c))) {
            throw std::runtime_error("font " + wanted.toStdString() + " has no glyph for U+" +
                                     QString::number(static_cast<uint>(c), 16)
                                         .toUpper()
                                         .rightJustified(4, '0')
                                         .toStdString());
        }
    }
}

// The size is rounded to whole pixels, so 12.5 and 13 both give 13. The face is checked here,
// before there is a text; the glyphs are checked once textPath knows the string.
QFont font(const QString& family, double pixelSize, int weight) {
    QFont f(family);
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    requireFace(f);
    return f;
}

// Returns outlines placed round centre, so callers can measure the text or stroke it before
// anything is drawn. The glyph check comes first, because a missing glyph would otherwise end up
// as a box in the path.
QPainterPath textPath(const QString& text, const QFont& font, QPointF centre) {
    requireFace(font, text);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    const QFontMetricsF fm(font);
    // Centre horizontally on the drawn extent, vertically on the capital height.
    const double capTop = -fm.capHeight();
    // With a capital height of 10 and a centre at y = 50 the baseline lands at 55 and the capitals
    // reach up to 45. Descenders do not enter into it, so labels with and without them line up.
    path.translate(centre.x() - box.center().x(), centre.y() - capTop / 2.0);
    return path;
}

// The outline is painted first and the fill goes over it, which hides the inner half of the
// stroke: a width of 1.6 leaves a rim of 0.8 and the letters keep their full weight. A transparent
// outline or a zero width skips that pass.
void text(QPainter& p, QPointF centre, const QString& s, const QFont& f, const QColor& fill,
          const QColor& outline, double outlineWidth) {
    const QPainterPath path = textPath(s, f, centre);
    p.save();
    if (outline.alpha() > 0 && outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(outline);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

// Shrinks the font until the text and its outline fit the box's width; the height is not
// considered. The reduction stops near 6 pixels, so a very long text can still be wider than the
// box.
void label(QPainter& p, const QRectF& box, const QString& s, const QString& family,
           double maxPixelSize, const QColor& fill, const QColor& outline, double outlineWidth,
           int weight) {
    double px = maxPixelSize;
    // Needed for a maximum of 6 or less, where the loop does not run and this font is the one
    // used.
    QFont f = font(family, px, weight);
    while (px > 6) {
        f = font(family, px, weight);
        // Half the stroke lies outside the letters on either side, so one full outline width is
        // added to the measured text.
        if (textPath(s, f, QPointF(0, 0)).boundingRect().width() + outlineWidth <= box.width())
            break;
        px -= 0.5;
    }
    text(p, box.center(), s, f, fill, outline, outlineWidth);
}

// The shadow has to go first, since both passes paint over what is already there.
void textShadow(QPainter& p, QPointF centre, const QString& s, const QFont& f, const QColor& fill,
                const QColor& shadow, QPointF offset) {
    text(p, centre + offset, s, f, shadow);
    text(p, centre, s, f, fill);
}

// Draws the glyph large once, trims it to its visible pixels and keeps it by code point. Trimming
// lets emoji fit the figure itself into a box, without the font's own margins. It uses drawText
// because a path filled with one brush would lose the glyph's colours.
QImage emojiImage(char32_t codePoint) {
    static QHash<char32_t, QImage> cache;
    if (auto it = cache.constFind(codePoint); it != cache.constEnd()) return *it;
    QImage big = canvas(200, 200);
    {
        QPainter p(&big);
        antialiased(p);
        QFont f("Noto Color Emoji");
        f.setPixelSize(109);
        const QString glyph = QString::fromUcs4(&codePoint, 1);
        requireFace(f, glyph);
        p.setFont(f);
        p.drawText(QRect(0, 0, 200, 200), Qt::AlignCenter, glyph);
    }
    // The bounds start inverted, so the first visible pixel sets all four. Alpha up to 8 is
    // treated as empty, which keeps a faint fringe from widening the cut.
    int x0 = big.width(), y0 = big.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < big.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y));
        for (int x = 0; x < big.width(); ++x) {
            if (qAlpha(line[x]) > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // Both ends are inclusive, hence the + 1: columns 30 to 169 make 140. With no visible pixel x1
    // is still -1, and a 1 x 1 image keeps emoji from dividing by zero.
    QImage cut = x1 < 0 ? canvas(1, 1) : big.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    cache.insert(codePoint, cut);
    return cut;
}

// Fits the glyph into the box with its proportions kept: 136 x 128 in a 30 x 30 box gives k =
// 0.2206 and a size of 30 x 28. The lower limit of 1 stops a tiny box from producing an empty
// image.
void emoji(QPainter& p, const QRectF& box, char32_t codePoint, double rotationDeg) {
    const QImage glyph = emojiImage(codePoint);
    const double k = std::min(box.width() / glyph.width(), box.height() / glyph.height());
    const int w = std::max(1, static_cast<int>(std::lround(glyph.width() * k)));
    const int h = std::max(1, static_cast<int>(std::lround(glyph.height() * k)));
    // The reduction is done here with smoothing, so the painter just has to place and turn the
    // image. The aspect ratio is already in w and h.
    const QImage small = glyph.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.save();
    // With the origin in the middle of the box, the rotation turns the glyph about its own centre.
    p.translate(box.center());
    p.rotate(rotationDeg);
    p.drawImage(QPointF(-w / 2.0, -h / 2.0), small);
    p.restore();
}

void sky(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// The edge keeps the colour's red, green and blue and drops only its alpha, so the glow thins out
// without a dark ring.
void glow(QPainter& p, QPointF c, double r, const QColor& colour) {
    QRadialGradient g(c, r);
    g.setColorAt(0, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    g.setColorAt(1, edge);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

// Draws n wedges with their points at r0 and their broad ends at r1, spread evenly: 8 rays stand
// 45 degrees apart. r1 must be positive and larger than r0, because r0 / r1 is used as a gradient
// position.
void rays(QPainter& p, QPointF c, double r0, double r1, int n, double widthDeg, double startDeg,
          const QColor& colour) {
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient g(c, r1);
    g.setColorAt(r0 / r1, colour);
    QColor fade = colour;
    fade.setAlpha(0);
    g.setColorAt(1, fade);
    p.setBrush(g);
    for (int i = 0; i < n; ++i) {
        const double a = rad(startDeg + 360.0 * i / n);
        const double h = rad(widthDeg / 2);
        QPainterPath ray;
        ray.moveTo(c + QPointF(std::cos(a) * r0, std::sin(a) * r0));
        ray.lineTo(c + QPointF(std::cos(a - h) * r1, std::sin(a - h) * r1));
        ray.lineTo(c + QPointF(std::cos(a + h) * r1, std::sin(a + h) * r1));
        ray.closeSubpath();
        p.drawPath(ray);
    }
    p.restore();
}

// The rays start at 0.9 r, so the disc drawn afterwards hides their points. Each is 1 / 2.2 of its
// share of the circle wide: 12 rays have 30 degrees each and are about 13.6 wide. A fully
// transparent rayColour means that core is used.
void sun(QPainter& p, QPointF c, double r, const QColor& core, int rayCount, double rayLen,
         const QColor& rayColour) {
    if (rayCount > 0)
        rays(p, c, r * 0.9, r + rayLen, rayCount, 360.0 / rayCount / 2.2, 0,
             rayColour.alpha() ? rayColour : core);
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, mix(core, Qt::white, 0.6));
    g.setColorAt(0.6, core);
    g.setColorAt(1, core.darker(115));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

// Sizes are in tenths of the width, and the shape runs from 5.2 u left of c to 4.6 u right of it.
// The point c lies on the top edge of the flat base, so the cloud reaches 2 u below it and 3.2 u
// above.
void cloud(QPainter& p, QPointF c, double width, const QColor& colour) {
    const double u = width / 10.0;
    QPainterPath path;
    path.addEllipse(c + QPointF(-3 * u, 0.3 * u), 2.2 * u, 1.7 * u);
    path.addEllipse(c + QPointF(-0.6 * u, -0.8 * u), 2.6 * u, 2.4 * u);
    path.addEllipse(c + QPointF(2.2 * u, -0.1 * u), 2.2 * u, 1.9 * u);
    path.addRoundedRect(QRectF(c.x() - 4.6 * u, c.y(), 9.2 * u, 2.0 * u), u, u);
    // Under the default odd-even rule the overlaps of the puffs would be holes. The winding rule
    // must be set before simplified merges them into one outline.
    path.setFillRule(Qt::WindingFill);
    path = path.simplified();
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient g(c + QPointF(0, -3 * u), c + QPointF(0, 2 * u));
    g.setColorAt(0, colour);
    g.setColorAt(1, mix(colour, hex(0x9aa8c0), 0.35));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

// The ridge swings round y by amplitude, and everything down to bottom is filled. waves counts
// full periods between x0 and x1, and phase is in radians: with one wave and phase 0 the crest is
// a quarter of the way along.
void hill(QPainter& p, double x0, double x1, double y, double amplitude, double waves, double phase,
          double bottom, const QColor& top, const QColor& low) {
    QPainterPath path;
    path.moveTo(x0, bottom);
    const int steps = 64;
    // The loop includes the last step so that the ridge ends exactly at x1, above the closing
    // corner.
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = x0 + (x1 - x0) * t;
        path.lineTo(x, y - amplitude * std::sin(phase + t * waves * 2 * kPi));
    }
    path.lineTo(x1, bottom);
    path.closeSubpath();
    QLinearGradient g(0, y - amplitude, 0, bottom);
    g.setColorAt(0, top);
    g.setColorAt(1, low);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

// b is the y of the base and h the height up to the tip. The second half mirrors the first. The
// sides bulge past the base to about 0.58 w from the axis, just inside the gradient's 0.6 w, so
// the shading covers the whole dome.
void onion(QPainter& p, double cx, double b, double w, double h, const QColor& c) {
    QPainterPath path;
    path.moveTo(cx - 0.5 * w, b);
    path.cubicTo(cx - 0.72 * w, b - 0.35 * h, cx - 0.45 * w, b - 0.62 * h, cx - 0.1 * w,
                 b - 0.82 * h);
    path.quadTo(cx, b - 0.9 * h, cx, b - h);
    path.quadTo(cx, b - 0.9 * h, cx + 0.1 * w, b - 0.82 * h);
    path.cubicTo(cx + 0.45 * w, b - 0.62 * h, cx + 0.72 * w, b - 0.35 * h, cx + 0.5 * w, b);
    path.closeSubpath();
    QLinearGradient g(cx - 0.6 * w, 0, cx + 0.6 * w, 0);
    g.setColorAt(0, c.darker(110));
    g.setColorAt(0.3, mix(c, Qt::white, 0.55));
    g.setColorAt(0.55, c);
    g.setColorAt(1, c.darker(150));
    p.save();
    p.setPen(QPen(c.darker(170), 0.5));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

// The bars are fractions of h, while the stroke width is absolute. The lowest bar slants: its left
// end is at 0.62 h and its right end at 0.76 h.
void cross8(QPainter& p, double cx, double top, double h, const QColor& c, double width) {
    p.save();
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(cx, top), QPointF(cx, top + h));
    p.drawLine(QPointF(cx - h * 0.16, top + h * 0.16), QPointF(cx + h * 0.16, top + h * 0.16));
    p.drawLine(QPointF(cx - h * 0.32, top + h * 0.36), QPointF(cx + h * 0.32, top + h * 0.36));
    p.drawLine(QPointF(cx - h * 0.2, top + h * 0.62), QPointF(cx + h * 0.2, top + h * 0.76));
    p.restore();
}

namespace {

// h includes the arch, a half circle of radius w / 2, so h should be at least that. The negative
// sweep from 180 degrees runs over the top; a positive one would bulge down into the window.
void archWindow(QPainter& p, double x, double y, double w, double h, const QColor& c) {
    QPainterPath path;
    path.moveTo(x, y + h);
    path.lineTo(x, y + w / 2);
    path.arcTo(QRectF(x, y, w, w), 180, -180);
    path.lineTo(x + w, y + h);
    path.closeSubpath();
    p.fillPath(path, c);
}

void wallBlock(QPainter& p, const QRectF& r, const QColor& wall) {
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, mix(wall, Qt::white, 0.4));
    g.setColorAt(0.5, wall);
    g.setColorAt(1, wall.darker(118));
    p.fillRect(r, g);
}

}  // namespace

// cx is the axis of the main body, baseY the ground, and s scales every length. At s = 1 the main
// cross ends 41.7 above the ground; the roof reaches 15.8 to the right, and a belfry extends the
// left side to 23. Parts are painted from back to front, so later ones hide the joints of earlier
// ones.
void church(QPainter& p, double cx, double baseY, double s, const ChurchStyle& st) {
    p.save();
    const QColor dark = hex(0x3a3040);
    const QColor window = st.snow ? hex(0xf2d070) : hex(0x4a4060);
    if (st.belfry) {
        const double bx = cx - 19 * s;
        wallBlock(p, QRectF(bx - 3.5 * s, baseY - 24 * s, 7 * s, 24 * s), st.wall);
        archWindow(p, bx - 1.5 * s, baseY - 21 * s, 3 * s, 5 * s, window);
        QPainterPath tent;
        tent.moveTo(bx - 4 * s, baseY - 24 * s);
        tent.lineTo(bx, baseY - 33 * s);
        tent.lineTo(bx + 4 * s, baseY - 24 * s);
        tent.closeSubpath();
        p.fillPath(tent, st.snow ? hex(0xffffff) : st.roof);
        onion(p, bx, baseY - 32.5 * s, 2.6 * s, 3.5 * s, st.dome);
        // The lower limit on the stroke keeps the cross visible in small churches: at s = 1 the
        // width is 0.7, not 0.55.
        cross8(p, bx, baseY - 40 * s, 5 * s, st.cross, std::max(0.7, 0.55 * s));
    }
    // Lower wings and the main body.
    const QRectF wings(cx - 15 * s, baseY - 10 * s, 30 * s, 10 * s);
    const QRectF body(cx - 9 * s, baseY - 18 * s, 18 * s, 18 * s);
    wallBlock(p, wings, st.wall);
    QPainterPath wingRoof;
    wingRoof.moveTo(wings.left() - 0.8 * s, wings.top());
    wingRoof.lineTo(wings.left() + 2 * s, wings.top() - 2.2 * s);
    wingRoof.lineTo(wings.right() - 2 * s, wings.top() - 2.2 * s);
    wingRoof.lineTo(wings.right() + 0.8 * s, wings.top());
    wingRoof.closeSubpath();
    p.fillPath(wingRoof, st.snow ? hex(0xffffff) : st.roof);
    wallBlock(p, body, st.wall);
    // Gables (zakomary) on top of the body.
    QPainterPath zak;
    zak.moveTo(body.left() - 0.6 * s, body.top());
    // Two half ellipses, each 9.6 s wide and 3 s high, meet at the axis. Together they overhang
    // the 18 s body by 0.6 s on either side.
    zak.arcTo(QRectF(body.left() - 0.6 * s, body.top() - 3 * s, 9.6 * s, 6 * s), 180, -180);
    zak.arcTo(QRectF(body.left() + 9 * s, body.top() - 3 * s, 9.6 * s, 6 * s), 180, -180);
    zak.closeSubpath();
    p.fillPath(zak, st.snow ? hex(0xffffff) : st.roof);
    // Drum and main dome.
    const QRectF drum(cx - 3.6 * s, body.top() - 7.5 * s, 7.2 * s, 6 * s);
    wallBlock(p, drum, st.wall);
    for (int i = 0; i < 3; ++i) {
        // The left edges lie at -2.6, -0.6 and 1.4 s. With a width of 1.2 s the last window ends
        // at 2.6 s, so the row is symmetrical.
        archWindow(p, cx - 2.6 * s + i * 2 * s, drum.top() + 1.5 * s, 1.2 * s, 3.5 * s, window);
    }
    const double domeBase = drum.top() + 0.3 * s;
    onion(p, cx, domeBase, 9.5 * s, 10 * s, st.dome);
    if (st.stars) {
        for (auto off : {QPointF(-2.2, -4), QPointF(1.8, -5.5), QPointF(0, -2.4),
                         QPointF(2.4, -2.6), QPointF(-1.4, -6.8)}) {
            // The offsets are in units of s from the foot of the dome, with negative y upwards, so
            // the stars keep their places at any scale.
            star(p, QPointF(cx + off.x() * s, domeBase + off.y() * s), 0.9 * s, 0.4 * s, 5,
                 hex(0xffd85a));
        }
    }
    // The foot of the cross is 9.5 s above the dome's base and the tip of the dome 10 s, so the
    // two overlap and no gap opens.
    cross8(p, cx, domeBase - 16.5 * s, 7 * s, st.cross, std::max(0.8, 0.7 * s));
    if (st.sideDomes) {
        for (int side : {-1, 1}) {
            const double dx = cx + side * 11.5 * s;
            // The small drum ends 1.6 s above the wings while their roof rises 2.2 s, so it
            // overlaps the roof it stands on.
            const QRectF d2(dx - 1.8 * s, wings.top() - 5 * s, 3.6 * s, 3.4 * s);
            wallBlock(p, d2, st.wall);
            onion(p, dx, d2.top() + 0.2 * s, 5 * s, 5.5 * s, st.dome);
            cross8(p, dx, d2.top() - 9 * s, 4 * s, st.cross, std::max(0.6, 0.5 * s));
        }
    }
    // Door and windows.
    archWindow(p, cx - 2.4 * s, baseY - 8 * s, 4.8 * s, 8 * s, dark);
    for (int side : {-1, 1}) {
        // archWindow takes the left edge, so half of the 2 s width is subtracted to centre the
        // window on its offset.
        archWindow(p, cx + side * 5.5 * s - 1 * s, body.top() + 3 * s, 2 * s, 4.5 * s, window);
        archWindow(p, cx + side * 12 * s - 1 * s, baseY - 7 * s, 2 * s, 4 * s, window);
    }
    p.restore();
}

// Stacks three tiers from the bottom up, each overlapping the one below. For h = 100 they span 10
// to 60, 37 to 81 and 64 to 102 above the ground, with half widths of 0.5, 0.38 and 0.26 w.
void fir(QPainter& p, double cx, double baseY, double w, double h, const QColor& c, bool snow) {
    p.save();
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(cx - w * 0.06, baseY - h * 0.12, w * 0.12, h * 0.12), hex(0x5a3a22));
    const int tiers = 3;
    for (int i = 0; i < tiers; ++i) {
        const double t0 = static_cast<double>(i) / tiers;
        const double bottom = baseY - h * 0.1 - h * 0.27 * i;
        const double top = bottom - h * (0.5 - 0.06 * i);
        const double half = w * (0.5 - 0.12 * i);
        QPainterPath tier;
        tier.moveTo(cx, top);
        tier.quadTo(cx - half * 0.4, top + (bottom - top) * 0.6, cx - half, bottom);
        tier.quadTo(cx, bottom - h * 0.07, cx + half, bottom);
        tier.quadTo(cx + half * 0.4, top + (bottom - top) * 0.6, cx, top);
        QLinearGradient g(cx - half, 0, cx + half, 0);
        g.setColorAt(0, mix(c, Qt::white, 0.15 + 0.05 * t0));
        g.setColorAt(1, c.darker(140));
        p.setBrush(g);
        p.drawPath(tier);
        if (snow) {
            QPainterPath cap;
            // The cap is the crescent between two curves with the same ends. A quadratic curve
            // moves by half of its control point's shift, so the snow is 0.03 h thick in the
            // middle.
            cap.moveTo(cx - half, bottom);
            cap.quadTo(cx, bottom - h * 0.07, cx + half, bottom);
            cap.quadTo(cx, bottom - h * 0.13, cx - half, bottom);
            p.setBrush(hex(0xffffff));
            p.drawPath(cap);
        }
    }
    if (snow) {
        QPainterPath tip;
        const double top = baseY - h;
        tip.moveTo(cx, top);
        tip.lineTo(cx - w * 0.06, top + h * 0.1);
        tip.quadTo(cx, top + h * 0.07, cx + w * 0.06, top + h * 0.1);
        tip.closeSubpath();
        p.setBrush(hex(0xffffff));
        p.drawPath(tip);
    }
    p.restore();
}

// Draws a trunk that narrows to 0.6 w at the top and scatters dark marks on it. All the mark
// heights are drawn from rng before the first mark, then each mark takes its side, length and
// thickness; changing this order changes the picture. A trunk of height 4 or less gets no marks.
void birch(QPainter& p, double x, double baseY, double h, double w, Rng& rng) {
    p.save();
    QLinearGradient g(x - w / 2, 0, x + w / 2, 0);
    g.setColorAt(0, hex(0xffffff));
    g.setColorAt(1, hex(0xc8c8c0));
    QPainterPath trunk;
    trunk.moveTo(x - w / 2, baseY);
    trunk.lineTo(x - w * 0.3, baseY - h);
    trunk.lineTo(x + w * 0.3, baseY - h);
    trunk.lineTo(x + w / 2, baseY);
    trunk.closeSubpath();
    p.fillPath(trunk, g);
    p.setPen(Qt::NoPen);
    p.setBrush(hex(0x2a2a2a));
    for (double d : randomSteps(2, h - 2, 3, 6, rng)) {
        const double y = baseY - d;
        const double side = rng.next() < 0.5 ? -1 : 1;
        const double len = w * rng.range(0.3, 0.6);
        // Pushes the mark towards one edge but keeps it on the trunk: with w = 10 and a length of
        // 4 its centre is 2.4 off the axis, and it covers 0.4 to 4.4 of the half width of 5.
        const double xx = x + side * (w / 2 - len / 2) * 0.8;
        p.drawRect(QRectF(xx - len / 2, y, len, rng.range(0.7, 1.3)));
    }
    p.restore();
}

// A shaded ellipse at 0.85 of the radii forms the body, and the leaves scattered over the full
// radii break up its edge. rx and ry must not be zero, since leaf positions are divided by them.
// Leaves have a fixed size, so a larger crown needs more of them.
void foliage(QPainter& p, QPointF c, double rx, double ry, Rng& rng, const QColor& light,
             const QColor& dark, int leaves) {
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient base(c - QPointF(rx * 0.3, ry * 0.3), std::max(rx, ry) * 1.2);
    base.setColorAt(0, mix(light, dark, 0.3));
    base.setColorAt(1, mix(light, dark, 0.8));
    p.setBrush(base);
    p.drawEllipse(c, rx * 0.85, ry * 0.85);
    for (int i = 0; i < leaves; ++i) {
        const double a = rng.range(0, 2 * kPi);
        // The square root spreads the leaves evenly over the area; a plain random radius would
        // crowd them in the middle.
        const double d = std::sqrt(rng.next());
        const QPointF at = c + QPointF(std::cos(a) * d * rx, std::sin(a) * d * ry);
        // Leaves towards the upper left catch the light.
        const double lit =
            std::clamp(0.5 - 0.5 * ((at.x() - c.x()) / rx + (at.y() - c.y()) / ry) * 0.7 +
                           rng.range(-0.25, 0.25),
                       0.0, 1.0);
        p.setBrush(mix(dark, light, lit));
        p.drawEllipse(at, 1.5, 1.2);
    }
    p.restore();
}

// base is the lowest point and the tip lies h above it. The glow goes first so that it stays
// behind the flame.
void flame(QPainter& p, QPointF base, double w, double h) {
    glow(p, base - QPointF(0, h * 0.45), h * 1.1, hex(0xffd860, 120));
    QPainterPath path;
    path.moveTo(base);
    path.cubicTo(base + QPointF(-w * 0.7, -h * 0.25), base + QPointF(-w * 0.3, -h * 0.7),
                 base + QPointF(0, -h));
    path.cubicTo(base + QPointF(w * 0.3, -h * 0.7), base + QPointF(w * 0.7, -h * 0.25), base);
    QRadialGradient g(base - QPointF(0, h * 0.25), h * 0.8);
    g.setColorAt(0, hex(0xffffe0));
    g.setColorAt(0.35, hex(0xffe060));
    g.setColorAt(1, hex(0xff8020));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

// h is the wax alone. The flame starts 0.2 w above it, inside the wick's 0.35 w, and is 1.8 w
// high, so for w = 10 and h = 40 the tip is 60 above baseY and the glow reaches further still.
void candle(QPainter& p, double cx, double baseY, double w, double h, const QColor& wax) {
    p.save();
    const QRectF body(cx - w / 2, baseY - h, w, h);
    QLinearGradient g(body.left(), 0, body.right(), 0);
    g.setColorAt(0, wax.darker(115));
    g.setColorAt(0.35, mix(wax, Qt::white, 0.5));
    g.setColorAt(1, wax.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(body, w * 0.2, w * 0.2);
    p.setPen(QPen(hex(0x302020), std::max(0.6, w * 0.12)));
    p.drawLine(QPointF(cx, baseY - h), QPointF(cx, baseY - h - w * 0.35));
    p.restore();
    flame(p, QPointF(cx, baseY - h - w * 0.2), w * 0.75, w * 1.8);
}

// Outer and inner corners alternate at steps of 180 / points degrees: five points give ten corners
// 36 degrees apart. The first outer corner lies at rotDeg, so -90 makes the star point up.
QPainterPath starPath(QPointF c, double rOuter, double rInner, int points, double rotDeg) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? rOuter : rInner;
        const double a = rad(rotDeg + 180.0 * i / points);
        const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0) {
            path.moveTo(pt);
        } else {
            path.lineTo(pt);
        }
    }
    path.closeSubpath();
    return path;
}

// An edge colour with zero alpha means no outline, not an invisible one.
void star(QPainter& p, QPointF c, double rOuter, double rInner, int points, const QColor& fill,
          const QColor& edge) {
    p.save();
    p.setPen(edge.alpha() ? QPen(edge, 0.8) : Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(starPath(c, rOuter, rInner, points));
    p.restore();
}

// An inner radius of just 0.22 r draws the four points out into thin rays, upright because of the
// -90.
void sparkle(QPainter& p, QPointF c, double r, const QColor& colour) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(starPath(c, r, r * 0.22, 4, -90));
    p.restore();
}

// Each flake takes its position and size from rng, so changing count also changes whatever is
// drawn later from the same rng.
void snowfall(QPainter& p, const QRectF& r, int count, Rng& rng, const QColor& colour) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        const QPointF c(r.left() + rng.next() * r.width(), r.top() + rng.next() * r.height());
        const double size = rng.range(0.5, 1.3);
        p.drawEllipse(c, size, size);
    }
    p.restore();
}

// Builds the flag from columns one unit wide, each shifted by the wave. QRect's right() is the
// last column inside, hence the <=; the lower limit of 1 avoids dividing by zero for a flag one
// column wide.
void flagRus(QPainter& p, const QRect& r, double waveAmp, double waves, double phase) {
    p.save();
    p.setPen(Qt::NoPen);
    const QColor bands[3] = {hex(0xfafafa), hex(0x1c4fb8), hex(0xd52b1e)};
    for (int x = r.left(); x <= r.right(); ++x) {
        const double t = static_cast<double>(x - r.left()) / std::max(1, r.width() - 1);
        const double arg = phase + t * waves * 2 * kPi;
        // The swing grows from a quarter of waveAmp at the left edge to the full value at the
        // right, as if the left side were held by a pole.
        const double dy = waveAmp * std::sin(arg) * (0.25 + 0.75 * t);
        // The cosine follows the slope of the wave, so light and shade lie on its flanks. They
        // change a band by at most 0.16, and the white band is not lightened.
        const double shade = 0.16 * std::cos(arg);
        const double h = r.height() / 3.0;
        for (int b = 0; b < 3; ++b) {
            const double y0 = r.top() + dy + b * h;
            const QColor c = shade > 0 ? mix(bands[b], Qt::white, shade * (b == 0 ? 0 : 1))
                                       : mix(bands[b], Qt::black, -shade);
            // Bands overlap by a fraction so that no background shows between them.
            p.fillRect(QRectF(x, y0, 1, h + (b < 2 ? 0.5 : 0)), c);
        }
    }
    p.restore();
}

// t runs from the top round the outline. The factor k is 0.84 at the top and 1.16 at the bottom,
// which puts the widest part below the middle. The height is exactly h, the width about one
// percent more than w.
QPainterPath eggPath(QPointF c, double w, double h) {
    QPainterPath path;
    const int n = 72;
    for (int i = 0; i <= n; ++i) {
        const double t = 2 * kPi * i / n;
        const double k = 1.0 - 0.16 * std::cos(t);
        const QPointF pt(c.x() + w / 2 * std::sin(t) * k, c.y() - h / 2 * std::cos(t));
        if (i == 0) {
            path.moveTo(pt);
        } else {
            path.lineTo(pt);
        }
    }
    path.closeSubpath();
    return path;
}

// Works in coordinates centred on the egg, so shading and pattern turn with it. Patterns 1 and 2
// share the zigzag and differ in colour, 3 is dots and 4 slanted lines; other values leave the egg
// plain.
void egg(QPainter& p, QPointF c, double w, double h, const QColor& base, int pattern,
         double rotationDeg) {
    p.save();
    p.translate(c);
    p.rotate(rotationDeg);
    const QPainterPath path = eggPath(QPointF(0, 0), w, h);
    QRadialGradient g(QPointF(-w * 0.2, -h * 0.22), h * 0.8);
    g.setColorAt(0, mix(base, Qt::white, 0.45));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    // The decorations below run out to w on either side and rely on this clip to end at the shell.
    // It must follow the body, and restore removes it.
    p.setClipPath(path);
    const QColor deco = pattern % 2 ? hex(0xffe070) : hex(0xffffff);
    if (pattern == 1 || pattern == 2) {
        // A zigzag band round the middle and two thin rings.
        p.setPen(QPen(deco, std::max(0.8, w * 0.08)));
        p.drawLine(QPointF(-w, -h * 0.18), QPointF(w, -h * 0.18));
        p.drawLine(QPointF(-w, h * 0.18), QPointF(w, h * 0.18));
        QPainterPath zig;
        const int teeth = 5;
        for (int i = 0; i <= teeth * 2; ++i) {
            // Eleven points cross the width and alternate between 0.1 h below and above the
            // middle, which stays inside the rings at 0.18 h.
            const QPointF pt(-w / 2 + w * i / (teeth * 2.0), i % 2 ? -h * 0.1 : h * 0.1);
            if (i == 0) {
                zig.moveTo(pt);
            } else {
                zig.lineTo(pt);
            }
        }
        p.setPen(QPen(deco, std::max(0.7, w * 0.06)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(zig);
    } else if (pattern == 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(deco);
        for (int row = -2; row <= 2; ++row) {
            for (int col = -2; col <= 2; ++col) {
                // Odd rows move by half of the 0.24 w column spacing, so the dots are staggered.
                // Row -1 gives a remainder of -1, which also counts as odd.
                const double off = row % 2 ? w * 0.12 : 0;
                p.drawEllipse(QPointF(col * w * 0.24 + off, row * h * 0.2), w * 0.05, w * 0.05);
            }
        }
    } else if (pattern == 4) {
        p.setPen(QPen(deco, std::max(0.7, w * 0.07)));
        p.setBrush(Qt::NoBrush);
        for (int i = -2; i <= 2; ++i) {
            p.drawLine(QPointF(-w, i * h * 0.2 - w * 0.3), QPointF(w, i * h * 0.2 + w * 0.3));
        }
    }
    p.restore();
}

// Each petal is drawn pointing up and then turned into place by the painter. Petals begin 0.25 r
// from the centre and the heart has a radius of 0.3 r, so painting it last covers their inner
// ends.
void flower(QPainter& p, QPointF c, double r, int petals, const QColor& petal, const QColor& heart,
            double rotDeg) {
    p.save();
    p.translate(c);
    p.rotate(rotDeg);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.rotate(360.0 * i / petals);
        QLinearGradient g(0, 0, 0, -r);
        g.setColorAt(0, petal.darker(112));
        g.setColorAt(1, mix(petal, Qt::white, 0.3));
        p.setBrush(g);
        p.drawEllipse(QRectF(-r * 0.28, -r, r * 0.56, r * 0.75));
        p.restore();
    }
    QRadialGradient hg(QPointF(-r * 0.1, -r * 0.1), r * 0.4);
    hg.setColorAt(0, mix(heart, Qt::white, 0.4));
    hg.setColorAt(1, heart.darker(125));
    p.setBrush(hg);
    p.drawEllipse(QPointF(0, 0), r * 0.3, r * 0.3);
    p.restore();
}

// The leaf grows from base, straight up at angle 0 and clockwise for positive angles. w positions
// the control points, and the curves stay inside it: the drawn leaf is about 0.86 w wide.
void leaf(QPainter& p, QPointF base, double len, double angleDeg, const QColor& c,
          double widthRatio) {
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    const double w = len * widthRatio;
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(w * 0.6, -len * 0.2, w * 0.55, -len * 0.7, 0, -len);
    path.cubicTo(-w * 0.55, -len * 0.7, -w * 0.6, -len * 0.2, 0, 0);
    QLinearGradient g(-w / 2, 0, w / 2, 0);
    g.setColorAt(0, mix(c, Qt::white, 0.2));
    g.setColorAt(1, c.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    // The vein has a fixed thickness and would take up too much of a small leaf.
    if (len > 6) {
        p.setPen(QPen(c.darker(150), 0.5));
        p.drawLine(QPointF(0, -len * 0.05), QPointF(0, -len * 0.85));
    }
    p.restore();
}

// The corners are given for a radius of 1, with y downwards and clockwise from the top tip.
// Heights are reduced to 0.9, so the leaf is slightly wider than it is tall.
void mapleLeaf(QPainter& p, QPointF c, double r, double rotDeg, const QColor& col) {
    // Five lobes with pointed tips, built from a star with notched sides.
    static const double pts[][2] = {
        {0, -1.0},     {0.12, -0.62},  {0.38, -0.72}, {0.3, -0.35},  {0.9, -0.52},   {0.72, -0.18},
        {0.98, 0.05},  {0.5, 0.22},    {0.58, 0.52},  {0.12, 0.38},  {0.05, 0.95},   {-0.05, 0.95},
        {-0.12, 0.38}, {-0.58, 0.52},  {-0.5, 0.22},  {-0.98, 0.05}, {-0.72, -0.18}, {-0.9, -0.52},
        {-0.3, -0.35}, {-0.38, -0.72}, {-0.12, -0.62}};
    QPainterPath path;
    bool first = true;
    for (const auto& pt : pts) {
        const QPointF q(pt[0] * r, pt[1] * r * 0.9);
        if (first) {
            path.moveTo(q);
            first = false;
        } else {
            path.lineTo(q);
        }
    }
    path.closeSubpath();
    p.save();
    p.translate(c);
    p.rotate(rotDeg);
    QLinearGradient g(-r, -r, r, r);
    g.setColorAt(0, mix(col, hex(0xffe060), 0.35));
    g.setColorAt(1, col.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    p.setPen(QPen(col.darker(160), std::max(0.4, r * 0.06)));
    // The main vein starts at 0.9 r, while the outline ends at 0.855 r, so its lower end shows as
    // a short stalk.
    p.drawLine(QPointF(0, r * 0.9), QPointF(0, -r * 0.6));
    p.drawLine(QPointF(0, r * 0.2), QPointF(r * 0.65, -r * 0.35));
    p.drawLine(QPointF(0, r * 0.2), QPointF(-r * 0.65, -r * 0.35));
    p.restore();
}

// top is the middle of the cup's upper edge and h sets the scale: the cup is 0.85 h deep and the
// stem ends 2.6 h below top, so h = 20 needs 52. Leaning turns about top, so the flower stays in
// place and the foot swings.
void tulip(QPainter& p, QPointF top, double h, const QColor& c, double leanDeg) {
    p.save();
    p.translate(top);
    p.rotate(leanDeg);
    const double w = h * 0.55;
    p.setPen(QPen(hex(0x3f8f2f), std::max(0.8, h * 0.1)));
    // The stem begins at 0.7 h, inside the cup, and the cup painted later hides its end.
    p.drawLine(QPointF(0, h * 0.7), QPointF(0, h * 2.6));
    leaf(p, QPointF(0, h * 2.5), h * 1.3, -25, hex(0x4aa03a), 0.3);
    QPainterPath cup;
    cup.moveTo(-w / 2, 0);
    cup.lineTo(-w / 4, h * 0.25);
    cup.lineTo(0, 0);
    cup.lineTo(w / 4, h * 0.25);
    cup.lineTo(w / 2, 0);
    cup.cubicTo(w * 0.55, h * 0.6, w * 0.3, h * 0.85, 0, h * 0.85);
    cup.cubicTo(-w * 0.3, h * 0.85, -w * 0.55, h * 0.6, -w / 2, 0);
    QLinearGradient g(-w / 2, 0, w / 2, 0);
    g.setColorAt(0, mix(c, Qt::white, 0.35));
    g.setColorAt(1, c.darker(135));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cup);
    p.restore();
}

void stGeorgeRibbon(QPainter& p, const QPainterPath& centreLine, double width) {
    // Three black and two orange stripes of equal width, drawn as nested strokes.
    p.save();
    // Without this the painter's current brush would fill the area enclosed by a curved centre
    // line.
    p.setBrush(Qt::NoBrush);
    const QColor black = hex(0x141414);
    const QColor orange = hex(0xf08a10);
    // For a width of 10 the strokes are 10, 6 and 2 wide, and each leaves 2 of the one below
    // visible on either side. Flat caps let the three end on the same line; longer caps would grow
    // with the stroke width and show black beyond the orange.
    const double stripe = width / 5.0;
    p.setPen(QPen(black, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(centreLine);
    p.setPen(QPen(orange, stripe * 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(centreLine);
    p.setPen(QPen(black, stripe, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(centreLine);
    p.restore();
}

}  // namespace imagegen
