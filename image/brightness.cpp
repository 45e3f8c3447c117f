#include <algorithm>

#include "image/effects.h"
#include "image/pixel_pass.h"

namespace {

BYTE Brighten(BYTE channel, int step) {
    return static_cast<BYTE>(std::clamp(channel + step, 0, 255));
}

}  // namespace

IMAGE_PIXEL_PASS void ApplyBrightness(WorkImage& image, int offset, BOOL red, BOOL green,
                                      BOOL blue) {
    // Past +-255 every channel clamps the same way, and within it no sum can overflow. A clear
    // flag adds 0, which leaves the channel as it was.
    const int step = std::clamp(offset, -255, 255);
    const int redStep = red ? step : 0;
    const int greenStep = green ? step : 0;
    const int blueStep = blue ? step : 0;
    image.MapPixels([=](COLORREF pixel) {
        return RGB(Brighten(GetRValue(pixel), redStep), Brighten(GetGValue(pixel), greenStep),
                   Brighten(GetBValue(pixel), blueStep));
    });
}
