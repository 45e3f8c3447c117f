// Decodes 8- and 4-bit run-length-coded pixels into a bitmap.
//
// Damaged streams are read as far as they make sense: pixels that run past a row's end are
// dropped, a delta past the right edge stops at the edge, codes after the last row are ignored.
// Pixels the stream skips (by a delta, an early end of line or of bitmap) take palette index 0.
// Every pixel of the bitmap is written exactly once.
#pragma once

#include <cstddef>
#include <span>

#include "platform/gdi/dib/byte_source.h"
#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/gdi.h"

namespace gdi {

class RleDecoder {
public:
    // `bitsPerIndex` is 8 or 4. Without `topDown` the stream's first row is the bottom one.
    RleDecoder(Bitmap& bitmap, const Palette& palette, unsigned bitsPerIndex, bool topDown);

    // Fails only when the stream ends before it has covered every row.
    [[nodiscard]] DecodeStatus Decode(std::span<const BYTE> stream);

private:
    void Put(BYTE index);
    void PutRun(BYTE count, BYTE indices);
    void PutLiteral(std::span<const BYTE> indices, unsigned count);
    // Fills the skipped pixels with index 0 up to (x, row), in stream order.
    void SkipTo(std::ptrdiff_t x, std::ptrdiff_t row);
    void FillRow(std::ptrdiff_t end);
    COLORREF* RowPixels() const;

    Bitmap& bitmap_;
    const Palette& palette_;
    unsigned bitsPerIndex_;
    bool topDown_;
    std::ptrdiff_t x_ = 0;
    std::ptrdiff_t row_ = 0;  // in stream order
};

}  // namespace gdi
