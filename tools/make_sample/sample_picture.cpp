/*
 * Computes the sample bitmap from formulas, one pixel at a time. SamplePixel decides the colour of
 * a point, and MakeSamplePicture writes the two headers and then passes that function to the row
 * writer. The sizes are worked out first because the file header, which comes before the pixels,
 * states them.
 */
#include "tools/make_sample/sample_picture.h"

#include <cstdlib>

#include "tools/dib_writer/byte_writer.h"
#include "tools/dib_writer/dib_writer.h"

namespace sample {

namespace {

constexpr int kBitCount = 24;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr int kRampHeight = 30;
constexpr int kRamps = 4;

// The channels each ramp keeps, top to bottom: grey, red, green, blue.
constexpr std::uint32_t kRampMasks[kRamps] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr std::uint32_t kGround = 0xA0A0A0;
constexpr std::uint32_t kDisc = 0xF0C828;
constexpr std::uint32_t kSquare = 0x2896DC;
constexpr std::uint32_t kTriangle = 0xC8288C;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Copies the level into all three channels, as 0x80 becomes 0x808080. The level must stay within 0
// to 255, or it would carry into the next channel.
constexpr std::uint32_t Grey(int level) {
    return static_cast<std::uint32_t>(level) * 0x010101;
}

bool InDisc(int x, int y) {
    const int dx = x - 62;
    const int dy = y - 195;
    return dx * dx + dy * dy <= 45 * 45;
}

bool InRectangle(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// Apex (250, 150), base from (205, 240) to (295, 240).
bool InTriangle(int x, int y) {
    // Comparing twice the distance avoids rounding a half: row 150 holds only x = 250, and row 239
    // reaches 44 pixels to each side.
    return y >= 150 && y < 240 && 2 * std::abs(x - 250) <= y - 150;
}

}  // namespace

std::uint32_t SamplePixel(int x, int y) {
    if (y < kRamps * kRampHeight) {
        // Dividing by the last column's index makes the ramp reach both ends: 0 at x = 0 and 255
        // at x = 299.
        const int level = x * 255 / (kWidth - 1);
        return Grey(level) & kRampMasks[y / kRampHeight];
    }
    // The shapes below the ramps do not overlap, so the order of these tests does not affect the
    // picture.
    if (InDisc(x, y)) {
        return kDisc;
    }
    if (InRectangle(x, y, 120, 160, 190, 230)) {
        return kSquare;
    }
    if (InTriangle(x, y)) {
        return kTriangle;
    }
    if (InRectangle(x, y, 120, 240, 150, 262)) {
        return kWhite;
    }
    if (InRectangle(x, y, 160, 240, 190, 262)) {
        return kBlack;
    }
    return kGround;
}

std::vector<std::uint8_t> MakeSamplePicture() {
    const std::uint32_t imageSize = dib::RowBytes(kWidth, kBitCount) * kHeight;
    const std::uint32_t pixelOffset = kFileHeaderSize + dib::kInfoHeaderSize;
    // BITMAPFILEHEADER: 0 "BM", 2 file size, 6 and 8 reserved, 10 offset of the pixels.
    dib::ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(pixelOffset + imageSize);
    out.U16(0);
    out.U16(0);
    out.U32(pixelOffset);
    dib::WriteInfoHeader(out, kWidth, kHeight, kBitCount, imageSize);
    dib::WriteRows(out, kWidth, kHeight, kBitCount, SamplePixel);
    return out.bytes();
}

}  // namespace sample
