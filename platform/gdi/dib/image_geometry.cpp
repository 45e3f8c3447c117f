/*
 * Computes the row and data sizes of a picture and allocates its bitmap, guarding the arithmetic
 * against oversized dimensions. CheckedSize carries an overflow flag through sums and products, so
 * MeasureImage can test a whole chain of steps once at its end. AllocateBitmap applies the pixel
 * cap, then the caller's optional check, and only then asks for memory.
 */
#include "platform/gdi/dib/image_geometry.h"

#include <algorithm>
#include <new>
#include <string>

namespace gdi {

CheckedSize CheckedSize::operator+(CheckedSize other) const {
    CheckedSize sum(0);
    // The flag is sticky: once an operand has overflowed, so has every result built from it. The
    // addition is then skipped and the value stays 0, so Value() means something only after
    // Overflowed() has been ruled out.
    sum.overflowed_ = overflowed_ || other.overflowed_ ||
                      __builtin_add_overflow(value_, other.value_, &sum.value_);
    return sum;
}

CheckedSize CheckedSize::operator*(CheckedSize other) const {
    CheckedSize product(0);
    product.overflowed_ = overflowed_ || other.overflowed_ ||
                          __builtin_mul_overflow(value_, other.value_, &product.value_);
    return product;
}

DecodeResult<ImageGeometry> MeasureImage(std::int64_t width, std::int64_t height, WORD bitCount) {
    if (width <= 0 || height <= 0) {
        return BadFormat("picture size " + std::to_string(width) + " x " + std::to_string(height) +
                         " is empty or negative");
    }
    // Three 24-bit pixels make 72 bits: 9 bytes of data, and (72 + 31) / 32 * 4 = 12 bytes with
    // padding to a 4-byte boundary.
    const CheckedSize rowBits = CheckedSize(static_cast<std::uint64_t>(width)) * bitCount;
    const CheckedSize paddedRowBits = rowBits + 31;
    if (paddedRowBits.Overflowed()) {
        return TooLarge("rows are too long");
    }
    // Adding 7 cannot wrap, because adding 31 has just been shown to fit.
    const std::uint64_t rowBytes = (rowBits.Value() + 7) / 8;
    const std::uint64_t stride = paddedRowBits.Value() / 32 * 4;
    // The last row counts without its padding, so two of those rows need 12 + 9 = 21 bytes.
    const CheckedSize dataBytes =
        CheckedSize(static_cast<std::uint64_t>(height - 1)) * stride + rowBytes;
    if (dataBytes.Overflowed()) {
        return TooLarge("pixel data does not fit 64 bits");
    }
    return ImageGeometry{static_cast<std::ptrdiff_t>(width), static_cast<std::ptrdiff_t>(height),
                         rowBytes, stride, dataBytes.Value()};
}

DecodeResult<std::unique_ptr<Bitmap>> AllocateBitmap(const ImageGeometry& geometry,
                                                     std::uint64_t maxPixels,
                                                     const PictureSizeCheck& approve) {
    const CheckedSize pixels = CheckedSize(static_cast<std::uint64_t>(geometry.width)) *
                               static_cast<std::uint64_t>(geometry.height);
    const auto picture = [&geometry] {
        return "picture of " + std::to_string(geometry.width) + " x " +
               std::to_string(geometry.height) + " pixels";
    };
    // The caller can lower the limit but not raise it above kMaxPixels.
    if (!pixels.AtMost(std::min(maxPixels, kMaxPixels))) {
        return TooLarge(picture() + " is over the limit of " +
                        std::to_string(std::min(maxPixels, kMaxPixels)) + " pixels");
    }
    // Within the cap each side fits a LONG.
    if (approve &&
        !approve(static_cast<LONG>(geometry.width), static_cast<LONG>(geometry.height))) {
        return TooLarge(picture() + " refused by the size check");
    }
    // A failed allocation becomes an ordinary error result, so callers handle it like any other
    // refusal.
    try {
        auto bitmap = std::make_unique<Bitmap>(geometry.width, geometry.height);
        bitmap->dibSection = true;
        return bitmap;
    } catch (const std::bad_alloc&) {
        return TooLarge("no memory for the picture");
    }
}

DecodeResult<std::unique_ptr<Bitmap>> AllocateBitmap(std::int64_t width, std::int64_t height,
                                                     std::uint64_t maxPixels,
                                                     const PictureSizeCheck& approve) {
    // Measuring rejects sides of zero or less before they are cast to unsigned. The 32 bits affect
    // only the row and data sizes, which the other overload does not use.
    const DecodeResult<ImageGeometry> geometry = MeasureImage(width, height, 32);
    if (!geometry.HasValue()) {
        return geometry.Error();
    }
    return AllocateBitmap(geometry.Value(), maxPixels, approve);
}

}  // namespace gdi
