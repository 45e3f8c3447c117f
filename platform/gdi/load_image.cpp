/*
 * Answers a bitmap load request by checking its arguments, decoding the named file and handing
 * back the result as a plain handle, or null with the last error set.
 */
#include "platform/gdi/dib/dib_decoder.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr UINT kAcceptedFlags = LR_LOADFROMFILE | LR_DEFAULTSIZE;

// Only what the program asks for: a bitmap file at its own size.
bool IsFileBitmapRequest(LPCSTR name, UINT type, int width, int height, UINT flags) {
    // LR_LOADFROMFILE | LR_CREATEDIBSECTION leaves 0x2000 after the mask, so it is refused.
    return name != nullptr && type == IMAGE_BITMAP && width == 0 && height == 0 &&
           (flags & LR_LOADFROMFILE) != 0 && (flags & ~kAcceptedFlags) == 0;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE /*instance*/, LPCSTR name, UINT type, int width, int height,
                  UINT flags) {
    if (!IsFileBitmapRequest(name, type, width, height, flags)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    gdi::DecodeResult<std::unique_ptr<gdi::Bitmap>> bitmap = gdi::LoadBmpFile(name);
    if (!bitmap.HasValue()) {
        SetLastError(bitmap.Error().code);
        return nullptr;
    }
    // Ownership passes to the caller: without release() the bitmap would be destroyed on return
    // and the handle would dangle.
    return static_cast<HANDLE>(static_cast<HBITMAP>(bitmap.Value().release()));
}
