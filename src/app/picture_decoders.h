// The decoders behind LoadPicture, one per kind of picture file. Each takes the whole file's
// bytes and gives a null image when they are not a valid picture of its kind; none of them
// trusts a size, count or offset read from the data before checking it against the data.
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace svyatolist::picture {

// The largest width and height accepted from a file, checked before any pixel is decoded.
inline constexpr int kMaxSide = 4096;

// A Windows bitmap (BITMAPCOREHEADER, BITMAPINFOHEADER or a later header).
QImage DecodeBitmap(QByteArrayView data);

// A Windows icon: the 32 x 32 image, else the largest; a PNG image inside the icon is accepted.
QImage DecodeIcon(QByteArrayView data);

// A placeable Windows metafile or an enhanced metafile, told apart by content, rendered at its
// own size onto a transparent image.
QImage DecodeMetafile(QByteArrayView data);

}  // namespace svyatolist::picture
