// Writes JPEG files through TurboJPEG: quality 95, colour planes at full resolution (4:4:4),
// compressed straight from the bitmap's memory into the library's buffer, then written out.
//
// Failures, kept in `file`: its own write failures, ERROR_NOT_SUPPORTED for a side over the
// format's 65500 pixels, ERROR_NOT_ENOUGH_MEMORY when the library fails, which with the sizes
// checked leaves only memory it could not get.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture/atomic_file.h"

namespace gdi {

// `bitmap` holds 32 bits a pixel.
void WriteJpeg(const Bitmap& bitmap, AtomicFile& file);

}  // namespace gdi
