#include "shell/image_read.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace svyatolist {

namespace {

QImage ReadFrom(QIODevice* device, const char* format) {
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);  // the format as given, by the built-in reader
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

}  // namespace

QImage ReadImageAs(const QByteArray& data, const char* format) {
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    return ReadFrom(&buffer, format);
}

QPixmap PngPixmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QPixmap::fromImage(ReadFrom(&file, "png"));
}

}  // namespace svyatolist
