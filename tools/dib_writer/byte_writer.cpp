/*
 * U32 goes through U16 and U16 through U8, low half first: 0x11223344 is stored as 44 33 22 11.
 */
#include "tools/dib_writer/byte_writer.h"

namespace dib {

void ByteWriter::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
}

}  // namespace dib
