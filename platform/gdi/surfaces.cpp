/*
 * Holds bitmaps as rows of COLORREF pixels and copies blocks between them through surfaces. Each
 * surface points at one selected bitmap, and a bitmap other than the stock one points back through
 * selectedInto, so the two links have to change together. SelectObject sets them, the surface's
 * destructor undoes the back link, and DeleteObject relies on it to refuse a bitmap in use. A copy
 * is clipped twice: BitBlt clips to the source, then ReceiveBlock clips to the destination. The
 * creating calls leave the reason for a failure in a per-thread last error.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gdi/dib/image_geometry.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// The pixels start uninitialised, so whoever constructs a bitmap has to fill them before they are
// read. A failed allocation leaves as std::bad_alloc.
Bitmap::Bitmap(std::ptrdiff_t width, std::ptrdiff_t height, WORD bitsPixel)
    : width(width),
      height(height),
      bitsPixel(bitsPixel),
      pixels(std::make_unique_for_overwrite<COLORREF[]>(static_cast<std::size_t>(width * height))) {
}

// One bitmap serves every surface that has nothing else selected. As selectedInto can name only
// one surface, it is never set for this one, and code that touches the field tests for the stock
// bitmap first.
Bitmap* StockBitmap() {
    // Leaked on purpose: surfaces may outlive any static destructor order.
    static Bitmap* const stock = [] {
        auto* bitmap = new Bitmap(1, 1, 1);
        bitmap->pixels[0] = RGB(0, 0, 0);
        return bitmap;
    }();
    return stock;
}

Surface::Surface() : selected(StockBitmap()), stretchMode(BLACKONWHITE) {}

// The bitmap outlives the surface. Without this reset its back link would dangle, and DeleteObject
// would go on refusing it.
Surface::~Surface() {
    if (selected != StockBitmap()) {
        selected->selectedInto = nullptr;
    }
}

// Only the destination is clipped here; the source rectangle has to lie inside `bitmap` already,
// as BitBlt sees to.
void Surface::ReceiveBlock(const Bitmap& bitmap, const RECT& source, int x, int y) {
    // Clip the destination to our own bitmap, moving the source corner with it.
    const std::ptrdiff_t left = std::max<std::ptrdiff_t>(x, 0);
    const std::ptrdiff_t top = std::max<std::ptrdiff_t>(y, 0);
    // x is widened before the width is added, so a block near the top of the int range does not
    // overflow.
    const std::ptrdiff_t right = std::min<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(x) + (source.right - source.left), selected->width);
    const std::ptrdiff_t bottom = std::min<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(y) + (source.bottom - source.top), selected->height);
    if (left >= right || top >= bottom) {
        return;
    }
    // For x = -3 and a source from column 10 to 18, left is 0 and right at most 5, so copying
    // starts at column 10 + 3 = 13.
    const std::ptrdiff_t sourceLeft = source.left + (left - x);
    const std::ptrdiff_t sourceTop = source.top + (top - y);
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * sizeof(COLORREF);
    const std::ptrdiff_t rows = bottom - top;
    // Within one bitmap the block may overlap itself: walk rows away from the overlap.
    const bool upward = &bitmap == selected && sourceTop < top;
    for (std::ptrdiff_t i = 0; i < rows; ++i) {
        // Moving rows 0 to 2 down by one goes 2, 1, 0; going forward would overwrite row 1 before
        // it was read. Overlap within a single row is left to memmove.
        const std::ptrdiff_t row = upward ? rows - 1 - i : i;
        std::memmove(selected->Row(top + row) + left, bitmap.Row(sourceTop + row) + sourceLeft,
                     rowBytes);
    }
}

RECT Surface::Bounds() const {
    return RECT{0, 0, static_cast<LONG>(selected->width), static_cast<LONG>(selected->height)};
}

}  // namespace gdi

namespace {

// One value per thread, so a failure on one thread does not replace the reason another is about to
// read. The creating calls do not reset it on success.
thread_local DWORD lastError = ERROR_SUCCESS;

// Gives null both for a null handle and for an object that is not a bitmap, so callers need one
// test for the two. The object must still be alive.
gdi::Bitmap* AsBitmap(HGDIOBJ object) {
    return dynamic_cast<gdi::Bitmap*>(object);
}

}  // namespace

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD code) {
    lastError = code;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    gdi::Bitmap* bitmap;
    // Covers the bitmap object and its pixel array alike; if the array fails, the language frees
    // the object.
    try {
        bitmap = new gdi::Bitmap(width, height);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(bitmap->width * bitmap->height);
    // Without initial bits the picture is black, not whatever the memory held.
    if (bits == nullptr) {
        std::fill_n(bitmap->pixels.get(), count, RGB(0, 0, 0));
        return bitmap;
    }
    const auto* bytes = static_cast<const BYTE*>(bits);
    // The input is read as blue, green, red and an ignored fourth byte, with no gap between rows,
    // so it must hold width * height * 4 bytes. Bytes 1, 2, 3, 0 become RGB(3, 2, 1).
    for (std::size_t i = 0; i < count; ++i, bytes += 4) {
        bitmap->pixels[i] = RGB(bytes[2], bytes[1], bytes[0]);
    }
    return bitmap;
}

// The new surface starts on the stock bitmap, which is what the first successful SelectObject of
// another bitmap returns.
HDC CreateCompatibleDC(HDC /*reference*/) {
    return new gdi::Surface();
}

BOOL DeleteDC(HDC surface) {
    if (surface == nullptr) {
        return FALSE;
    }
    delete surface;
    return TRUE;
}

HGDIOBJ SelectObject(HDC surface, HGDIOBJ object) {
    gdi::Bitmap* bitmap = AsBitmap(object);
    if (surface == nullptr || bitmap == nullptr) {
        return nullptr;
    }
    gdi::Bitmap* previous = surface->selected;
    // This has to come before the test of selectedInto, which already names this surface and would
    // turn a harmless reselection into a failure.
    if (bitmap == previous) {
        return previous;
    }
    const bool stock = bitmap == gdi::StockBitmap();
    // A bitmap belongs to one surface at a time. The refusal comes before either link is changed,
    // so the old selection stays whole.
    if (!stock && bitmap->selectedInto != nullptr) {
        return nullptr;
    }
    if (previous != gdi::StockBitmap()) {
        previous->selectedInto = nullptr;
    }
    if (!stock) {
        bitmap->selectedInto = surface;
    }
    surface->selected = bitmap;
    return previous;
}

// A bitmap still selected is refused, since its surface would be left pointing at freed memory.
// Deleting the stock bitmap reports success but keeps it, because other surfaces share it.
BOOL DeleteObject(HGDIOBJ object) {
    gdi::Bitmap* bitmap = AsBitmap(object);
    if (bitmap == nullptr || bitmap->selectedInto != nullptr) {
        return FALSE;
    }
    if (bitmap != gdi::StockBitmap()) {
        delete bitmap;
    }
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
    const gdi::Bitmap* bitmap = AsBitmap(object);
    if (bitmap == nullptr) {
        return 0;
    }
    constexpr int kBitmapSize = static_cast<int>(sizeof(BITMAP));
    constexpr int kSectionSize = static_cast<int>(sizeof(DIBSECTION));
    // A null buffer asks how many bytes the full answer takes, whatever `size` says.
    if (buffer == nullptr) {
        return bitmap->dibSection ? kSectionSize : kBitmapSize;
    }
    if (size < kBitmapSize) {
        return 0;
    }
    // A monochrome row is padded to 16 bits, as the platform does; 32-bit rows need no padding.
    const LONG widthBytes = static_cast<LONG>((bitmap->width * bitmap->bitsPixel + 15) / 16 * 2);
    const LONG width = static_cast<LONG>(bitmap->width);
    const LONG height = static_cast<LONG>(bitmap->height);
    // The row size counts whole 16-bit units: one 1-bit pixel gives (1 + 15) / 16 * 2 = 2 bytes,
    // five 32-bit pixels give 20. The pixel pointer is handed out for DIB sections only.
    const BITMAP info{0,
                      width,
                      height,
                      widthBytes,
                      1,
                      bitmap->bitsPixel,
                      bitmap->dibSection ? bitmap->pixels.get() : nullptr};
    // A section asked for with too small a buffer for DIBSECTION still gets the plain BITMAP part.
    if (!bitmap->dibSection || size < kSectionSize) {
        std::memcpy(buffer, &info, sizeof info);
        return kBitmapSize;
    }
    // BI_RGB may leave the image size 0, as it does where the rows pass 4 GiB.
    const std::uint64_t imageBytes =
        static_cast<std::uint64_t>(widthBytes) * static_cast<std::uint64_t>(height);
    const DWORD sizeImage = imageBytes <= UINT32_MAX ? static_cast<DWORD>(imageBytes) : 0;
    // The negative height marks the rows as top-down, the order in which they are stored.
    const DIBSECTION section{info,
                             {sizeof(BITMAPINFOHEADER), width, -height, 1, bitmap->bitsPixel,
                              BI_RGB, sizeImage, 0, 0, 0, 0},
                             {0, 0, 0},
                             nullptr,
                             0};
    std::memcpy(buffer, &section, sizeof section);
    return kSectionSize;
}

HBITMAP CreateDIBSection(HDC /*surface*/, const BITMAPINFO* info, UINT usage, void** bits,
                         HANDLE section, DWORD /*offset*/) {
    if (bits != nullptr) {
        *bits = nullptr;
    }
    const BITMAPINFOHEADER* header = info != nullptr ? &info->bmiHeader : nullptr;
    // The caller writes straight into the bitmap's own storage, so only a layout that matches it
    // is taken: 32 bits a pixel, uncompressed, top row first.
    if (header == nullptr || usage != DIB_RGB_COLORS || section != nullptr ||
        header->biSize != sizeof(BITMAPINFOHEADER) || header->biWidth <= 0 ||
        header->biHeight >= 0 || header->biPlanes != 1 || header->biBitCount != 32 ||
        header->biCompression != BI_RGB) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The height is widened before it is negated, as the most negative 32-bit value has no
    // positive counterpart.
    gdi::DecodeResult<std::unique_ptr<gdi::Bitmap>> bitmap =
        gdi::AllocateBitmap(header->biWidth, -std::int64_t{header->biHeight}, gdi::kMaxPixels, {});
    if (!bitmap.HasValue()) {
        SetLastError(bitmap.Error().code);
        return nullptr;
    }
    // Ownership passes to the caller, who ends it with DeleteObject. The pointer stored in *bits
    // stays the bitmap's and is valid only until then.
    gdi::Bitmap* made = bitmap.Value().release();
    std::fill_n(made->pixels.get(), made->width * made->height, RGB(0, 0, 0));
    if (bits != nullptr) {
        *bits = made->pixels.get();
    }
    return made;
}

HGDIOBJ GetCurrentObject(HDC surface, UINT type) {
    if (surface == nullptr || type != OBJ_BITMAP) {
        return nullptr;
    }
    return surface->selected;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    if (destination == nullptr || source == nullptr || rop != SRCCOPY) {
        return FALSE;
    }
    // An empty block counts as drawn, not as an error.
    if (width <= 0 || height <= 0) {
        return TRUE;
    }
    // Clip the source rectangle to the source bitmap, moving the destination corner with it.
    const gdi::Bitmap& bitmap = *source->selected;
    const std::int64_t left = std::max<std::int64_t>(sourceX, 0);
    const std::int64_t top = std::max<std::int64_t>(sourceY, 0);
    // Added in 64 bits, since sourceX + width can pass the int range.
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{sourceX} + width, bitmap.width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{sourceY} + height, bitmap.height);
    if (left >= right || top >= bottom) {
        return TRUE;
    }
    // With sourceX -2, x 5 and width 10, left is 0 and right at most 8, so the block lands at
    // column 5 + 2 = 7.
    const std::int64_t destX = std::int64_t{x} + (left - sourceX);
    const std::int64_t destY = std::int64_t{y} + (top - sourceY);
    // The casts below would wrap such a corner. Clipping only moves it right or down, so the lower
    // limit needs no test.
    if (destX > INT32_MAX || destY > INT32_MAX) {
        return TRUE;
    }
    const RECT area{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                    static_cast<LONG>(bottom)};
    destination->ReceiveBlock(bitmap, area, static_cast<int>(destX), static_cast<int>(destY));
    return TRUE;
}
