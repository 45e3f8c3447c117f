// Decodes device-independent bitmaps: bitmap files, from disk or memory, and the images inside
// icon files.
//
// The decode path, one file a step:
//   byte_source     the file's bytes (FileSource or MemorySource), read through ByteReader
//   dib_header      file header, info header, masks, palette: everything before the pixels
//   image_geometry  row sizes and the bitmap's size, checked, and the bitmap allocated
//   row_converter   uncompressed rows, one at a time, into COLORREF pixels
//   rle_decoder     run-length-coded pixels into the bitmap
// and this file, which runs the steps in that order and, for an icon image, reads the mask.
// Each step returns a DecodeResult (decode_result.h): a value, or the reason it refused.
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

// A bitmap file: the 14-byte file header, then the info header, palette and pixels. `approve`
// is asked with the size once the headers are read, before the pixels (AllocateBitmap).
DecodeResult<std::unique_ptr<Bitmap>> DecodeBmpFile(std::span<const BYTE> file,
                                                    std::uint64_t maxPixels = kMaxPixels,
                                                    const PictureSizeCheck& approve = {});
DecodeResult<std::unique_ptr<Bitmap>> DecodeBmpFile(ByteSource& file,
                                                    std::uint64_t maxPixels = kMaxPixels,
                                                    const PictureSizeCheck& approve = {});

// LoadImageA's work: the bitmap file at `path`, relative to the working directory unless
// absolute. Adds the reasons of FileSource::Open and CheckUnchanged to the decoder's.
DecodeResult<std::unique_ptr<Bitmap>> LoadBmpFile(const char* path);

struct IconImage {
    std::unique_ptr<Bitmap> colour;
    // One entry a pixel, rows top first as in `colour`: 1 where the mask makes it transparent.
    std::vector<BYTE> transparent;
    WORD bitCount;  // of the stored colour pixels
};

// One image of an icon file: a 40-byte info header whose height counts the colour rows and the
// mask rows alike, the palette, the colour pixels at 1, 4, 8, 16, 24 or 32 bits, uncompressed,
// then the 1-bit mask. PNG-compressed images are not supported.
DecodeResult<IconImage> DecodeIconDib(std::span<const BYTE> dib,
                                      std::uint64_t maxPixels = kMaxPixels);

// A decoded icon image as straight RGBA, four bytes a pixel in that order, rows top first. A
// pixel the mask makes transparent is all zeros; every other one is opaque, since the colour
// bits carry no alpha.
std::vector<BYTE> IconToRgba(const IconImage& image);

}  // namespace gdi
