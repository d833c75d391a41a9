// The directory of icon and cursor files, read on small hand-made byte blocks.
#include "shell/icon_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "shell/le_bytes.h"

namespace svyatolist {
namespace {

// Appends the low 16 bits of v, low byte first, so 0x1234 goes out as 34 12. Higher bits are
// dropped by the masks.
void Put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

// The low half goes first, which together with Put16 gives full little-endian order: 0x84030201
// becomes 01 02 03 84.
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// Builds the 6 bytes that precede the entries. Nothing is checked, so the tests can also build
// headers the reader has to refuse, or a count that does not match the entries that follow.
std::string Header(std::uint16_t reserved, std::uint16_t type, std::uint16_t count) {
    std::string out;
    Put16(out, reserved);
    Put16(out, type);
    Put16(out, count);
    return out;
}

// Values as they are stored in the file, with defaults so that a test names only the fields it is
// about. Designated initialisers must follow the order of these members.
struct EntryBytes {
    std::uint8_t width = 32;
    std::uint8_t height = 32;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 32;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// Gives exactly 16 bytes: four single bytes, two 16-bit and two 32-bit values. The offsets used in
// the tests (22 after one entry, 38 after two) depend on this size and on the 6-byte header.
std::string Entry(const EntryBytes& e) {
    std::string out;
    out.push_back(static_cast<char>(e.width));
    out.push_back(static_cast<char>(e.height));
    out.push_back('\x10');  // colours in the palette: not read
    out.push_back('\0');
    Put16(out, e.planes);
    Put16(out, e.bitCount);
    Put32(out, e.size);
    Put32(out, e.offset);
    return out;
}

TEST(IconDirectory, ReadsEveryFieldOfAnEntry) {
    // A stored width or height of 0 is expected back as 256. The values 300 and 0xfffe need both
    // bytes of their field, and the latter would come out negative if read as signed.
    std::string bytes =
        Header(0, 2, 2) +
        Entry({.width = 0, .height = 48, .planes = 7, .bitCount = 300, .size = 7, .offset = 38}) +
        Entry({.width = 16,
               .height = 0,
               .planes = 0x1234,
               .bitCount = 0xfffe,
               .size = 2,
               .offset = 40});
    // The directory takes 6 + 2 * 16 = 38 bytes, so the file is 44 long. The first picture would
    // end at 38 + 7 = 45, the second ends at 40 + 2 = 42.
    bytes += "abcdef";  // the first picture runs one byte past the end
    const auto directory = ReadIconDirectory(bytes, IconFileType::Cursor);
    ASSERT_TRUE(directory.has_value());
    EXPECT_EQ(directory->count, 2);
    EXPECT_EQ(directory->end, 38);
    // width, height, planes, bit count, size, offset, inside
    const IconDirectoryEntry want[] = {{256, 48, 7, 300, 7, 38, false},
                                       {16, 256, 0x1234, 0xfffe, 2, 40, true}};
    // Stops the test on a wrong count, since the loop below indexes entries by the size of want.
    ASSERT_EQ(directory->entries.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const IconDirectoryEntry& got = directory->entries[i];
        EXPECT_EQ(got.width, want[i].width) << i;
        EXPECT_EQ(got.height, want[i].height) << i;
        EXPECT_EQ(got.planes, want[i].planes) << i;
        EXPECT_EQ(got.bitCount, want[i].bitCount) << i;
        EXPECT_EQ(got.size, want[i].size) << i;
        EXPECT_EQ(got.offset, want[i].offset) << i;
        EXPECT_EQ(got.inside, want[i].inside) << i;
    }
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    IconFileType type;
};

class IconDirectoryRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(IconDirectoryRefused, GivesNothing) {
    const RefusedCase& c = GetParam();
    EXPECT_FALSE(ReadIconDirectory(c.bytes, c.type).has_value()) << c.name;
}

// Behind a 6-byte header the entry ends at byte 22, just where its one-byte picture "x" lies. With
// a valid header this makes a readable file, so a refusal comes from the header alone.
const std::string kOneEntry = Entry({.size = 1, .offset = 22}) + "x";

INSTANTIATE_TEST_SUITE_P(
    Headers, IconDirectoryRefused,
    testing::Values(
        RefusedCase{"empty", "", IconFileType::Icon},
        RefusedCase{"header cut", Header(0, 1, 1).substr(0, 5), IconFileType::Icon},
        RefusedCase{"reserved set", Header(1, 1, 1) + kOneEntry, IconFileType::Icon},
        RefusedCase{"cursor read as icon", Header(0, 2, 1) + kOneEntry, IconFileType::Icon},
        RefusedCase{"icon read as cursor", Header(0, 1, 1) + kOneEntry, IconFileType::Cursor},
        RefusedCase{"unknown type", Header(0, 3, 1) + kOneEntry, IconFileType::Icon},
        RefusedCase{"no entries", Header(0, 1, 0) + kOneEntry, IconFileType::Icon},
        RefusedCase{"no entries, cursor", Header(0, 2, 0), IconFileType::Cursor}));

TEST(IconDirectory, TakesEachTypeAsItself) {
    for (const IconFileType type : {IconFileType::Icon, IconFileType::Cursor}) {
        // The cast works because the enumerators have the numeric values of the header's type
        // field: 1 for icons, 2 for cursors.
        const std::string bytes = Header(0, static_cast<std::uint16_t>(type), 1) + kOneEntry;
        const auto directory = ReadIconDirectory(bytes, type);
        ASSERT_TRUE(directory.has_value());
        ASSERT_EQ(directory->entries.size(), 1u);
        EXPECT_TRUE(directory->entries[0].inside);
    }
}

TEST(IconDirectory, KeepsOnlyTheEntriesBeforeTheFileEnds) {
    // Three entries announced; the file ends 15 bytes into the second.
    const std::string bytes =
        Header(0, 1, 3) + Entry({.size = 1, .offset = 0}) + Entry({}).substr(0, 15);
    const auto directory = ReadIconDirectory(bytes, IconFileType::Icon);
    ASSERT_TRUE(directory.has_value());
    // The count and the end follow the header, not the bytes present: the end is 54 although the
    // file has only 6 + 16 + 15 = 37 bytes. Only whole entries are listed, so code that walks them
    // must use entries.size(), not count.
    EXPECT_EQ(directory->count, 3);
    EXPECT_EQ(directory->end, 6 + 3 * 16);
    EXPECT_EQ(directory->entries.size(), 1u);
    // A header alone announces entries and holds none.
    const auto bare = ReadIconDirectory(Header(0, 1, 2), IconFileType::Icon);
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->count, 2);
    EXPECT_TRUE(bare->entries.empty());
}

struct PlaceCase {
    std::uint32_t size;
    std::uint32_t offset;
    bool inside;
};

class IconDirectoryPlace : public testing::TestWithParam<PlaceCase> {};

// The file is 22 bytes of directory and 10 of pictures.
TEST_P(IconDirectoryPlace, TellsWhetherThePictureIsInsideTheFile) {
    const PlaceCase& c = GetParam();
    // The file is 32 bytes long, so a picture is inside when offset plus size is at most 32: 10 at
    // 22 fits, 11 at 22 does not.
    const std::string bytes =
        Header(0, 1, 1) + Entry({.size = c.size, .offset = c.offset}) + std::string(10, 'p');
    const auto directory = ReadIconDirectory(bytes, IconFileType::Icon);
    ASSERT_TRUE(directory.has_value());
    ASSERT_EQ(directory->entries.size(), 1u);
    EXPECT_EQ(directory->entries[0].inside, c.inside) << c.size << " at " << c.offset;
}

// An empty picture may start right at the end (0 at 32), and one that overlaps the directory still
// counts as inside (32 at 0). The huge values catch a sum made in 32 bits: 0xffffffff + 22 would
// wrap to 21 and look inside.
INSTANTIATE_TEST_SUITE_P(Places, IconDirectoryPlace,
                         testing::Values(PlaceCase{10, 22, true}, PlaceCase{11, 22, false},
                                         PlaceCase{1, 31, true}, PlaceCase{1, 32, false},
                                         PlaceCase{0, 32, true}, PlaceCase{0, 33, false},
                                         PlaceCase{32, 0, true}, PlaceCase{0xffffffffu, 22, false},
                                         PlaceCase{2, 0xffffffffu, false},
                                         PlaceCase{0xffffffffu, 0xffffffffu, false}));

TEST(LittleEndianBytes, ReadsInsideAndGivesZeroOutside) {
    const std::string bytes("\x01\x02\x03\x84\xff", 5);
    const LittleEndianBytes in(bytes);
    EXPECT_EQ(in.Size(), 5);
    EXPECT_EQ(in.U8(4), 0xff);
    EXPECT_EQ(in.U16(0), 0x0201);
    EXPECT_EQ(in.U32(0), 0x84030201u);
    EXPECT_EQ(in.I32(0), static_cast<std::int32_t>(0x84030201u));
    // Bytes 84 ff make 0xff84, which is -124 as a signed 16-bit value.
    EXPECT_EQ(in.I16(3), static_cast<std::int16_t>(0xff84));
    EXPECT_EQ(in.U16(4), 0x00ff);  // the byte past the end reads as 0
    EXPECT_EQ(in.U8(5), 0);
    EXPECT_EQ(in.U8(-1), 0);
    // An empty range at the very end is held, a negative offset or length is not.
    EXPECT_TRUE(in.Has(5, 0));
    EXPECT_FALSE(in.Has(5, 1));
    EXPECT_FALSE(in.Has(-1, 1));
    EXPECT_FALSE(in.Has(1, -1));
    // Adding these two would overflow a signed 64-bit integer, so the range check has to work
    // without forming that sum.
    EXPECT_FALSE(in.Has(INT64_MAX, INT64_MAX));
}

}  // namespace
}  // namespace svyatolist
