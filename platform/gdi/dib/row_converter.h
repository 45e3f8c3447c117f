// Turns one stored row of an uncompressed bitmap into COLORREF pixels.
#pragma once

#include <cstddef>

#include "platform/gdi/dib/bit_fields.h"
#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/dib/palette.h"

namespace gdi {

class RowConverter {
public:
    static DecodeResult<RowConverter> Create(const DibHeader& header, const Palette& palette);

    // `source` holds at least the row's pixel bytes (ImageGeometry::rowBytes); `destination`
    // has room for `width` pixels.
    void Convert(const BYTE* source, COLORREF* destination, std::ptrdiff_t width) const;

private:
    enum class Layout { kIndexed, kIndexed8, kBgr24, kBgrx32, kMasked16, kMasked32 };

    RowConverter(Layout layout, WORD bitCount, const Palette& palette, const BitFields& fields)
        : layout_(layout), bitCount_(bitCount), palette_(palette), fields_(fields) {}

    void ConvertIndexed(const BYTE* source, COLORREF* destination, std::ptrdiff_t width) const;

    Layout layout_;
    WORD bitCount_;
    Palette palette_;
    BitFields fields_;
};

}  // namespace gdi
