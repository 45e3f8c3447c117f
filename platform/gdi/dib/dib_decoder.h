// Decodes device-independent bitmaps: whole bitmap files, and the images inside icon files.
//
// Every read is checked against the bytes there are, every size is checked in 64 bits before
// anything is allocated, and a picture over kMaxPixels is refused as too large. Errors carry
// ERROR_BAD_FORMAT (not a bitmap, or damaged), ERROR_NOT_SUPPORTED (a variant not read) or
// ERROR_NOT_ENOUGH_MEMORY (too large), and a short message. `maxPixels` lowers the cap for a
// caller that wants less, such as a fuzzer that must stay fast.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/dib/byte_source.h"
#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/image_geometry.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// A bitmap file: the 14-byte file header, then the info header, palette and pixels.
DecodeResult<std::unique_ptr<Bitmap>> DecodeBmpFile(std::span<const BYTE> file,
                                                    std::uint64_t maxPixels = kMaxPixels);
DecodeResult<std::unique_ptr<Bitmap>> DecodeBmpFile(ByteSource& file,
                                                    std::uint64_t maxPixels = kMaxPixels);

struct IconImage {
    std::unique_ptr<Bitmap> colour;
    // One entry a pixel, rows top first as in `colour`: 1 where the mask makes it transparent.
    std::vector<BYTE> transparent;
};

// One image of an icon file: an info header whose height counts the colour rows and the mask
// rows, the palette, the colour pixels, then the 1-bit mask.
DecodeResult<IconImage> DecodeIconDib(std::span<const BYTE> dib,
                                      std::uint64_t maxPixels = kMaxPixels);

}  // namespace gdi
