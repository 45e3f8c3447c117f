// Writes a bitmap as a bitmap file of 24 bits a pixel: the 14-byte file header, a 40-byte
// info header, then the rows bottom first, each padded with zeros to whole 32-bit words, as
// DecodeBmpFile reads it back. Rows are converted and written a chunk at a time, so saving
// needs no second copy of the picture.
//
// A picture whose file would pass the 4 GiB its header can state fails with
// ERROR_NOT_SUPPORTED; write failures are the file's own.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture/atomic_file.h"

namespace gdi {

// `bitmap` holds 32 bits a pixel; `file` has not failed yet.
void WriteBmp(const Bitmap& bitmap, AtomicFile& file);

}  // namespace gdi
