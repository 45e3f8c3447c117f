/*
 * Backs a picture with a bitmap selected into a memory device context, so tests can run image code
 * on known pixels and read the result back. All access goes through that one context: Fill writes
 * to it, a WorkImage is built on it, and Pixels reads from it, so a change made by one shows in
 * the others. An image must therefore not be used once its picture is gone.
 */
#include "tests/image/test_picture.h"

#include <stdexcept>

std::vector<COLORREF> EveryColour() {
    // 4096 * 4096 is 16,777,216, one element for each 24-bit value, so the index itself is the
    // colour: 0 is black and the last, 0xFFFFFF, is white.
    std::vector<COLORREF> colours(std::size_t{kEveryColourSide} * kEveryColourSide);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = static_cast<COLORREF>(i);
    }
    return colours;
}

namespace {

HBITMAP MakeBitmap(int width, int height, PictureBitmap kind) {
    if (kind == PictureBitmap::kDeviceDependent) {
        return CreateBitmap(width, height, 1, 32, nullptr);
    }
    BITMAPINFO info{};
    // The negative height puts the top row first in memory.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

}  // namespace

TestPicture::TestPicture(int width, int height, PictureBitmap kind)
    : width_(width),
      height_(height),
      bitmap_(MakeBitmap(width, height, kind)),
      surface_(CreateCompatibleDC(nullptr)) {
    if (bitmap_ == nullptr || surface_ == nullptr || SelectObject(surface_, bitmap_) == nullptr ||
        GetObjectA(bitmap_, sizeof info_, &info_) == 0) {
        throw std::runtime_error("cannot build the test picture");
    }
}

TestPicture::~TestPicture() {
    // The context goes first, as a bitmap still selected into one cannot be deleted.
    DeleteDC(surface_);
    DeleteObject(bitmap_);
}

WorkImage TestPicture::Image() const {
    return WorkImage(surface_, info_);
}

WorkImage TestPicture::ImageSized(LONG width, LONG height) const {
    BITMAP info = info_;
    info.bmWidth = width;
    info.bmHeight = height;
    return WorkImage(surface_, info);
}

COLORREF TestPicture::OnePixelAfter(COLORREF pixel, const std::function<void(WorkImage&)>& pass) {
    TestPicture picture(1, 1);
    picture.Fill({pixel});
    WorkImage image = picture.Image();
    pass(image);
    return picture.Pixels().front();
}

void TestPicture::Fill(const std::vector<COLORREF>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        throw std::invalid_argument("pixel count differs from the picture's");
    }
    std::size_t i = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            SetPixel(surface_, x, y, pixels[i++]);
        }
    }
}

std::vector<COLORREF> TestPicture::Pixels() const {
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            pixels.push_back(GetPixel(surface_, x, y));
        }
    }
    return pixels;
}
