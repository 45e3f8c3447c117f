// What every decode keeps, whatever its input: a refusal says why, and a picture stays within
// the pixel cap it was given. A breach stops the fuzzer as a crash would.
#pragma once

#include <cstdint>

#include "platform/gdi/dib/decode_result.h"

namespace fuzz {

inline void Require(bool kept) {
    if (!kept) {
        __builtin_trap();
    }
}

inline bool WithinCap(const gdi::Bitmap& bitmap, std::uint64_t maxPixels) {
    return static_cast<std::uint64_t>(bitmap.width) * static_cast<std::uint64_t>(bitmap.height) <=
           maxPixels;
}

// `keeps(value)` tells whether a decoded value is as it must be.
template <typename T, typename Keeps>
void CheckDecode(const gdi::DecodeResult<T>& result, Keeps keeps) {
    Require(result.HasValue() ? keeps(result.Value()) : !result.Error().message.empty());
}

}  // namespace fuzz
