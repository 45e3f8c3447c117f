/*
 * The integer reads all go through Bytes, which alone moves the position and sets the failure
 * flag; they take an empty span as failure and return 0.
 */
#include "platform/gdi/dib/byte_reader.h"

namespace gdi {

std::span<const BYTE> ByteReader::Bytes(std::size_t count) {
    // Comparing with what remains avoids a sum that could wrap. A failed read leaves the position
    // where it was.
    if (failed_ || count > Remaining()) {
        failed_ = true;
        return {};
    }
    const std::span<const BYTE> taken = bytes_.subspan(position_, count);
    position_ += count;
    return taken;
}

BYTE ByteReader::U8() {
    const std::span<const BYTE> b = Bytes(1);
    return b.empty() ? BYTE{0} : b[0];
}

WORD ByteReader::U16() {
    const std::span<const BYTE> b = Bytes(2);
    return b.empty() ? WORD{0} : static_cast<WORD>(b[0] | b[1] << 8);
}

DWORD ByteReader::U32() {
    const std::span<const BYTE> b = Bytes(4);
    if (b.empty()) {
        return 0;
    }
    return DWORD{b[0]} | DWORD{b[1]} << 8 | DWORD{b[2]} << 16 | DWORD{b[3]} << 24;
}

LONG ByteReader::S32() {
    return static_cast<LONG>(U32());
}

}  // namespace gdi
