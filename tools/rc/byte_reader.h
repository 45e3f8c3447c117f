// Reads little-endian fields from a byte buffer without ever reading past its end: a read
// that would run past it returns 0 and leaves the reader failed for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rc {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Read(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Read(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    bool ok() const { return ok_; }

private:
    std::uint32_t Read(std::size_t size);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

}  // namespace rc
