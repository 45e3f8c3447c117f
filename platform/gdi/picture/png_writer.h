// Writes PNG files through libspng: 8 bits a sample, not interlaced, with the library's default
// compression and filters. Rows are encoded one at a time straight into the file.
//
// Failures, kept in `file`: its own write failures, ERROR_NOT_ENOUGH_MEMORY when the library
// cannot get memory, ERROR_NOT_SUPPORTED for a side over the format's 2^31 - 1 pixels,
// ERROR_INVALID_PARAMETER for pixels that do not match the size given.
#pragma once

#include <span>

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture/atomic_file.h"

namespace gdi {

// Red, green, blue: SavePictureFileA's PNG. `bitmap` holds 32 bits a pixel.
void WritePng(const Bitmap& bitmap, AtomicFile& file);

// Red, green, blue, alpha (0 transparent), four bytes a pixel, rows top first.
void WriteRgbaPng(std::ptrdiff_t width, std::ptrdiff_t height, std::span<const BYTE> rgba,
                  AtomicFile& file);

}  // namespace gdi
