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

const Sketch kSketches[] = {
    {"pasha", 0xfff4c0, 0x9ad070, "Христос воскресе!", 0x1F95A},
    {"verba", 0xd8e8ff, 0xa0c0e0, "Вербное воскресенье", 0x1F33F},
    {"spas", 0x80b0f0, 0xfff0c0, "Вознесение", 0x26EA},
    {"troitsa", 0xc0f0a0, 0x40a040, "Троица", 0x1F333},
    {"rozhdestvo", 0x102060, 0x4060a0, "Рождество", 0x2B50},
    {"kreshchenie", 0xc0e0ff, 0xffffff, "Крещение", 0x1F4A7},
    {"sretenie", 0x402810, 0xa06020, "Сретение", 0x1F56F},
    {"blagoveshchenie", 0x90c8ff, 0xffffff, "Благовещение", 0x1F54A},
    {"kupala", 0x101838, 0x304060, "Иван Купала", 0x1F525},
    {"petrpavel", 0x80c0f0, 0x3070b0, "Петра и Павла", 0x1F511},
    {"preobrazhenie", 0xfff0b0, 0x90c060, "Яблочный Спас", 0x1F34E},
    {"uspenie", 0xf0c080, 0xc08040, "Успение", 0x26EA},
    {"rozhdbogoroditsy", 0xd0e8ff, 0xf0e0a0, "Рождество Богородицы", 0x1F339},
    {"vozdvizhenie", 0x80a8e0, 0xf8e0a0, "Воздвижение", 0x271D},
    {"pokrov", 0xc8d8e8, 0xffffff, "Покров", 0x26EA},
    {"vvedenie", 0xb0c8f0, 0xf0f0ff, "Введение", 0x1F56F}};

}  // namespace

QImage dayFeast(const QString& name) {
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
