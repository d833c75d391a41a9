/*
 * Encodes a QImage as the bytes of a bitmap, cursor, icon or PNG in memory and writes finished
 * bytes to disk. The bitmap and cursor encoders lay out their headers by hand through the
 * little-endian put helpers and share one 40-byte info header, while icon and PNG go through
 * QImageWriter into a QBuffer. The functions keep no state between calls, and writeFile takes the
 * bytes of whichever encoder was used. The cursor, icon and PNG encoders and writeFile report
 * failure by throwing std::runtime_error.
 */
#include "formats.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <cstdint>
#include <stdexcept>

namespace imagegen {
namespace {

// Shifting the value out low byte first makes the result independent of the host's byte order:
// 0x1234 is appended as 34 12.
void putU16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

void putU32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A positive height tells readers that the rows run bottom-up, so both callers must write their
// last image row first.
void putInfoHeader(QByteArray& out, int width, int height, int bits, std::uint32_t imageSize) {
    putU32(out, 40);  // biSize
    putU32(out, static_cast<std::uint32_t>(width));
    putU32(out, static_cast<std::uint32_t>(height));
    putU16(out, 1);  // planes
    putU16(out, static_cast<std::uint16_t>(bits));
    putU32(out, 0);  // BI_RGB
    putU32(out, imageSize);
    putU32(out, 3780);  // 96 dots per inch, in dots per metre
    putU32(out, 3780);
    putU32(out, 0);  // colours used
    putU32(out, 0);  // colours important
}

}  // namespace

QByteArray encodeBmp24(const QImage& image) {
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    const int w = src.width();
    const int h = src.height();
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, (15 + 3) / 4 * 4
    // gives 16, and one zero byte follows the pixels.
    const int stride = (w * 3 + 3) / 4 * 4;
    const auto pixelBytes = static_cast<std::uint32_t>(stride * h);
    QByteArray out;
    out.reserve(static_cast<int>(54 + pixelBytes));
    out.append("BM");
    // 54 is the 14-byte file header plus the 40-byte info header. It counts towards the file size
    // here and serves again below as the offset of the pixels.
    putU32(out, 54 + pixelBytes);
    putU32(out, 0);
    putU32(out, 54);
    putInfoHeader(out, w, h, 24, pixelBytes);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        int written = 0;
        for (int x = 0; x < w; ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            written += 3;
        }
        for (; written < stride; ++written) out.append('\0');
    }
    return out;
}

QByteArray encodeCur(const QImage& image, QPoint hotSpot) {
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    // A null image has width 0 and is rejected here too. Above 256 the one-byte size fields of the
    // directory could not hold the value.
    if (w <= 0 || h <= 0 || w > 256 || h > 256)
        throw std::runtime_error("cursor size out of range");
    // The mask has one bit per pixel, padded to 32 bits: a width of 32 takes 4 bytes a row, a
    // width of 33 takes 8.
    const int maskStride = (w + 31) / 32 * 4;
    const auto xorBytes = static_cast<std::uint32_t>(w * h * 4);
    const auto andBytes = static_cast<std::uint32_t>(maskStride * h);
    const std::uint32_t resBytes = 40 + xorBytes + andBytes;

    QByteArray out;
    putU16(out, 0);  // reserved
    putU16(out, 2);  // resource type: cursor
    putU16(out, 1);  // one image
    // The size field is one byte wide, and the format reads 0 as 256.
    out.append(static_cast<char>(w == 256 ? 0 : w));
    out.append(static_cast<char>(h == 256 ? 0 : h));
    out.append('\0');  // no palette
    out.append('\0');  // reserved
    putU16(out, static_cast<std::uint16_t>(hotSpot.x()));
    putU16(out, static_cast<std::uint16_t>(hotSpot.y()));
    putU32(out, resBytes);
    putU32(out, 6 + 16);  // the image follows the directory

    // The bitmap's height counts the colour image and the mask together.
    putInfoHeader(out, w, 2 * h, 32, xorBytes + andBytes);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // A fully transparent pixel is stored black so that the AND mask alone decides.
            const QRgb px = qAlpha(line[x]) == 0 ? 0u : line[x];
            out.append(static_cast<char>(qBlue(px)));
            out.append(static_cast<char>(qGreen(px)));
            out.append(static_cast<char>(qRed(px)));
            out.append(static_cast<char>(qAlpha(px)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            // A set bit keeps the screen pixel. The leftmost pixel is the top bit, so x = 10 sets
            // 0x20 in byte 1. Partly transparent pixels keep a clear bit and rely on their alpha
            // byte.
            if (qAlpha(line[x]) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray encodeIco(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
        throw std::runtime_error("ico writer: " + writer.errorString().toStdString());
    }
    return bytes;
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        throw std::runtime_error("png writer: " + writer.errorString().toStdString());
    }
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // A folder that cannot be made shows up as a failed open below. A short write counts as
    // failure as well.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace imagegen
