// File formats written by the generator: 24-bit Windows bitmaps, icons, cursors and PNG.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

namespace imagegen {

// A Windows bitmap (BITMAPINFOHEADER, 24 bits per pixel, rows bottom-up, no compression).
QByteArray encodeBmp24(const QImage& image);

// A Windows cursor: the icon container with resource type 2, one 32-bit BGRA image with its
// AND mask, the hot spot in the directory entry. The image must be at most 256 x 256.
QByteArray encodeCur(const QImage& image, QPoint hotSpot);

// An icon through Qt's "ico" writer (32 bits with alpha for an image with alpha).
QByteArray encodeIco(const QImage& image);

QByteArray encodePng(const QImage& image);

// Writes bytes to a file, creating its folder; throws std::runtime_error on failure.
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace imagegen
