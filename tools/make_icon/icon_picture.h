// The icon's design: a light tile with rounded corners and a grey border, holding red, green
// and blue bars of different heights on a dark base line, like a small bar chart. It is laid
// out on a grid of 16 x 16 units, so each size draws the same picture with crisp edges.
#pragma once

#include "tools/make_icon/rgb.h"

namespace icon {

struct IconPixel {
    bool transparent;
    Rgb colour;  // black where transparent
};

// The pixel (x, y), counted from the top left, of the design at `size` pixels square. With
// `shaded`, the bars lighten towards their tops; without, they are flat, since the steps of
// a fixed palette would show as bands of other hues.
IconPixel PaintIcon(int size, int x, int y, bool shaded);

}  // namespace icon
