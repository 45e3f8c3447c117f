#include "image/effects.h"
#include "image/pixel_pass.h"

namespace {

COLORREF Grey(COLORREF pixel) {
    double sum = GetGValue(pixel) * 0.587;
    sum = sum + GetBValue(pixel) * 0.114;
    sum = sum + GetRValue(pixel) * 0.299;
    // The sum never passes 255.0, so the truncated value fits a channel.
    const auto grey = static_cast<BYTE>(static_cast<int>(sum));
    return RGB(grey, grey, grey);
}

}  // namespace

IMAGE_PIXEL_PASS void ApplyGrayScale(WorkImage& image) {
    image.MapPixels([](COLORREF pixel) { return Grey(pixel); });
}
