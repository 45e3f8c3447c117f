// Picture files of the three formats LoadPictureFileA reads, told apart by their first bytes
// whatever their names: BMP ("BM") through the bitmap reader (dib/dib_decoder.h), PNG (its
// 8-byte signature, png_reader.h) and JPEG (FF D8 FF, jpeg_reader.h). Anything else is refused
// as ERROR_NOT_SUPPORTED.
//
// Every format checks the size from its header before any pixel is decoded and before any large
// allocation: the pixel cap first (`maxPixels`, never above kMaxPixels), then `approve` with
// the size as shown. Refusals are DecodeErrors, as the bitmap reader gives them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/image_geometry.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// A whole file in memory.
DecodeResult<std::unique_ptr<Bitmap>> DecodePicture(std::span<const BYTE> file,
                                                    const PictureSizeCheck& approve,
                                                    std::uint64_t maxPixels = kMaxPixels);

// The file at `path`, relative to the working directory unless absolute. A bitmap file is read
// piece by piece; a PNG or JPEG file is read whole first, up to kMaxCompressedFileBytes. Adds
// the file's own reasons: ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND (a folder of the path is
// missing, or is a file), and those of FileSource::Open and CheckUnchanged (a folder, a pipe or
// device refused without waiting on it, a loop, a name too long, not readable, changed while
// read).
DecodeResult<std::unique_ptr<Bitmap>> LoadPictureFile(const char* path,
                                                      const PictureSizeCheck& approve);

// The largest PNG or JPEG file read: twice a PNG file that stores the largest picture allowed
// at 16 bits a sample without compression.
inline constexpr std::uint64_t kMaxCompressedFileBytes = kMaxPixels * 8 * 2;

}  // namespace gdi
