// The committed icon and sample picture are what their generators write today, and the
// sample picture is what the dialog needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/dib/dib_decoder.h"
#include "tools/make_icon/icon_file_writer.h"
#include "tools/make_sample/sample_picture.h"

namespace {

// The path is taken from the source root, so the working directory does not matter. ASSERT cannot
// be used in a function that returns a value; a file that does not open is reported and gives an
// empty vector.
std::vector<std::uint8_t> ReadCommitted(const std::string& path) {
    std::ifstream file(std::string(IMAGE_SOURCE_ROOT) + "/" + path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ExpectSameBytes(const std::vector<std::uint8_t>& committed,
                     const std::vector<std::uint8_t>& generated, const char* regenerate) {
    // Sizes must be equal before mismatch runs, because it is given no end for the second range
    // and would read past a shorter one.
    ASSERT_EQ(committed.size(), generated.size()) << "regenerate with: " << regenerate;
    const auto difference = std::mismatch(committed.begin(), committed.end(), generated.begin());
    EXPECT_EQ(difference.first, committed.end())
        << "first difference at byte " << difference.first - committed.begin()
        << "; regenerate with: " << regenerate;
}

TEST(GeneratedFilesTest, TheCommittedIconIsTheGeneratorsOutput) {
    ExpectSameBytes(ReadCommitted("res/image.ico"), icon::MakeIconFile(),
                    "make_icon res/image.ico");
}

TEST(GeneratedFilesTest, TheCommittedSamplePictureIsTheGeneratorsOutput) {
    ExpectSameBytes(ReadCommitted("samples/4.bmp"), sample::MakeSamplePicture(),
                    "make_sample samples/4.bmp");
}

// Reads and decodes the picture anew for each test. A failed ASSERT in SetUp keeps the test body
// from running, so the bodies can use bitmap_ without a check.
class SamplePictureTest : public testing::Test {
protected:
    void SetUp() override {
        file_ = ReadCommitted("samples/4.bmp");
        auto decoded = gdi::DecodeBmpFile(file_);
        ASSERT_TRUE(decoded.HasValue()) << decoded.Error().message;
        bitmap_ = std::move(decoded.Value());
    }

    std::vector<std::uint8_t> file_;
    std::unique_ptr<gdi::Bitmap> bitmap_;
};

// Left of x = 207 and above y = 186 dialog units at base units 7 x 13.
constexpr int kFreeWidth = 207 * 7 / 4;
// A vertical dialog unit is an eighth of the base height, a horizontal one a quarter of the base
// width. Rounded down, the area is 362 x 302 pixels.
constexpr int kFreeHeight = 186 * 13 / 8;

TEST_F(SamplePictureTest, IsA24BitBitmapThatFitsTheFreeArea) {
    ASSERT_GE(file_.size(), 30u);
    // The bit count is a little-endian word at offset 14 of the info header, which follows the
    // 14-byte file header.
    EXPECT_EQ(file_[28] | file_[29] << 8, 24) << "bits a pixel";
    EXPECT_LE(bitmap_->width, kFreeWidth);
    EXPECT_LE(bitmap_->height, kFreeHeight);
    EXPECT_GE(bitmap_->width, 250);
    EXPECT_GE(bitmap_->height, 250);
}

// Grey, red, green and blue ramps from black on the left to full strength on the right.
TEST_F(SamplePictureTest, RampsRunFromBlackToFullStrength) {
    // `full` is both the colour expected at the right end and the mask of the ramp's channels.
    const struct {
        const char* name;
        int y;
        COLORREF full;
    } ramps[] = {{"grey", 15, RGB(255, 255, 255)},
                 {"red", 45, RGB(255, 0, 0)},
                 {"green", 75, RGB(0, 255, 0)},
                 {"blue", 105, RGB(0, 0, 255)}};
    for (const auto& ramp : ramps) {
        SCOPED_TRACE(ramp.name);
        const COLORREF* row = bitmap_->Row(ramp.y);
        EXPECT_EQ(row[0], RGB(0, 0, 0));
        EXPECT_EQ(row[bitmap_->width - 1], ramp.full);
        for (int x = 1; x < bitmap_->width; ++x) {
            // Equal neighbours pass, since a ramp may hold a level over several pixels. For red
            // the mask is 0x0000FF, so the next check requires green and blue to stay 0.
            ASSERT_GE(row[x] & ramp.full, row[x - 1] & ramp.full) << "rises at x = " << x;
            ASSERT_EQ(row[x] & ~ramp.full, 0u) << "only its own channels at x = " << x;
        }
    }
}

}  // namespace
