// Pixels of a bitmap row as the three bytes a pixel that picture files store, in the order the
// format wants: blue, green, red for BMP; red, green, blue for PNG.
#pragma once

#include <cstddef>

#include "platform/gdi/gdi.h"

namespace gdi {

enum class ByteOrder { kBgr, kRgb };

// Writes 3 x `width` bytes from `out` on; the caller's buffer holds them.
void PackRow(const COLORREF* row, std::ptrdiff_t width, ByteOrder order, BYTE* out);

}  // namespace gdi
