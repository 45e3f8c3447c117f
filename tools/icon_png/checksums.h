// The two checksums a PNG file carries: CRC-32 over each chunk's type and data, and Adler-32
// over the uncompressed data inside the zlib stream. Both take any bytes and cannot fail.
#pragma once

#include <cstdint>
#include <span>

namespace icon_png {

// CRC-32 as PNG and zlib define it: polynomial 0xEDB88320 (reflected), starting from all ones
// and inverted at the end. `previous` continues a checksum over data given in pieces.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous = 0);

// Adler-32 as zlib defines it; the checksum of no bytes is 1.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

}  // namespace icon_png
