// JPEG files through TurboJPEG: baseline and progressive, grey and colour. CMYK and YCCK files
// are refused as ERROR_NOT_SUPPORTED. The EXIF orientation (exif_orientation.h) is applied, so
// the bitmap holds the picture upright, and the pixel cap and `approve` see that size, taken
// from the header before anything is decoded.
//
// A file the library decodes only with warnings (cut short in its image data, stray bytes) is
// shown as far as it decodes, as viewers show it: libjpeg decodes a missing tail as flat blocks,
// and rows it does not reach at all are white, never uninitialised memory; a file of which not
// one row decodes is refused. A header it cannot read, or any other error, is ERROR_BAD_FORMAT;
// a library that runs out of memory ERROR_NOT_ENOUGH_MEMORY. Progressive files are limited to
// 500 scans.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/image_geometry.h"
#include "platform/gdi/gdi.h"

namespace gdi {

DecodeResult<std::unique_ptr<Bitmap>> DecodeJpeg(std::span<const BYTE> file,
                                                 const PictureSizeCheck& approve,
                                                 std::uint64_t maxPixels = kMaxPixels);

}  // namespace gdi
