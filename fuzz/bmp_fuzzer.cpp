// libFuzzer target for the bitmap decoders. Every input goes to both: whole, as a bitmap file,
// and past the 14-byte file header, as an icon image, so the bitmap corpus seeds both. A lower
// pixel cap keeps each run fast; the code paths are the same at any size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/decode_check.h"
#include "platform/gdi/dib/dib_decoder.h"

namespace {
constexpr std::uint64_t kFuzzMaxPixels = std::uint64_t{1} << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const BYTE> bytes(data, size);
    fuzz::CheckDecode(gdi::DecodeBmpFile(bytes, kFuzzMaxPixels),
                      [](const auto& bitmap) { return fuzz::WithinCap(*bitmap, kFuzzMaxPixels); });
    fuzz::CheckDecode(
        gdi::DecodeIconDib(bytes.subspan(std::min<std::size_t>(size, 14)), kFuzzMaxPixels),
        [](const gdi::IconImage& icon) {
            const auto& colour = *icon.colour;
            return fuzz::WithinCap(colour, kFuzzMaxPixels) &&
                   icon.transparent.size() ==
                       static_cast<std::size_t>(colour.width * colour.height);
        });
    return 0;
}
