#include "shell/icon_directory.h"

#include <algorithm>

#include "shell/le_bytes.h"

namespace svyatolist {

std::optional<IconDirectory> ReadIconDirectory(std::string_view bytes, IconFileType type) {
    const LittleEndianBytes in(bytes);
    if (!in.Has(0, kIconDirectoryHeaderSize)) return std::nullopt;
    if (in.U16(0) != 0 || in.U16(2) != static_cast<std::uint16_t>(type)) return std::nullopt;
    IconDirectory directory;
    directory.count = in.U16(4);
    if (directory.count < 1) return std::nullopt;
    directory.end = kIconDirectoryHeaderSize + directory.count * kIconDirectoryEntrySize;
    const std::int64_t whole = (in.Size() - kIconDirectoryHeaderSize) / kIconDirectoryEntrySize;
    directory.entries.reserve(static_cast<std::size_t>(std::min(directory.count, whole)));
    for (std::int64_t i = 0; i < directory.count; ++i) {
        const std::int64_t at = kIconDirectoryHeaderSize + i * kIconDirectoryEntrySize;
        if (!in.Has(at, kIconDirectoryEntrySize)) break;
        IconDirectoryEntry entry;
        entry.width = in.U8(at) == 0 ? 256 : in.U8(at);
        entry.height = in.U8(at + 1) == 0 ? 256 : in.U8(at + 1);
        entry.planes = in.U16(at + 4);
        entry.bitCount = in.U16(at + 6);
        entry.size = in.U32(at + 8);
        entry.offset = in.U32(at + 12);
        entry.inside = in.Has(entry.offset, entry.size);
        directory.entries.push_back(entry);
    }
    return directory;
}

}  // namespace svyatolist
