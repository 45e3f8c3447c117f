// The pieces of an uncompressed device-independent bitmap, as the generators of the program's
// icon and sample picture write them.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/dib_writer/byte_writer.h"

namespace dib {

inline constexpr std::uint32_t kInfoHeaderSize = 40;

// Bytes in one row of pixels: rows are padded to a multiple of four bytes.
std::uint32_t RowBytes(int width, int bitCount);

// A BITMAPINFOHEADER without compression; `height` as the header states it (an icon states
// twice its height, colour image and mask), `imageSize` the bytes of pixel data that follow.
void WriteInfoHeader(ByteWriter& out, int width, int height, int bitCount, std::uint32_t imageSize);

// What a pixel holds: a palette index for 1 to 8 bits a pixel, 0x00RRGGBB for 24.
using PixelValue = std::function<std::uint32_t(int x, int y)>;

// Writes `height` rows, bottom row first as bitmaps store them; y counts from the top.
void WriteRows(ByteWriter& out, int width, int height, int bitCount, const PixelValue& value);

}  // namespace dib
