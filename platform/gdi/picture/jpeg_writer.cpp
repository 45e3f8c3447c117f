/*
 * Compresses the whole bitmap in one TurboJPEG call into a buffer the library allocates, then
 * hands that buffer to the file in a single write.
 */
#include "platform/gdi/picture/jpeg_writer.h"

#include <turbojpeg.h>

#include <bit>
#include <memory>

namespace gdi {

namespace {

constexpr std::ptrdiff_t kMaxSide = 65500;
constexpr int kQuality = 95;

// COLORREF 0x00BBGGRR is, byte by byte, red, green, blue and an unused byte: TJPF_RGBX.
static_assert(std::endian::native == std::endian::little);

}  // namespace

void WriteJpeg(const Bitmap& bitmap, AtomicFile& file) {
    if (bitmap.width > kMaxSide || bitmap.height > kMaxSide) {
        file.Fail(ERROR_NOT_SUPPORTED);
        return;
    }
    const std::unique_ptr<void, int (*)(tjhandle)> compressor(tjInitCompress(), tjDestroy);
    if (!compressor) {
        file.Fail(ERROR_NOT_ENOUGH_MEMORY);
        return;
    }
    const int width = static_cast<int>(bitmap.width);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The pitch counts bytes: 1000 pixels take 4000, and the longest side allowed 262000, well
    // inside int.
    const int result = tjCompress2(
        compressor.get(), reinterpret_cast<const unsigned char*>(bitmap.pixels.get()), width,
        width * static_cast<int>(sizeof(COLORREF)), static_cast<int>(bitmap.height), TJPF_RGBX,
        &jpeg, &size, TJSAMP_444, kQuality, 0);
    // Owned before the result is checked, so that a buffer left by a failed call is freed too.
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
    if (result != 0) {
        file.Fail(ERROR_NOT_ENOUGH_MEMORY);
        return;
    }
    file.Write({owned.get(), size});
}

}  // namespace gdi
