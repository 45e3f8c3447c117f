/*
 * Computes both checksums a byte at a time: Crc32 through a table built at compile time, Adler32
 * through two running sums.
 */
#include "tools/icon_png/checksums.h"

#include <array>

namespace icon_png {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        // Carries n through eight single-bit steps, so that Crc32 can take a whole byte with one
        // lookup.
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

constexpr std::uint32_t kAdlerModulus = 65521;
// The most bytes whose sums cannot overflow 32 bits before they are reduced, as zlib counts.
constexpr std::size_t kAdlerRun = 5552;

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous) {
    // Undoes the inversion that ended the previous piece; a `previous` of 0 gives the all-ones
    // start.
    std::uint32_t c = ~previous;
    for (const std::uint8_t byte : bytes) {
        c = kCrcTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    }
    return ~c;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    while (!bytes.empty()) {
        const std::span<const std::uint8_t> run = bytes.first(std::min(bytes.size(), kAdlerRun));
        for (const std::uint8_t byte : run) {
            a += byte;
            b += a;
        }
        // Reduced below 65521, each sum fits 16 bits, which the packing into one result relies on.
        a %= kAdlerModulus;
        b %= kAdlerModulus;
        bytes = bytes.subspan(run.size());
    }
    return b << 16 | a;
}

}  // namespace icon_png
