#include "shell/cursors.h"

#include "shell/image_read.h"

#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

#include "shell/icon_directory.h"
#include "shell/le_bytes.h"
#include "shell/safe_save.h"

namespace svyatolist {
namespace {

// A cursor file of a few 256 x 256 pictures stays well below this.
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Decodes one picture of the container: a PNG as it is, a bitmap by wrapping it as the only
// entry of an icon container (type 1), which Qt's icon reader understands.
QImage DecodeEntry(const QByteArray& bytes, const IconDirectoryEntry& entry) {
    const QByteArray data = bytes.mid(entry.offset, entry.size);
    if (data.startsWith("\x89PNG")) return ReadImageAs(data, "png");
    if (data.size() < 16) return {};
    const quint16 bitCount = LittleEndianBytes(View(data)).U16(14);
    constexpr auto kIcoHeaderSize = kIconDirectoryHeaderSize + kIconDirectoryEntrySize;
    QByteArray ico(kIcoHeaderSize, '\0');
    char* p = ico.data();
    qToLittleEndian<quint16>(0, p);
    qToLittleEndian<quint16>(static_cast<quint16>(IconFileType::Icon), p + 2);
    qToLittleEndian<quint16>(1, p + 4);
    p += kIconDirectoryHeaderSize;
    p[0] = static_cast<char>(entry.width & 0xff);
    p[1] = static_cast<char>(entry.height & 0xff);
    p[2] = 0;
    p[3] = 0;
    qToLittleEndian<quint16>(1, p + 4);
    qToLittleEndian<quint16>(bitCount, p + 6);
    qToLittleEndian<quint32>(static_cast<quint32>(data.size()), p + 8);
    qToLittleEndian<quint32>(static_cast<quint32>(kIcoHeaderSize), p + 12);
    ico.append(data);
    return ReadImageAs(ico, "ico");
}

std::map<int, QCursor>& Table() {
    static std::map<int, QCursor> table;
    return table;
}

}  // namespace

std::optional<CursorImage> DecodeCursorFile(const QByteArray& bytes) {
    const auto directory = ReadIconDirectory(View(bytes), IconFileType::Cursor);
    if (!directory) return std::nullopt;
    // The entry nearest to 32 pixels wide, the first of equals, among those inside the file.
    const IconDirectoryEntry* best = nullptr;
    for (const IconDirectoryEntry& e : directory->entries) {
        if (e.size == 0 || !e.inside) continue;
        if (best == nullptr || std::abs(e.width - 32) < std::abs(best->width - 32)) best = &e;
    }
    if (best == nullptr) return std::nullopt;
    QImage image = DecodeEntry(bytes, *best);
    if (image.isNull()) return std::nullopt;
    // A cursor's entry holds its hot spot where an icon's holds its planes and bits a pixel.
    const QPoint hot(std::clamp(int{best->planes}, 0, image.width() - 1),
                     std::clamp(int{best->bitCount}, 0, image.height() - 1));
    return CursorImage{image, hot};
}

bool Cursors::LoadFromFile(int slot, const QString& path) {
    Table().erase(slot);
    QString localPath = path;
    localPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const FileRead file =
        ReadRegularFile(QFile::encodeName(localPath).toStdString(), kMaxFileBytes);
    if (file.outcome != ReadOutcome::Read) return false;
    const auto decoded = DecodeCursorFile(QByteArray::fromStdString(file.bytes));
    if (!decoded) return false;
    Table().insert_or_assign(slot, QCursor(QPixmap::fromImage(decoded->image), decoded->hotSpot.x(),
                                           decoded->hotSpot.y()));
    return true;
}

std::optional<QCursor> Cursors::At(int slot) {
    const auto it = Table().find(slot);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

void Cursors::Apply(QWidget* w, int slot) {
    if (w == nullptr) return;
    if (const auto cursor = At(slot)) {
        w->setCursor(*cursor);
    } else {
        w->setCursor(Qt::ArrowCursor);
    }
}

void Cursors::Clear() { Table().clear(); }

}  // namespace svyatolist
