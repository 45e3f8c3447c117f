// libFuzzer target for the picture readers behind LoadPictureFileA: every input goes to
// DecodePicture, which tells BMP, PNG and JPEG apart by their first bytes. The seeds in
// fuzz/picture_corpus are small files of each format. A lower pixel cap keeps each run fast;
// the code paths are the same at any size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/decode_check.h"
#include "platform/gdi/picture/picture_reader.h"

namespace {
constexpr std::uint64_t kFuzzMaxPixels = std::uint64_t{1} << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckDecode(gdi::DecodePicture(std::span<const BYTE>(data, size), {}, kFuzzMaxPixels),
                      [](const auto& bitmap) { return fuzz::WithinCap(*bitmap, kFuzzMaxPixels); });
    return 0;
}
