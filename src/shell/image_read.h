// Pictures read by the one reader of their format, without the other image plugins. Qt, asked to
// read an image whose reader it is not told to take as it is, first loads every image plugin it
// has (GIF, JPEG, SVG with Qt's SVG module, ...) to ask whether one of them reads that format;
// the window's pictures need none of them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace svyatolist {

// The image in `data`, read as `format` ("png", "bmp": Qt's built-in readers; "ico": the plugin
// of that name); null when it is no valid image of that format.
QImage ReadImageAs(const QByteArray& data, const char* format);

// A PNG file (also a resource, ":/..."), read by Qt's built-in reader; null when unreadable.
QPixmap PngPixmap(const QString& path);

}  // namespace svyatolist
