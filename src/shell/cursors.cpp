#include "shell/cursors.h"

#include "shell/image_read.h"

#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "shell/safe_save.h"

namespace svyatolist {
namespace {

// A cursor file of a few 256 x 256 pictures stays well below this.
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
constexpr int kDirHeaderSize = 6;
constexpr int kDirEntrySize = 16;

quint16 U16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 U32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

struct Entry {
    int width = 0;
    int height = 0;
    QPoint hotSpot;
    quint32 size = 0;
    quint32 offset = 0;
};

// Decodes one picture of the container: a PNG as it is, a bitmap by wrapping it as the only
// entry of an icon container (type 1), which Qt's icon reader understands.
QImage DecodeEntry(const QByteArray& bytes, const Entry& entry) {
    const QByteArray data = bytes.mid(entry.offset, entry.size);
    if (data.startsWith("\x89PNG")) return ReadImageAs(data, "png");
    if (data.size() < 16) return {};
    const quint16 bitCount = U16(data, 14);
    QByteArray ico(kDirHeaderSize + kDirEntrySize, '\0');
    char* p = ico.data();
    qToLittleEndian<quint16>(0, p);
    qToLittleEndian<quint16>(1, p + 2);
    qToLittleEndian<quint16>(1, p + 4);
    p += kDirHeaderSize;
    p[0] = static_cast<char>(entry.width & 0xff);
    p[1] = static_cast<char>(entry.height & 0xff);
    p[2] = 0;
    p[3] = 0;
    qToLittleEndian<quint16>(1, p + 4);
    qToLittleEndian<quint16>(bitCount, p + 6);
    qToLittleEndian<quint32>(static_cast<quint32>(data.size()), p + 8);
    qToLittleEndian<quint32>(kDirHeaderSize + kDirEntrySize, p + 12);
    ico.append(data);
    return ReadImageAs(ico, "ico");
}

std::map<int, QCursor>& Table() {
    static std::map<int, QCursor> table;
    return table;
}

}  // namespace

std::optional<CursorImage> DecodeCursorFile(const QByteArray& bytes) {
    if (bytes.size() < kDirHeaderSize + kDirEntrySize) return std::nullopt;
    if (U16(bytes, 0) != 0 || U16(bytes, 2) != 2) return std::nullopt;
    const int count = U16(bytes, 4);
    if (count < 1) return std::nullopt;
    std::optional<Entry> best;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = kDirHeaderSize + static_cast<qsizetype>(i) * kDirEntrySize;
        if (at + kDirEntrySize > bytes.size()) break;
        Entry e;
        e.width = static_cast<unsigned char>(bytes[at]);
        e.height = static_cast<unsigned char>(bytes[at + 1]);
        if (e.width == 0) e.width = 256;
        if (e.height == 0) e.height = 256;
        e.hotSpot = QPoint(U16(bytes, at + 4), U16(bytes, at + 6));
        e.size = U32(bytes, at + 8);
        e.offset = U32(bytes, at + 12);
        if (e.size == 0 || e.offset > static_cast<quint64>(bytes.size()) ||
            e.size > static_cast<quint64>(bytes.size()) - e.offset) {
            continue;
        }
        if (!best || std::abs(e.width - 32) < std::abs(best->width - 32)) best = e;
    }
    if (!best) return std::nullopt;
    QImage image = DecodeEntry(bytes, *best);
    if (image.isNull()) return std::nullopt;
    const QPoint hot(std::clamp(best->hotSpot.x(), 0, image.width() - 1),
                     std::clamp(best->hotSpot.y(), 0, image.height() - 1));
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
