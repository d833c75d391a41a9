// Windows bitmaps: the headers are checked here, the pixels are decoded by Qt's bmp reader.
#include <QBuffer>
#include <QImageReader>
#include <cstdint>

#include "app/picture_bytes.h"
#include "app/picture_decoders.h"

namespace svyatolist::picture {
namespace {

constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

bool IsKnownInfoHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// True when the headers describe a bitmap whose pixels lie inside the file.
bool HeadersAreSound(const LeBytes& in) {
    if (!in.Has(0, kFileHeaderSize + 12)) return false;
    if (in.U8(0) != 'B' || in.U8(1) != 'M') return false;
    const std::int64_t pixelOffset = in.U32(10);
    const std::uint32_t infoSize = in.U32(14);
    if (!IsKnownInfoHeaderSize(infoSize) || !in.Has(kFileHeaderSize, infoSize)) return false;

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::int64_t colorsUsed = 0;
    std::int64_t paletteEntrySize = 4;
    if (infoSize == 12) {  // BITMAPCOREHEADER
        width = in.U16(18);
        height = in.U16(20);
        planes = in.U16(22);
        bitCount = in.U16(24);
        paletteEntrySize = 3;
    } else {
        width = in.I32(18);
        height = in.I32(22);
        planes = in.U16(26);
        bitCount = in.U16(28);
        compression = in.U32(30);
        colorsUsed = in.U32(46);
    }
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
    if (planes != 1) return false;
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
    }
    switch (compression) {
        case kRgb:
            break;
        case kRle8:
            if (bitCount != 8 || topDown) return false;
            break;
        case kRle4:
            if (bitCount != 4 || topDown) return false;
            break;
        case kBitFields:
            if (bitCount != 16 && bitCount != 32) return false;
            break;
        default:
            return false;
    }

    // What follows the info header: the three masks of a bitfields bitmap with a 40-byte
    // header, then the colour table.
    std::int64_t tableStart = kFileHeaderSize + infoSize;
    if (compression == kBitFields && infoSize == 40) tableStart += 12;
    std::int64_t colors = 0;
    if (bitCount <= 8) {
        const std::int64_t most = std::int64_t{1} << bitCount;
        if (colorsUsed > most) return false;
        colors = colorsUsed != 0 ? colorsUsed : most;
    } else if (colorsUsed > 256) {
        return false;
    } else {
        colors = colorsUsed;
    }
    if (!in.Has(tableStart, colors * paletteEntrySize)) return false;

    if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset >= in.size()) return false;
    const std::int64_t available = in.size() - pixelOffset;
    if (compression == kRle8 || compression == kRle4) return available >= 2;
    const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
    return stride * height <= available;
}

}  // namespace

QImage DecodeBitmap(QByteArrayView data) {
    const LeBytes in(data);
    if (!HeadersAreSound(in)) return {};
    QByteArray bytes = data.toByteArray();
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull()) return {};
    if (image.width() > kMaxSide || image.height() > kMaxSide) return {};
    return image;
}

}  // namespace svyatolist::picture
