// A PNG reader for what the encoder writes and nothing more: 8-bit RGBA, unfiltered rows, the
// image data in stored deflate blocks. It checks every CRC, the zlib header, each block's
// length against its complement, the Adler-32 and the chunk order, with checksums computed bit
// by bit here rather than by the encoder's own functions.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tools/icon_png/png_encoder.h"

namespace icon_png::test {

struct ReadPng {
    RgbaImage image{};
    std::string error{};  // what is wrong with the file; empty when it was read
};

ReadPng ReadStoredPng(std::span<const std::uint8_t> file);

}  // namespace icon_png::test
