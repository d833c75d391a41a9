// Little-endian reads from a block of bytes, every one checked against the block's end.
#pragma once

#include <cstdint>
#include <string_view>

namespace svyatolist {

class LittleEndianBytes {
  public:
    explicit LittleEndianBytes(std::string_view data) : data_(data) {}

    std::int64_t Size() const { return static_cast<std::int64_t>(data_.size()); }
    std::string_view Bytes() const { return data_; }

    // True when `count` bytes from `offset` lie inside the block (no overflow for any input).
    bool Has(std::int64_t offset, std::int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= Size() && count <= Size() - offset;
    }

    // The reads give 0 outside the block; callers check Has first where it matters.
    std::uint8_t U8(std::int64_t offset) const {
        return Has(offset, 1) ? static_cast<std::uint8_t>(data_[static_cast<std::size_t>(offset)])
                              : 0;
    }
    std::uint16_t U16(std::int64_t offset) const {
        return static_cast<std::uint16_t>(U8(offset) | (U8(offset + 1) << 8));
    }
    std::uint32_t U32(std::int64_t offset) const {
        return static_cast<std::uint32_t>(U16(offset)) |
               (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
    }
    std::int16_t I16(std::int64_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::int32_t I32(std::int64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

  private:
    std::string_view data_;
};

}  // namespace svyatolist
