/*
 * Assembles each field lowest byte first, moving on only when all its bytes are there.
 */
#include "tools/rc/byte_reader.h"

namespace rc {

std::uint32_t ByteReader::Read(std::size_t size) {
    // Cannot wrap around, as offset_ never passes the buffer's size.
    if (!ok_ || bytes_.size() - offset_ < size) {
        ok_ = false;
        return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= std::uint32_t{bytes_[offset_ + i]} << (8 * i);
    }
    offset_ += size;
    return value;
}

}  // namespace rc
