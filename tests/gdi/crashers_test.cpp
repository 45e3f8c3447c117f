// Inputs the fuzzer found, kept as files: one that took seconds (a run-length skip through a
// picture one pixel wide), and crashes found on builds with one bounds check taken out, each
// file named after the check it guards. Every one must be decoded or refused cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "platform/gdi/dib/dib_decoder.h"

namespace gdi {
namespace {

const std::filesystem::path kCrashers = CRASHERS_DIR;

bool IsDecodeRefusal(const DecodeError& error) {
    return (error.code == ERROR_BAD_FORMAT || error.code == ERROR_NOT_SUPPORTED ||
            error.code == ERROR_NOT_ENOUGH_MEMORY) &&
           !error.message.empty();
}

TEST(Crashers, AreDecodedOrRefusedCleanly) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCrashers)) {
        if (entry.path().extension() != ".bin") {
            continue;
        }
        ++inputs;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), {}};
        // The calls the fuzzer makes, at the full pixel cap.
        DecodeResult<std::unique_ptr<Bitmap>> file = DecodeBmpFile(bytes);
        EXPECT_TRUE(file.HasValue() || IsDecodeRefusal(file.Error())) << entry.path();
        DecodeResult<IconImage> icon =
            DecodeIconDib(std::span(bytes).subspan(std::min<std::size_t>(bytes.size(), 14)));
        EXPECT_TRUE(icon.HasValue() || IsDecodeRefusal(icon.Error())) << entry.path();
    }
    EXPECT_GT(inputs, 0) << "no crash inputs in " << kCrashers;
}

}  // namespace
}  // namespace gdi
