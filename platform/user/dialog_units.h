// Dialog units: a template's positions and sizes in quarters of the font's average character
// width and eighths of its height, turned into pixels as the platform does it.
//
// The base units come from the dialog font: the horizontal one is the average width of the 52
// letters A-Z a-z, rounded as (total / 26 + 1) / 2; the vertical one is the font's height. Each
// edge of a rectangle is converted on its own, rounding half away from zero (MulDiv), so that
// controls that touch in dialog units touch in pixels. Nothing fails: base units below 1 count
// as 1, and the arithmetic runs in 64 bits.
#pragma once

#include "platform/user/user.h"

namespace user {

// The platform's MulDiv: number * numerator / denominator rounded half away from zero; -1 for
// a zero denominator or a result that does not fit.
int MulDiv(int number, int numerator, int denominator);

class DialogUnits {
public:
    // `lettersWidth`: the width of "A..Za..z" in pixels; `height`: the font's height.
    static DialogUnits FromFont(double lettersWidth, int height);
    DialogUnits(int baseX, int baseY);

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }

    int ToPixelsX(int x) const { return MulDiv(x, baseX_, 4); }
    int ToPixelsY(int y) const { return MulDiv(y, baseY_, 8); }
    // Left, top, right and bottom, each on its own.
    RECT ToPixels(const RECT& dialogUnits) const;
    RECT ToPixels(const DialogRect& dialogUnits) const;

private:
    int baseX_;
    int baseY_;
};

}  // namespace user
