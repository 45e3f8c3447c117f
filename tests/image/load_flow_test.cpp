// The dialog's path from "4.bmp" to a working image: load, size record, surface, passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/effects.h"
#include "image/pixel_store.h"
#include "image/work_image.h"
#include "platform/gdi/gdi.h"

namespace {

void PutLittleEndian(std::vector<char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A 2 x 2 bitmap file of 24 bits a pixel: top row red, green; bottom row blue, white.
std::vector<char> TwoByTwoFile() {
    std::vector<char> bytes{'B', 'M'};
    PutLittleEndian(bytes, 70, 4);  // file size
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);  // pixel data offset
    PutLittleEndian(bytes, 40, 4);  // info header size
    PutLittleEndian(bytes, 2, 4);   // width
    PutLittleEndian(bytes, 2, 4);   // height, bottom row first
    PutLittleEndian(bytes, 1, 2);   // planes
    PutLittleEndian(bytes, 24, 2);  // bits a pixel
    for (int i = 0; i < 6; ++i) {
        PutLittleEndian(bytes, 0, 4);  // no compression, sizes and palette left to defaults
    }
    const std::vector<unsigned char> rows = {0xFF, 0, 0,    0xFF, 0xFF, 0xFF, 0, 0,   // blue, white
                                             0,    0, 0xFF, 0,    0xFF, 0,    0, 0};  // red, green
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

// What the dialog holds once it has tried to load: surface, bitmap (or none), size record.
class LoadedPicture {
public:
    explicit LoadedPicture(const std::filesystem::path& file)
        : surface_(CreateCompatibleDC(nullptr)) {
        bitmap_ = static_cast<HBITMAP>(LoadImageA(nullptr, file.string().c_str(), IMAGE_BITMAP, 0,
                                                  0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        GetObjectA(bitmap_, sizeof info_, &info_);
        SelectObject(surface_, bitmap_);
    }
    ~LoadedPicture() {
        DeleteDC(surface_);
        DeleteObject(bitmap_);
    }
    LoadedPicture(const LoadedPicture&) = delete;
    LoadedPicture& operator=(const LoadedPicture&) = delete;

    WorkImage Image() const { return WorkImage(surface_, info_); }
    bool Loaded() const { return bitmap_ != nullptr; }
    // The one pixel of the bitmap a surface starts with, while no picture replaced it.
    COLORREF SurfaceCorner() const { return GetPixel(surface_, 0, 0); }

private:
    HDC surface_;
    HBITMAP bitmap_ = nullptr;
    BITMAP info_{};  // an empty picture until a load succeeds
};

std::vector<COLORREF> PixelsOf(const WorkImage& image) {
    std::vector<COLORREF> pixels;
    image.ForEachPixel([&](int x, int y) { pixels.push_back(image.ReadPixel(x, y)); });
    return pixels;
}

class LoadFlow : public testing::Test {
protected:
    void SetUp() override {
        // Apart for each process and test, so that parallel runs never share the file.
        folder_ = std::filesystem::temp_directory_path() /
                  ("image_load_flow_" + std::to_string(getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path WriteFile(const std::vector<char>& bytes) const {
        const std::filesystem::path file = folder_ / "4.bmp";
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(LoadFlow, ALoadedPictureIsSavedChangedAndPutBack) {
    const LoadedPicture picture(WriteFile(TwoByTwoFile()));
    ASSERT_TRUE(picture.Loaded());
    WorkImage image = picture.Image();
    ASSERT_EQ(image.Width(), 2);
    ASSERT_EQ(image.Height(), 2);
    const std::vector<COLORREF> loaded = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                          RGB(255, 255, 255)};
    EXPECT_EQ(PixelsOf(image), loaded);

    CObList store(10);
    SavePixels(image, store);
    ApplyGrayScale(image);
    EXPECT_EQ(PixelsOf(image), (std::vector<COLORREF>{RGB(76, 76, 76), RGB(149, 149, 149),
                                                      RGB(29, 29, 29), RGB(255, 255, 255)}));
    RestorePixels(image, store);
    EXPECT_EQ(PixelsOf(image), loaded);
    ReleasePixels(store);
}

TEST_F(LoadFlow, AMissingFileLeavesAnEmptyPictureThatEveryPassLeavesAlone) {
    const LoadedPicture picture(folder_ / "4.bmp");
    EXPECT_FALSE(picture.Loaded());
    WorkImage image = picture.Image();
    EXPECT_LE(image.Width(), 0);
    EXPECT_LE(image.Height(), 0);
    EXPECT_EQ(image.PixelCount(), 0);
    // A pass that ran to the surface's own bitmap instead of the empty record would change it.
    const COLORREF corner = picture.SurfaceCorner();
    ASSERT_NE(corner, CLR_INVALID);
    ApplyGrayScale(image);
    ApplyGamma(image, 2.0f, 2.0f, 2.0f);
    ApplyBrightness(image, 100, TRUE, TRUE, TRUE);
    CObList store(10);
    SavePixels(image, store);
    EXPECT_EQ(store.GetCount(), 0);
    RestorePixels(image, store);
    EXPECT_TRUE(PixelsOf(image).empty());
    EXPECT_EQ(picture.SurfaceCorner(), corner);
}

}  // namespace
