// PNG files through libspng: every colour type (grey, grey and alpha, palette, RGB, RGBA) at
// every bit depth it allows, interlaced or not. The stored values are shown as they are: gAMA,
// cHRM, iCCP and sBIT are not applied. 16-bit samples take libspng's own 16-to-8 conversion.
// Alpha, from the pixels or from tRNS, is composited over white.
//
// The header is checked before anything is decoded: a side over the pixel cap is refused by
// libspng's own limits, the whole size by AllocateBitmap (the cap, then `approve`). Ancillary
// chunks are bounded in size and in the memory they may keep, so that a text or zlib bomb costs
// little. Every chunk's CRC is checked, ancillary ones too, up to the IEND chunk, which must
// follow. Refusals: ERROR_BAD_FORMAT (damaged, cut short), ERROR_NOT_SUPPORTED (ancillary chunks
// over the bounds), ERROR_NOT_ENOUGH_MEMORY (too large, refused, or no memory).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/image_geometry.h"
#include "platform/gdi/gdi.h"

namespace gdi {

inline constexpr std::array<BYTE, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

DecodeResult<std::unique_ptr<Bitmap>> DecodePng(std::span<const BYTE> file,
                                                const PictureSizeCheck& approve,
                                                std::uint64_t maxPixels = kMaxPixels);

}  // namespace gdi
