// A memory surface with a 32-bit bitmap of its own, for tests that draw through the platform's
// calls and read the result back. Both are released in the right order; creating them is not
// expected to fail in a test.
#pragma once

#include <functional>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi::test {

class Canvas {
public:
    // Each pixel set to `colour(x, y)`, rows top first and each row left to right.
    Canvas(int width, int height, const std::function<COLORREF(int x, int y)>& colour);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return surface_; }
    HBITMAP bitmap() const { return bitmap_; }

    // The bitmap's pixels, rows top first.
    std::vector<COLORREF> Read() const;

private:
    HDC surface_;
    HBITMAP bitmap_;
};

}  // namespace gdi::test
