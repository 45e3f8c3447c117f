/*
 * Turns each colour mask into a shift, an index mask and a lookup table, so that reading a pixel
 * needs no branch on the channel's width. FromMasks builds all three channels before it tests
 * them, then reports the first failure in the order red, green, blue.
 */
#include "platform/gdi/dib/bit_fields.h"

#include <bit>
#include <cstdio>
#include <string>

namespace gdi {

namespace {

constexpr unsigned kChannelBits = 8;

// Copies go in from the top bit down, each `width` lower, until one would fall off entirely: 3-bit
// 101 at shifts 5, 2 and -1 gives 10110110. A width of 0 would never end the loop.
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

}  // namespace

DecodeResult<BitFields::Channel> BitFields::MakeChannel(DWORD mask, const char* name) {
    Channel channel;
    if (mask == 0) {
        // indexMask stays 0, so every pixel reads widened[0], which is 0.
        return channel;
    }
    const unsigned low = static_cast<unsigned>(std::countr_zero(mask));
    const DWORD run = mask >> low;
    // Adding one to a solid run clears all its bits: 0111 & 1000 is 0, but 0101 & 0110 leaves
    // 0100.
    if ((run & (run + 1)) != 0) {
        return BadFormat(std::string(name) + " mask " + Hex(mask) + " is not one run of bits");
    }
    const unsigned width = static_cast<unsigned>(std::popcount(run));
    if (width >= kChannelBits) {
        // Drops the low bits: a 10-bit channel starting at bit 20 is shifted by 22.
        channel.shift = low + width - kChannelBits;
        channel.indexMask = 0xFF;
        for (DWORD value = 0; value <= 0xFF; ++value) {
            channel.widened[value] = static_cast<BYTE>(value);
        }
    } else {
        channel.shift = low;
        channel.indexMask = run;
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

}  // namespace gdi
