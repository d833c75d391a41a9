// The screen's cursor table: numbered slots (1, 2 ...) filled from cursor (.cur) files.
// A .cur file is an icon container of type 2 whose directory entries carry the hot spot in
// place of the planes and bit-count fields. The loader reads its directory as that of an icon
// (icon_directory.h), takes the entry nearest to 32 x 32 and decodes its picture (a
// device-independent bitmap with its AND mask, or a PNG) with Qt's image readers.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

class QWidget;

namespace svyatolist {

// One decoded cursor picture with its hot spot.
struct CursorImage {
    QImage image;
    QPoint hotSpot;
};

// Decodes the bytes of a .cur file; nullopt for anything that is not a readable cursor.
std::optional<CursorImage> DecodeCursorFile(const QByteArray& bytes);

class Cursors {
  public:
    // Loads the cursor file into the slot. A backslash in the path is read as a folder
    // separator. Only a regular file of at most 4 MiB is read (a FIFO or a device in its place
    // is not opened for reading). false: the file could not be read or decoded; the slot is
    // then left empty (a cursor that was in it is dropped). No message.
    static bool LoadFromFile(int slot, const QString& path);
    // The cursor of the slot; nullopt for an empty slot.
    static std::optional<QCursor> At(int slot);
    // Gives the widget the slot's cursor; an empty slot gives the ordinary arrow.
    static void Apply(QWidget* w, int slot);
    // Empties every slot (for tests).
    static void Clear();
};

}  // namespace svyatolist
