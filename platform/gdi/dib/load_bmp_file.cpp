/*
 * Opens the file and decodes it while `file` still owns the source; an error from either step is
 * returned unchanged.
 */
#include "platform/gdi/dib/load_bmp_file.h"

#include "platform/gdi/dib/dib_decoder.h"
#include "platform/gdi/dib/file_source.h"

namespace gdi {

DecodeResult<std::unique_ptr<Bitmap>> LoadBmpFile(const char* path) {
    DecodeResult<std::unique_ptr<FileSource>> file = FileSource::Open(path);
    if (!file.HasValue()) {
        return file.Error();
    }
    return DecodeBmpFile(*file.Value());
}

}  // namespace gdi
