/*
 * Prepares the pixel conversion once per picture, so that each row runs a single loop chosen by
 * its layout. Create picks the layout from the bit depth and, for 16 and 32 bits, has BitFields
 * turn the masks into shifts and lookup tables. Convert then only reads this state, so one
 * converter serves every row. It holds its own copies of the palette and tables and does not
 * depend on the caller's.
 */
#include "platform/gdi/dib/row_converter.h"

#include <bit>
#include <cstdio>
#include <string>

namespace gdi {

namespace {

constexpr unsigned kChannelBits = 8;

// Repeats a value of `width` bits, 1 to 7, from bit 7 downwards until all 8 bits are filled; a
// negative shift keeps just the top bits of the last copy. At width 3, 5 becomes 160 | 20 | 2 =
// 182.
BYTE Replicate(DWORD value, unsigned width) {
    DWORD widened = 0;
    for (int shift = static_cast<int>(kChannelBits - width); shift > -static_cast<int>(width);
         shift -= static_cast<int>(width)) {
        widened |= shift >= 0 ? value << shift : value >> -shift;
    }
    return static_cast<BYTE>(widened);
}

std::string Hex(DWORD value) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

constexpr ChannelMasks kBgrxMasks{0x00FF0000, 0x0000FF00, 0x000000FF};

// These masks select whole bytes, so FromBgr gives the same colour as the tables would, without
// the lookups.
bool IsBgrx(const ChannelMasks& masks) {
    return masks.red == kBgrxMasks.red && masks.green == kBgrxMasks.green &&
           masks.blue == kBgrxMasks.blue;
}

// Stored bytes blue, green, red become 0x00BBGGRR.
COLORREF FromBgr(const BYTE* pixel) {
    return RGB(pixel[2], pixel[1], pixel[0]);
}

// Assembled a byte at a time, lowest first, so the row needs no alignment and the host's byte
// order does not matter.
DWORD Load16(const BYTE* pixel) {
    return DWORD{pixel[0]} | DWORD{pixel[1]} << 8;
}

DWORD Load32(const BYTE* pixel) {
    return DWORD{pixel[0]} | DWORD{pixel[1]} << 8 | DWORD{pixel[2]} << 16 | DWORD{pixel[3]} << 24;
}

}  // namespace

DecodeResult<BitFields::Channel> BitFields::MakeChannel(DWORD mask, const char* name) {
    Channel channel;
    // The default channel has indexMask 0, so each pixel reads widened[0], which is 0.
    if (mask == 0) {
        return channel;
    }
    const unsigned low = static_cast<unsigned>(std::countr_zero(mask));
    const DWORD run = mask >> low;
    // Adding 1 to an unbroken run carries past it and leaves no common bit: 0x1F & 0x20 is 0. Mask
    // 0x0A gives run 5, and 5 & 6 is 4, so it is refused. A run of all 32 bits wraps to 0 and
    // passes.
    if ((run & (run + 1)) != 0) {
        return BadFormat(std::string(name) + " mask " + Hex(mask) + " is not one run of bits");
    }
    const unsigned width = static_cast<unsigned>(std::popcount(run));
    if (width >= kChannelBits) {
        // Drops the low bits: mask 0x000FFC00 has low 10 and width 10, so shift is 12 and bits 12
        // to 19 remain.
        channel.shift = low + width - kChannelBits;
        channel.indexMask = 0xFF;
        for (DWORD value = 0; value <= 0xFF; ++value) {
            channel.widened[value] = static_cast<BYTE>(value);
        }
    } else {
        channel.shift = low;
        channel.indexMask = run;
        // `run` is at most 0x7F here, so it fits the table; mask 0xF800 gives shift 11 and fills
        // 32 entries.
        for (DWORD value = 0; value <= run; ++value) {
            channel.widened[value] = Replicate(value, width);
        }
    }
    return channel;
}

DecodeResult<BitFields> BitFields::FromMasks(const ChannelMasks& masks) {
    BitFields fields;
    DecodeResult<Channel> red = MakeChannel(masks.red, "red");
    DecodeResult<Channel> green = MakeChannel(masks.green, "green");
    DecodeResult<Channel> blue = MakeChannel(masks.blue, "blue");
    for (const DecodeResult<Channel>* channel : {&red, &green, &blue}) {
        if (!channel->HasValue()) {
            return channel->Error();
        }
    }
    fields.red_ = red.Value();
    fields.green_ = green.Value();
    fields.blue_ = blue.Value();
    return fields;
}

DecodeResult<RowConverter> RowConverter::Create(const DibHeader& header, const Palette& palette) {
    const WORD bitCount = header.format.bitCount;
    BitFields fields;
    // Masks are examined only at the depths that use them, so their contents cannot make another
    // depth fail.
    if (bitCount == 16 || bitCount == 32) {
        DecodeResult<BitFields> masked = BitFields::FromMasks(header.masks);
        if (!masked.HasValue()) {
            return masked.Error();
        }
        fields = masked.Value();
    }
    Layout layout = Layout::kIndexed;
    switch (bitCount) {
        case 4:
            layout = Layout::kIndexed4;
            break;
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
        // Depths of 1 and 2 bits keep kIndexed, whose loop derives its shifts from bitCount_.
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
        case Layout::kIndexed4:
            ConvertIndexed4(source, destination, width);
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

// 1 or 2 bits a pixel, the leftmost pixel in the byte's high bits.
void RowConverter::ConvertIndexed(const BYTE* source, COLORREF* destination,
                                  std::ptrdiff_t width) const {
    // At 2 bits, pixel 5 is slot 1 of byte 1: shift is 8 - 2 * 2 = 4, and indexMask 3 keeps bits 4
    // and 5.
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

// Two pixels a byte, the left one in the high nibble: the most common paletted depth, so it has
// a loop of its own without the general case's division and shifts a pixel.
void RowConverter::ConvertIndexed4(const BYTE* source, COLORREF* destination,
                                   std::ptrdiff_t width) const {
    const std::ptrdiff_t pairs = width / 2;
    for (std::ptrdiff_t i = 0; i < pairs; ++i) {
        const BYTE packed = source[i];
        destination[2 * i] = palette_[static_cast<BYTE>(packed >> 4)];
        destination[2 * i + 1] = palette_[static_cast<BYTE>(packed & 0x0F)];
    }
    // An odd width ends in a half-used byte: width 5 takes the high nibble of source[2] and
    // ignores the low one.
    if (width % 2 != 0) {
        destination[width - 1] = palette_[static_cast<BYTE>(source[pairs] >> 4)];
    }
}

}  // namespace gdi
