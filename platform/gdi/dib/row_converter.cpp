#include "platform/gdi/dib/row_converter.h"

namespace gdi {

namespace {

constexpr ChannelMasks kBgrxMasks{0x00FF0000, 0x0000FF00, 0x000000FF};

bool IsBgrx(const ChannelMasks& masks) {
    return masks.red == kBgrxMasks.red && masks.green == kBgrxMasks.green &&
           masks.blue == kBgrxMasks.blue;
}

// Stored bytes blue, green, red become 0x00BBGGRR.
COLORREF FromBgr(const BYTE* pixel) {
    return RGB(pixel[2], pixel[1], pixel[0]);
}

DWORD Load16(const BYTE* pixel) {
    return DWORD{pixel[0]} | DWORD{pixel[1]} << 8;
}

DWORD Load32(const BYTE* pixel) {
    return DWORD{pixel[0]} | DWORD{pixel[1]} << 8 | DWORD{pixel[2]} << 16 | DWORD{pixel[3]} << 24;
}

}  // namespace

DecodeResult<RowConverter> RowConverter::Create(const DibHeader& header, const Palette& palette) {
    const WORD bitCount = header.format.bitCount;
    BitFields fields;
    if (bitCount == 16 || bitCount == 32) {
        DecodeResult<BitFields> masked = BitFields::FromMasks(header.masks);
        if (!masked.HasValue()) {
            return masked.Error();
        }
        fields = masked.Value();
    }
    Layout layout = Layout::kIndexed;
    switch (bitCount) {
        case 8:
            layout = Layout::kIndexed8;
            break;
        case 16:
            layout = Layout::kMasked16;
            break;
        case 24:
            layout = Layout::kBgr24;
            break;
        case 32:
            layout = IsBgrx(header.masks) ? Layout::kBgrx32 : Layout::kMasked32;
            break;
        default:
            break;
    }
    return RowConverter(layout, bitCount, palette, fields);
}

void RowConverter::Convert(const BYTE* source, COLORREF* destination, std::ptrdiff_t width) const {
    switch (layout_) {
        case Layout::kIndexed:
            ConvertIndexed(source, destination, width);
            return;
        case Layout::kIndexed8:
            for (std::ptrdiff_t x = 0; x < width; ++x) {
                destination[x] = palette_[source[x]];
            }
            return;
        case Layout::kBgr24:
            for (std::ptrdiff_t x = 0; x < width; ++x) {
                destination[x] = FromBgr(source + 3 * x);
            }
            return;
        case Layout::kBgrx32:
            for (std::ptrdiff_t x = 0; x < width; ++x) {
                destination[x] = FromBgr(source + 4 * x);
            }
            return;
        case Layout::kMasked16:
            for (std::ptrdiff_t x = 0; x < width; ++x) {
                destination[x] = fields_.Convert(Load16(source + 2 * x));
            }
            return;
        case Layout::kMasked32:
            for (std::ptrdiff_t x = 0; x < width; ++x) {
                destination[x] = fields_.Convert(Load32(source + 4 * x));
            }
            return;
    }
}

// 1, 2 or 4 bits a pixel, the leftmost pixel in the byte's high bits.
void RowConverter::ConvertIndexed(const BYTE* source, COLORREF* destination,
                                  std::ptrdiff_t width) const {
    const unsigned bits = bitCount_;
    const unsigned perByte = 8 / bits;
    const unsigned indexMask = (1u << bits) - 1;
    for (std::ptrdiff_t x = 0; x < width; ++x) {
        const unsigned slot = static_cast<unsigned>(x) % perByte;
        const unsigned shift = 8 - bits * (slot + 1);
        const BYTE index = static_cast<BYTE>((source[x / perByte] >> shift) & indexMask);
        destination[x] = palette_[index];
    }
}

}  // namespace gdi
