/*
 * Fills a 32-bit bitmap pixel by pixel through a memory surface it is selected into, and reads it
 * back through the same surface in the same order, with the size taken from the bitmap itself.
 */
#include "tests/gdi/canvas.h"

namespace gdi::test {

Canvas::Canvas(int width, int height, const std::function<COLORREF(int x, int y)>& colour)
    : surface_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)) {
    SelectObject(surface_, bitmap_);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SetPixel(surface_, x, y, colour(x, y));
        }
    }
}

Canvas::~Canvas() {
    // Surface first: GDI doesn't delete a bitmap that is still selected into one.
    DeleteDC(surface_);
    DeleteObject(bitmap_);
}

std::vector<COLORREF> Canvas::Read() const {
    BITMAP info{};
    GetObjectA(bitmap_, sizeof info, &info);
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<std::size_t>(info.bmWidth) *
                   static_cast<std::size_t>(info.bmHeight));
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            pixels.push_back(GetPixel(surface_, x, y));
        }
    }
    return pixels;
}

}  // namespace gdi::test
