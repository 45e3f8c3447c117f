// Reads and decodes a bitmap file from disk: LoadImageA's work, with the reason on failure.
#pragma once

#include <memory>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// `path` is resolved against the working directory when relative. Adds ERROR_FILE_NOT_FOUND and
// ERROR_ACCESS_DENIED to the decoder's reasons.
DecodeResult<std::unique_ptr<Bitmap>> LoadBmpFile(const char* path);

}  // namespace gdi
