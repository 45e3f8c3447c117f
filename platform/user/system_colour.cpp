/*
 * Maps the few supported colour indexes to roles of Qt's current palette and paints with them. A
 * brush is only an encoded index, so there is no brush object to create or free, and a colour is
 * looked up when it is used. FillRect decodes the brush, then paints either through a window
 * surface or straight into the bitmap selected in a memory surface.
 */
#include "platform/user/system_colour.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

#include "platform/user/rect_conversion.h"
#include "platform/user/window_surface.h"

namespace user {

namespace {

// The palette role each system colour is drawn with; the dialog's face is the window role.
std::optional<QPalette::ColorRole> RoleOf(int index) {
    switch (index) {
        case COLOR_WINDOW:
            return QPalette::Base;
        case COLOR_BTNFACE:
            return QPalette::Window;
        default:
            return std::nullopt;
    }
}

std::optional<QColor> SystemColour(int index) {
    const std::optional<QPalette::ColorRole> role = RoleOf(index);
    // The palette belongs to the running application, so there is no colour before it exists.
    if (!role || qApp == nullptr) {
        return std::nullopt;
    }
    return QApplication::palette().color(QPalette::Active, *role);
}

}  // namespace

std::optional<QColor> BrushColour(HBRUSH brush) {
    const auto value = reinterpret_cast<UINT_PTR>(brush);
    // Handle 6 means index 5. Zero is excluded first, since it would decode to index -1.
    return value == 0 || value > 0xFF ? std::nullopt : SystemColour(static_cast<int>(value) - 1);
}

}  // namespace user

DWORD GetSysColor(int index) {
    const std::optional<QColor> colour = user::SystemColour(index);
    // An unsupported index yields 0, which is also the value of black, so the result alone can't
    // tell them apart.
    return colour ? RGB(static_cast<BYTE>(colour->red()), static_cast<BYTE>(colour->green()),
                        static_cast<BYTE>(colour->blue()))
                  : 0;
}

HBRUSH GetSysColorBrush(int index) {
    // Only an index with a palette role gets a handle, so BrushColour can decode what is returned
    // here.
    if (!user::RoleOf(index)) {
        return nullptr;
    }
    return reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(index) + 1);
}

int FillRect(HDC surface, const RECT* rect, HBRUSH brush) {
    const std::optional<QColor> colour = user::BrushColour(brush);
    if (surface == nullptr || rect == nullptr || !colour) {
        return 0;
    }
    if (auto* window = dynamic_cast<user::WindowSurface*>(surface)) {
        window->Fill(user::ToQRect(*rect), *colour);
        return 1;
    }
    gdi::Bitmap& bitmap = *surface->selected;
    const COLORREF value = RGB(static_cast<BYTE>(colour->red()), static_cast<BYTE>(colour->green()),
                               static_cast<BYTE>(colour->blue()));
    // Clipping to the bitmap keeps the writes inside its rows. With width 100, edges -10 and 150
    // become 0 and 100. The right edge is clamped from `left` upwards, so an inverted pair such as
    // 50 and 20 becomes 50 and 50 and fills nothing; the call still returns 1.
    const auto left = std::clamp<std::ptrdiff_t>(rect->left, 0, bitmap.width);
    const auto right = std::clamp<std::ptrdiff_t>(rect->right, left, bitmap.width);
    const auto top = std::clamp<std::ptrdiff_t>(rect->top, 0, bitmap.height);
    const auto bottom = std::clamp<std::ptrdiff_t>(rect->bottom, top, bitmap.height);
    for (std::ptrdiff_t y = top; y < bottom; ++y) {
        std::fill(bitmap.Row(y) + left, bitmap.Row(y) + right, value);
    }
    return 1;
}
