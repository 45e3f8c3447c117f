// A picture in a memory surface, as the dialog holds one after a load, for tests.
#pragma once

#include <functional>
#include <vector>

#include "image/work_image.h"
#include "platform/gdi/gdi.h"

// Every colour once, row by row, as a square picture of this side.
inline constexpr int kEveryColourSide = 4096;
std::vector<COLORREF> EveryColour();

// What the loaders make, or a bitmap whose rows the drawing layer keeps to itself.
enum class PictureBitmap { kDibSection, kDeviceDependent };

class TestPicture {
public:
    // Black until filled.
    TestPicture(int width, int height, PictureBitmap kind = PictureBitmap::kDibSection);
    ~TestPicture();
    TestPicture(const TestPicture&) = delete;
    TestPicture& operator=(const TestPicture&) = delete;

    // The working image with the bitmap's own size record.
    WorkImage Image() const;
    // The working image with a size record that differs from the bitmap.
    WorkImage ImageSized(LONG width, LONG height) const;

    // The colour a one-pixel picture of `pixel` has after `pass`.
    static COLORREF OnePixelAfter(COLORREF pixel, const std::function<void(WorkImage&)>& pass);

    // Pixels row by row, top row first.
    void Fill(const std::vector<COLORREF>& pixels);
    std::vector<COLORREF> Pixels() const;

private:
    int width_;
    int height_;
    HBITMAP bitmap_;
    HDC surface_;
    BITMAP info_{};
};
