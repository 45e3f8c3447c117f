#include "platform/gdi/picture/jpeg_reader.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

#include "platform/gdi/picture/exif_orientation.h"
#include "platform/gdi/picture/library_pixels.h"

namespace gdi {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Square blocks of the upright picture are filled one at a time, so that a quarter turn reads
// the stored rows block by block too, not one pixel of each row across the whole picture.
constexpr std::ptrdiff_t kBlockSide = 64;

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

DecodeError JpegError(tjhandle handle) {
    const std::string reason = tjGetErrorStr2(handle);
    // libjpeg's JERR_OUT_OF_MEMORY, and TurboJPEG's own allocation failures.
    if (reason.starts_with("Insufficient memory") ||
        reason.find("Memory allocation failure") != std::string::npos) {
        return TooLarge("no memory to decode the JPEG file: " + reason);
    }
    return BadFormat("damaged JPEG file: " + reason);
}

// Decodes the stored rows, `width` x `height`, into `pixels` as R, G, B, X bytes.
//
// TurboJPEG reports a fatal error that follows a warning as a warning too, and after a fatal
// error some rows were never written. So the first try stops at any warning; most files have
// none. A file that warns is decoded again without stopping, over white with a top byte of 0:
// the library writes X as 0xFF, so the first pixel tells whether any row was written (rows come
// whole, top first). None is a refusal; rows the decode did not reach stay white.
DecodeStatus DecodeStoredRows(tjhandle handle, std::span<const BYTE> file, COLORREF* pixels,
                              int width, int height) {
    auto* const out = reinterpret_cast<unsigned char*>(pixels);
    const int pitch = width * 4;
    if (tjDecompress2(handle, file.data(), file.size(), out, width, pitch, height, TJPF_RGBX,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) == 0) {
        return std::nullopt;
    }
    if (tjGetErrorCode(handle) != TJERR_WARNING) {
        return JpegError(handle);
    }
    std::fill_n(pixels, static_cast<std::ptrdiff_t>(width) * height, kWhite);
    if (tjDecompress2(handle, file.data(), file.size(), out, width, pitch, height, TJPF_RGBX,
                      TJFLAG_LIMITSCANS) != 0 &&
        (pixels[0] & ~kColourBits) == 0) {
        return JpegError(handle);
    }
    return std::nullopt;
}

// Where the upright picture's pixel (x, y) is stored: at start + x * stepX + y * stepY in the
// stored rows.
struct StoredWalk {
    std::ptrdiff_t start;
    std::ptrdiff_t stepX;
    std::ptrdiff_t stepY;
};

StoredWalk WalkFor(int orientation, std::ptrdiff_t width, std::ptrdiff_t height) {
    const std::ptrdiff_t lastRow = (height - 1) * width;
    const std::ptrdiff_t last = lastRow + width - 1;
    switch (orientation) {
        case 2:
            return {width - 1, -1, width};
        case 3:
            return {last, -1, -width};
        case 4:
            return {lastRow, 1, -width};
        case 5:
            return {0, width, 1};
        case 6:
            return {lastRow, -width, 1};
        case 7:
            return {last, -width, -1};
        case 8:
            return {width - 1, width, -1};
        default:
            return {0, 1, width};
    }
}

// `stored` holds `width` x `height` pixels as decoded; `upright` is the size they show at.
void ShowUpright(const COLORREF* stored, std::ptrdiff_t width, std::ptrdiff_t height,
                 int orientation, Bitmap& upright) {
    const StoredWalk walk = WalkFor(orientation, width, height);
    for (std::ptrdiff_t top = 0; top < upright.height; top += kBlockSide) {
        const std::ptrdiff_t bottom = std::min(top + kBlockSide, upright.height);
        for (std::ptrdiff_t left = 0; left < upright.width; left += kBlockSide) {
            const std::ptrdiff_t right = std::min(left + kBlockSide, upright.width);
            for (std::ptrdiff_t y = top; y < bottom; ++y) {
                COLORREF* row = upright.Row(y);
                const COLORREF* from = stored + walk.start + y * walk.stepY;
                for (std::ptrdiff_t x = left; x < right; ++x) {
                    row[x] = from[x * walk.stepX] & kColourBits;
                }
            }
        }
    }
}

}  // namespace

DecodeResult<std::unique_ptr<Bitmap>> DecodeJpeg(std::span<const BYTE> file,
                                                 const PictureSizeCheck& approve,
                                                 std::uint64_t maxPixels) {
    const Handle handle(tjInitDecompress());
    if (handle == nullptr) {
        return TooLarge("no memory to decode the JPEG file");
    }
    // A tables-only stream succeeds without a size: zero stays.
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(handle.get(), file.data(), file.size(), &width, &height, &subsampling,
                            &colourSpace) != 0) {
        return JpegError(handle.get());
    }
    if (width <= 0 || height <= 0) {
        return BadFormat("JPEG file without a picture");
    }
    if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK) {
        return NotSupported("CMYK JPEG file");
    }
    const int orientation = ReadExifOrientation(file);
    const bool swaps = SwapsSides(orientation);
    DecodeResult<std::unique_ptr<Bitmap>> bitmap =
        AllocateBitmap(swaps ? height : width, swaps ? width : height, maxPixels, approve);
    if (!bitmap.HasValue()) {
        return bitmap;
    }
    Bitmap& upright = *bitmap.Value();
    if (orientation == kExifUpright) {
        if (DecodeStatus status =
                DecodeStoredRows(handle.get(), file, upright.pixels.get(), width, height)) {
            return *status;
        }
        ClearTopBytes(upright.pixels.get(), upright.width * upright.height);
        return bitmap;
    }
    std::unique_ptr<COLORREF[]> stored;
    try {
        stored = std::make_unique_for_overwrite<COLORREF[]>(static_cast<std::size_t>(width) *
                                                            static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        return TooLarge("no memory to turn the JPEG picture upright");
    }
    if (DecodeStatus status = DecodeStoredRows(handle.get(), file, stored.get(), width, height)) {
        return *status;
    }
    ShowUpright(stored.get(), width, height, orientation, upright);
    return bitmap;
}

}  // namespace gdi
