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

const Sketch kSketches[] = {{"novgod", 0x0a1a50, 0x2050a0, "С Новым годом!", 0x1F386},
                            {"zashchitnik", 0x3a6030, 0x203818, "23 февраля", 0x2B50},
                            {"8marta", 0xffe0f0, 0xffb0d0, "8 Марта", 0x1F337},
                            {"kosmonavtika", 0x050818, 0x182860, "12 апреля", 0x1F680},
                            {"trud", 0xd0e8ff, 0xfff0f0, "Мир! Труд! Май!", 0x1F6A9},
                            {"pobeda", 0x602020, 0x200808, "9 Мая", 0x1F386},
                            {"deti", 0xa0e0ff, 0xfff0a0, "1 июня", 0x1F388},
                            {"rossiya", 0xffffff, 0xd0e0ff, "День России", 0x1F3F3},
                            {"flag", 0x80c0ff, 0xe0f0ff, "22 августа", 0x1F3F3},
                            {"znaniya", 0xfff0d0, 0xffd080, "1 сентября", 0x1F4DA},
                            {"edinstvo", 0xe0e8ff, 0xd04040, "4 ноября", 0x1F91D},
                            {"yolka", 0x0a1a40, 0x305090, "31 декабря", 0x1F384}};

}  // namespace

QImage dayCivil(const QString& name) {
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
