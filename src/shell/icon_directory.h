// The directory that leads an icon (.ico) or a cursor (.cur) file: a header of 6 bytes (a
// reserved 0, the file's type, the number of pictures) and an entry of 16 bytes for each picture
// (its width and height, a stored 0 meaning 256; two 16-bit fields, the colour planes and the
// bits a pixel of an icon, the hot spot of a cursor; the picture's size and where it starts).
// Read here for both kinds, every field checked against the bytes at hand; what a reader does
// with an entry that points outside the file is its own choice.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace svyatolist {

enum class IconFileType : std::uint16_t { Icon = 1, Cursor = 2 };

inline constexpr std::int64_t kIconDirectoryHeaderSize = 6;
inline constexpr std::int64_t kIconDirectoryEntrySize = 16;

struct IconDirectoryEntry {
    std::int64_t width = 0;      // 1 to 256
    std::int64_t height = 0;     // 1 to 256
    std::uint16_t planes = 0;    // of a cursor: the hot spot's x
    std::uint16_t bitCount = 0;  // of a cursor: the hot spot's y
    std::int64_t size = 0;
    std::int64_t offset = 0;
    bool inside = false;  // the picture's `size` bytes from `offset` lie inside the file
};

struct IconDirectory {
    std::int64_t count = 0;  // the number of entries the header gives, at least 1
    std::int64_t end = 0;    // where those entries end, that is where the pictures may start
    // The entries that lie wholly inside the file, in the file's order: all `count` of them
    // unless the file ends inside the directory.
    std::vector<IconDirectoryEntry> entries;
};

// The directory of a file of the given type; nullopt when the bytes end inside the header, the
// reserved field is not 0, the type is another or the header gives no entry.
std::optional<IconDirectory> ReadIconDirectory(std::string_view bytes, IconFileType type);

}  // namespace svyatolist
