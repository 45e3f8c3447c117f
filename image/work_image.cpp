/*
 * Decides whether a pass may walk the selected bitmap's memory directly, and counts the picture's
 * pixels.
 */
#include "image/work_image.h"

WorkImage::WorkImage(HDC surface, const BITMAP& info)
    : m_surface(surface), m_width(info.bmWidth), m_height(info.bmHeight) {}

std::int64_t WorkImage::PixelCount() const {
    if (m_width <= 0 || m_height <= 0) {
        return 0;
    }
    // The product is taken in 64 bits: 70000 x 70000 is 4,900,000,000, too large for 32.
    return std::int64_t{m_width} * m_height;
}

WorkImage::Rows WorkImage::SelectedRows() const {
    DIBSECTION section{};
    // Only a DIB section fills the whole DIBSECTION; a plain bitmap returns a smaller size and is
    // turned away.
    if (GetObjectA(GetCurrentObject(m_surface, OBJ_BITMAP), sizeof section, &section) !=
        static_cast<int>(sizeof section)) {
        return {nullptr, 0};
    }
    const BITMAP& rows = section.dsBm;
    // A negative biHeight marks top-down rows, so bmBits is the top row.
    if (rows.bmBits == nullptr || rows.bmBitsPixel != 32 || section.dsBmih.biHeight >= 0 ||
        rows.bmWidth != m_width || rows.bmHeight != m_height) {
        return {nullptr, 0};
    }
    // A 32-bit row is whole pixels: DIB rows are padded to 32 bits.
    return {static_cast<COLORREF*>(rows.bmBits),
            static_cast<std::ptrdiff_t>(rows.bmWidthBytes) / std::ptrdiff_t{sizeof(COLORREF)}};
}
