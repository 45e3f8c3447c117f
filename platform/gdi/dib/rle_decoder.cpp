/*
 * Expands the stream in one pass: Decode reads byte pairs, sending runs and literals to Put and
 * skips to SkipTo. x_ and row_ are a shared cursor in stream order that never returns to a pixel
 * it has passed; SkipTo alone advances row_. Bitmap pixels start uninitialised, so skipped ones
 * must be filled here. Decode does not reset the cursor, so an object serves one stream.
 */
#include "platform/gdi/dib/rle_decoder.h"

#include <algorithm>

namespace gdi {

namespace {

// The second byte of a pair whose first byte is 0.
constexpr BYTE kEndOfLine = 0;
constexpr BYTE kEndOfBitmap = 1;
constexpr BYTE kDelta = 2;

}  // namespace

// Keeps references to the bitmap and the palette, so both must outlive the decoder.
RleDecoder::RleDecoder(Bitmap& bitmap, const Palette& palette, unsigned bitsPerIndex, bool topDown)
    : bitmap_(bitmap), palette_(palette), bitsPerIndex_(bitsPerIndex), topDown_(topDown) {}

DecodeStatus RleDecoder::Decode(std::span<const BYTE> stream) {
    ByteReader reader(stream);
    // Reaching the right edge of the last row does not end the loop; an end-of-line, end-of-bitmap
    // or delta code that moves row_ does.
    while (row_ < bitmap_.height) {
        const BYTE count = reader.U8();
        const BYTE code = reader.U8();
        if (reader.Failed()) {
            return BadFormat("run-length data ends before the end of the bitmap");
        }
        if (count > 0) {
            PutRun(count, code);
            continue;
        }
        switch (code) {
            case kEndOfLine:
                SkipTo(0, row_ + 1);
                break;
            case kEndOfBitmap:
                SkipTo(0, bitmap_.height);
                break;
            case kDelta: {
                const BYTE right = reader.U8();
                const BYTE down = reader.U8();
                if (reader.Failed()) {
                    return BadFormat("run-length data ends inside a delta");
                }
                SkipTo(x_ + right, row_ + down);
                break;
            }
            default: {
                // A literal run of `code` indices, padded to a 16-bit boundary.
                const std::size_t bytes = bitsPerIndex_ == 8 ? code : (code + 1u) / 2;
                // Five 4-bit indices take 3 bytes and 1 of padding. `code` is at least 3 here, so
                // `bytes` is at least 2 and an empty span means a failed read.
                const std::span<const BYTE> indices = reader.Bytes(bytes);
                reader.Skip(bytes % 2);
                if (indices.empty()) {
                    return BadFormat("run-length data ends inside a literal run");
                }
                PutLiteral(indices, code);
                break;
            }
        }
    }
    return std::nullopt;
}

COLORREF* RleDecoder::RowPixels() const {
    return bitmap_.Row(topDown_ ? row_ : bitmap_.height - 1 - row_);
}

void RleDecoder::Put(BYTE index) {
    if (x_ < bitmap_.width) {
        RowPixels()[x_++] = palette_[index];
    }
}

void RleDecoder::PutRun(BYTE count, BYTE indices) {
    if (bitsPerIndex_ == 8) {
        for (unsigned i = 0; i < count; ++i) {
            Put(indices);
        }
        return;
    }
    // The two indices alternate, high nibble first: count 5 with 0x12 gives 1, 2, 1, 2, 1.
    const BYTE pair[2] = {static_cast<BYTE>(indices >> 4), static_cast<BYTE>(indices & 0x0F)};
    for (unsigned i = 0; i < count; ++i) {
        Put(pair[i % 2]);
    }
}

void RleDecoder::PutLiteral(std::span<const BYTE> indices, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        if (bitsPerIndex_ == 8) {
            Put(indices[i]);
        } else {
            const BYTE packed = indices[i / 2];
            Put(i % 2 == 0 ? static_cast<BYTE>(packed >> 4) : static_cast<BYTE>(packed & 0x0F));
        }
    }
}

void RleDecoder::FillRow(std::ptrdiff_t end) {
    if (x_ < end) {
        std::fill(RowPixels() + x_, RowPixels() + end, palette_[0]);
        x_ = end;
    }
}

void RleDecoder::SkipTo(std::ptrdiff_t x, std::ptrdiff_t row) {
    const std::ptrdiff_t lastRow = std::min(row, bitmap_.height);
    if (row_ < lastRow) {
        FillRow(bitmap_.width);
        // The whole rows in between form one block of the bitmap, whichever way rows run:
        // filling it at once keeps a long skip in a tall, narrow picture fast.
        const std::ptrdiff_t rows = lastRow - row_ - 1;
        // Bottom-up, the block's top row comes last in the stream: with height 10, row_ 2 and
        // lastRow 6, stream rows 3 to 5 are bitmap rows 6 to 4, so top is 4.
        const std::ptrdiff_t top = topDown_ ? row_ + 1 : bitmap_.height - lastRow;
        std::fill_n(bitmap_.Row(top), rows * bitmap_.width, palette_[0]);
        row_ = lastRow;
        x_ = 0;
    }
    if (row_ < bitmap_.height) {
        FillRow(std::min(x, bitmap_.width));
    }
}

}  // namespace gdi
