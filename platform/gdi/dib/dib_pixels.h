// The stored pixels of a device-independent bitmap, uncompressed or run-length coded, decoded
// into a new bitmap.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/dib/byte_source.h"
#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/dib/palette.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// Decodes the pixels stored in `source` from `start` on. Uncompressed rows must all be there
// (the last one may lack its padding) before the bitmap is allocated.
DecodeResult<std::unique_ptr<Bitmap>> DecodePixels(ByteSource& source, std::uint64_t start,
                                                   const DibHeader& header, const Palette& palette,
                                                   std::uint64_t maxPixels);

}  // namespace gdi
