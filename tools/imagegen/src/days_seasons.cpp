#include "kit.h"
#include "pictures.h"

namespace imagegen {
namespace {

struct Sketch {
    const char* name;
    std::uint32_t top, bottom;
    const char* title;
    char32_t glyph;
};

const Sketch kSketches[] = {{"cal", 0xffffff, 0xe0e0e0, "Святолист", 0x1F4C5},
                            {"vesna", 0xc0e8ff, 0x90d070, "Весна", 0x1F337},
                            {"leto", 0x80c8ff, 0x60b040, "Лето", 0x2600},
                            {"osen", 0xffe0a0, 0xd07020, "Осень", 0x1F341},
                            {"zima", 0x8098d0, 0xffffff, "Зима", 0x2744}};

}  // namespace

QImage daySeason(const QString& name) {
    for (const Sketch& s : kSketches) {
        if (name != QLatin1String(s.name)) continue;
        return dayCard([&s](QPainter& p) {
            sky(p, QRectF(0, 0, 128, 64), hex(s.top), hex(s.bottom));
            emoji(p, QRectF(4, 8, 40, 40), s.glyph);
            text(p, QPointF(86, 32), QString::fromUtf8(s.title),
                 font("DejaVu Sans Condensed", 11, QFont::Bold), Qt::white, hex(0x202040), 2.0);
        });
    }
    return {};
}

}  // namespace imagegen
