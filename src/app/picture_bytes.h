// Little-endian reads from a byte block, every one checked against the block's end.
#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace svyatolist::picture {

class LeBytes {
  public:
    explicit LeBytes(QByteArrayView data) : data_(data) {}

    qsizetype Size() const { return data_.size(); }
    QByteArrayView View() const { return data_; }

    // True when `count` bytes from `offset` lie inside the block (no overflow for any input).
    bool Has(std::int64_t offset, std::int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= data_.size() &&
               count <= data_.size() - offset;
    }

    // The reads give 0 outside the block; callers check Has first where it matters.
    std::uint8_t U8(std::int64_t offset) const {
        return Has(offset, 1) ? static_cast<std::uint8_t>(data_[offset]) : 0;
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
    QByteArrayView data_;
};

// Windows' MulDiv: a * b / c rounded half away from zero, on 64 bits.
inline std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t product = a * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude =
        ((product < 0 ? -product : product) + (c < 0 ? -c : c) / 2) / (c < 0 ? -c : c);
    return negative ? -magnitude : magnitude;
}

}  // namespace svyatolist::picture
