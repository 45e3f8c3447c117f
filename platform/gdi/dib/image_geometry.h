// The sizes of a picture's stored rows and of its decoded bitmap, checked before allocating,
// and the checked arithmetic they are computed with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// The largest picture accepted (2^27 = 134 million pixels, e.g. 16384 x 8192). The program
// holds the bitmap (4 bytes a pixel) and a saved-pixel store of 40 bytes a pixel: about
// 5.5 GiB at the cap.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 27;

// Size arithmetic in 64 bits that remembers an overflow, so that a whole expression such as
// height * stride + offset is checked once, before anything is allocated from it.
class CheckedSize {
public:
    constexpr CheckedSize(std::uint64_t value) : value_(value) {}

    CheckedSize operator+(CheckedSize other) const;
    CheckedSize operator*(CheckedSize other) const;

    bool Overflowed() const { return overflowed_; }
    // Meaningful only when !Overflowed().
    std::uint64_t Value() const { return value_; }
    // False on overflow, so a comparison against a limit needs no separate check.
    bool AtMost(std::uint64_t limit) const { return !overflowed_ && value_ <= limit; }

private:
    std::uint64_t value_;
    bool overflowed_ = false;
};

struct ImageGeometry {
    std::ptrdiff_t width;
    std::ptrdiff_t height;
    std::uint64_t rowBytes;  // bytes that hold one row's pixels
    std::uint64_t stride;    // rowBytes padded to whole 32-bit words, as rows are stored
    // Every row but the last at full stride; the last row's padding may be missing.
    std::uint64_t dataBytes;
};

// `height` is the number of rows, without the sign that marks top-down order. Sizes that do
// not fit 64 bits are refused as too large; zero or negative sizes as damaged.
DecodeResult<ImageGeometry> MeasureImage(std::int64_t width, std::int64_t height, WORD bitCount);

// Asked with a picture's size, as it will be shown, once it is within the pixel cap and before
// any of its pixels is decoded; false refuses the picture. An empty check approves every size.
using PictureSizeCheck = std::function<bool(LONG width, LONG height)>;

// A bitmap of the picture's size with every pixel still to be written, made as a DIB section
// (as every picture the readers make is), or "too large" when the picture is over `maxPixels`,
// `approve` refuses it, or the memory cannot be had.
DecodeResult<std::unique_ptr<Bitmap>> AllocateBitmap(const ImageGeometry& geometry,
                                                     std::uint64_t maxPixels = kMaxPixels,
                                                     const PictureSizeCheck& approve = {});
// The same for a picture a library decodes, of `width` x `height` pixels as it will be shown.
DecodeResult<std::unique_ptr<Bitmap>> AllocateBitmap(std::int64_t width, std::int64_t height,
                                                     std::uint64_t maxPixels,
                                                     const PictureSizeCheck& approve);

}  // namespace gdi
