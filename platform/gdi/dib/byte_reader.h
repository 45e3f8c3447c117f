// Little-endian reads from a byte span. A read past the end fails, returns zeros and leaves the
// reader failed, so a parser can read a whole header and check once.
#pragma once

#include <cstddef>
#include <span>

#include "platform/gdi/gdi.h"

namespace gdi {

class ByteReader {
public:
    explicit ByteReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

    BYTE U8();
    WORD U16();
    DWORD U32();
    LONG S32();
    // The next `count` bytes, or an empty span (and a failed reader) when fewer are left.
    std::span<const BYTE> Bytes(std::size_t count);
    void Skip(std::size_t count) { Bytes(count); }

    bool Failed() const { return failed_; }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

private:
    std::span<const BYTE> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace gdi
