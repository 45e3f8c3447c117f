// The effects on the working image: grey-scale, per-channel gamma, brightness, and the
// conversion of gamma slider positions to values and labels.
#pragma once

#include <array>

#include "image/work_image.h"
#include "platform/afx_core/afx_string.h"

// Grey = G x 0.587 + B x 0.114 + R x 0.299 in doubles, in that order, truncated.
void ApplyGrayScale(WorkImage& image);

// Adds `offset` to each flagged channel, clamped to 0..255. Any offset is safe.
void ApplyBrightness(WorkImage& image, int offset, BOOL red, BOOL green, BOOL blue);

// Entry i = (i / 255) ^ (1 / gamma) x 255 + 0.5, truncated, at most 255. Outside the
// dialog's range (0, negative, infinite, NaN) every entry still lies in 0..255.
std::array<int, 256> BuildGammaTable(float gamma);

// Maps every channel through the table of its own gamma.
void ApplyGamma(WorkImage& image, float red, float green, float blue);

// Slider position x 0.1 in double, rounded to float: position 10 gives exactly 1.0.
float GammaFromSliderPos(int position);

// The value label, "%1.1f".
CString FormatGamma(float gamma);
