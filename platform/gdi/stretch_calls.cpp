// The stretching calls of gdi.h: their arguments checked and turned into the stretch's rows and
// areas, and its reasons into the last error.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/gdi/stretch.h"

namespace {

// The value returned is zero, so the calls that return an int share it as their failure result: no
// previous mode, or no rows drawn.
BOOL Refuse(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// The rows of a DIB StretchDIBits takes, or nothing for one it does not.
std::optional<gdi::PixelRows> DibRows(const void* bits, const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    // A longer header passes, since only the fields it shares with BITMAPINFOHEADER are read here.
    // A positive width also keeps the stride at 4 or more, so the division below never has a zero
    // divisor.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        header.biCompression != BI_RGB || (header.biBitCount != 24 && header.biBitCount != 32) ||
        header.biWidth <= 0 || header.biHeight == 0) {
        return std::nullopt;
    }
    // Widened before the sign is dropped: a height of -2147483648 has no positive counterpart in
    // 32 bits.
    const std::int64_t rows = std::abs(std::int64_t{header.biHeight});
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32
    // * 4 gives 16 bytes.
    const std::int64_t stride = (std::int64_t{header.biWidth} * header.biBitCount + 31) / 32 * 4;
    // Dividing instead of multiplying keeps the test itself from overflowing.
    if (rows > PTRDIFF_MAX / stride) {
        return std::nullopt;  // more bytes than memory holds
    }
    const auto* first = static_cast<const BYTE*>(bits);
    const bool topDown = header.biHeight < 0;
    // A bottom-up image has its top row last in memory: with 3 rows of 16 bytes, the top starts at
    // byte 32 and each step down is -16.
    return gdi::PixelRows{topDown ? first : first + (rows - 1) * stride,
                          topDown ? stride : -stride,
                          header.biWidth,
                          rows,
                          header.biBitCount / 8,
                          2};
}

}  // namespace

int SetStretchBltMode(HDC surface, int mode) {
    if (surface == nullptr || mode < BLACKONWHITE || mode > HALFTONE) {
        return Refuse(ERROR_INVALID_PARAMETER);
    }
    return std::exchange(surface->stretchMode, mode);
}

int GetStretchBltMode(HDC surface) {
    return surface == nullptr ? 0 : surface->stretchMode;
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    if (destination == nullptr || source == nullptr || rop != SRCCOPY) {
        return Refuse(ERROR_INVALID_PARAMETER);
    }
    // The mode comes from the destination, not the source. Sizes go through as given, so a zero or
    // negative side is refused by the stretch and never mirrors the picture.
    const DWORD error =
        gdi::Stretch(*destination, {x, y, width, height}, gdi::RowsOf(*source->selected),
                     {sourceX, sourceY, sourceWidth, sourceHeight}, destination->stretchMode);
    return error == ERROR_SUCCESS ? TRUE : Refuse(error);
}

int StretchDIBits(HDC destination, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop) {
    if (destination == nullptr || bits == nullptr || info == nullptr || usage != DIB_RGB_COLORS ||
        rop != SRCCOPY) {
        return Refuse(ERROR_INVALID_PARAMETER);
    }
    const std::optional<gdi::PixelRows> rows = DibRows(bits, *info);
    if (!rows) {
        return Refuse(ERROR_INVALID_PARAMETER);
    }
    // A bottom-up DIB counts its rows from the bottom.
    const std::int64_t top = info->bmiHeader.biHeight < 0
                                 ? sourceY
                                 : rows->height - std::int64_t{sourceY} - sourceHeight;
    // With 10 bottom-up rows, sourceY 2 and sourceHeight 3, top is 10 - 2 - 3 = 5: rows 2 to 4
    // from the bottom are rows 5 to 7 from the top.
    const DWORD error =
        gdi::Stretch(*destination, {x, y, width, height}, *rows,
                     {sourceX, top, sourceWidth, sourceHeight}, destination->stretchMode);
    // Success reports the height asked for, even where clipping hides some of it.
    return error == ERROR_SUCCESS ? sourceHeight : Refuse(error);
}
