#include "image/work_image.h"

WorkImage::WorkImage(HDC surface, const BITMAP& info)
    : m_surface(surface), m_width(info.bmWidth), m_height(info.bmHeight) {}

std::int64_t WorkImage::PixelCount() const {
    if (m_width <= 0 || m_height <= 0) {
        return 0;
    }
    return std::int64_t{m_width} * m_height;
}
