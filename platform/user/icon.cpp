/*
 * Turns compiled icon groups into decoded images, and two Qt cursor shapes into cursors, and hands
 * both out as handles that are the addresses of Icon objects. LoadIconA and LoadCursorA put their
 * objects in the list that AllIcons owns; DrawIcon and SetCursor look a handle up in that list
 * through Icon::FromHandle. Nothing is taken out of the list, so a handle stays good from its load
 * until the program ends. An object has either images or a cursor shape, and DrawIcon and
 * SetCursor each refuse the other kind.
 */
#include "platform/user/icon.h"

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "platform/gdi/dib/dib_decoder.h"
#include "platform/user/resources.h"
#include "platform/user/window_surface.h"

namespace user {

namespace {

// The platform's icon size for SM_CXICON and SM_CYICON.
constexpr int kIconSize = 32;

// Icons live as long as the program, as the platform's shared icons do.
std::vector<std::unique_ptr<Icon>>& AllIcons() {
    static std::vector<std::unique_ptr<Icon>> icons;
    return icons;
}

// Takes ownership and returns an address that stays valid as the list grows, because only the
// unique_ptrs move, not the icons.
Icon* Keep(std::unique_ptr<Icon> icon) {
    return AllIcons().emplace_back(std::move(icon)).get();
}

std::optional<Icon::Image> DecodeImage(const IconImage& image) {
    auto decoded = gdi::DecodeIconDib(image.dib);
    if (!decoded.HasValue()) {
        std::fprintf(stderr, "an icon image cannot be read: %s\n", decoded.Error().message.c_str());
        return std::nullopt;
    }
    const gdi::Bitmap& colour = *decoded.Value().colour;
    const std::vector<BYTE> rgba = gdi::IconToRgba(decoded.Value());
    const QImage wrapped(rgba.data(), static_cast<int>(colour.width),
                         static_cast<int>(colour.height), static_cast<int>(colour.width) * 4,
                         QImage::Format_RGBA8888);
    // Converting copies, so the image outlives `rgba`; the rest of this file reads QRgb pixels.
    QImage pixels = wrapped.convertToFormat(QImage::Format_ARGB32);
    return Icon::Image{std::move(pixels), image.bitCount};
}

Icon* IconOfGroup(int id) {
    // Loaded icons are kept by id, so asking again gives the same handle. Only a success is
    // entered: an id with no group or no readable image is looked up anew on each call.
    static std::map<int, Icon*> loaded;
    if (const auto found = loaded.find(id); found != loaded.end()) {
        return found->second;
    }
    const IconGroup* group = FindIconGroup(id);
    if (group == nullptr) {
        return nullptr;
    }
    std::vector<Icon::Image> images;
    for (const IconImage& image : group->images) {
        // An image that cannot be decoded is left out, and the icon is made from the others.
        if (auto decoded = DecodeImage(image)) {
            images.push_back(std::move(*decoded));
        }
    }
    if (images.empty()) {
        return nullptr;
    }
    Icon* icon = Keep(std::make_unique<Icon>(std::move(images)));
    loaded.emplace(id, icon);
    return icon;
}

// Draws `image` into a memory surface's bitmap where the image is opaque; SetPixel clips it.
void DrawIntoBitmap(HDC surface, int left, int top, const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A pixel is either replaced or left alone, without blending: alpha 127 keeps the
            // background, 128 writes the full colour.
            if (qAlpha(line[x]) >= 128) {
                SetPixel(surface, left + x, top + y,
                         RGB(static_cast<BYTE>(qRed(line[x])), static_cast<BYTE>(qGreen(line[x])),
                             static_cast<BYTE>(qBlue(line[x]))));
            }
        }
    }
}

}  // namespace

Icon::Icon(std::vector<Image> images) : images_(std::move(images)) {
    // The deepest colour first, so that QIcon picks it among images of one size.
    std::ranges::stable_sort(images_, std::greater<>(), &Image::bitCount);
    for (const Image& image : images_) {
        shape_.addPixmap(QPixmap::fromImage(image.pixels));
    }
}

Icon::Icon(Qt::CursorShape cursor) : cursor_(cursor) {}

Icon* Icon::FromHandle(HICON handle) {
    // The handle is only compared with the addresses of the kept icons and never followed, so a
    // value that is no icon gives null.
    const auto found = std::ranges::find_if(
        AllIcons(), [handle](const auto& icon) { return icon->Handle() == handle; });
    return found == AllIcons().end() ? nullptr : found->get();
}

QImage Icon::ImageOfSize(int size) const {
    const Image* best = nullptr;
    for (const Image& image : images_) {
        const int distance = std::abs(image.pixels.width() - size);
        // The strict comparison keeps the earlier image on a tie, and the constructor has put the
        // deepest colours first. With images 16 and 48 pixels wide and a size of 32, both are 16
        // away, so the one with more bits per pixel is taken.
        if (best == nullptr || distance < std::abs(best->pixels.width() - size)) {
            best = &image;
        }
    }
    return best == nullptr ? QImage() : best->pixels;
}

}  // namespace user

using user::Icon;

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return user::kIconSize;
        default:
            return 0;
    }
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    const std::optional<int> id = user::ResourceIdOf(name);
    if (instance == nullptr || !id) {
        return nullptr;
    }
    Icon* icon = user::IconOfGroup(*id);
    return icon == nullptr ? nullptr : icon->Handle();
}

BOOL DrawIcon(HDC surface, int x, int y, HICON icon) {
    const Icon* source = Icon::FromHandle(icon);
    if (surface == nullptr || source == nullptr || source->Cursor()) {
        return FALSE;
    }
    const QImage image = source->ImageOfSize(user::kIconSize);
    if (auto* window = dynamic_cast<user::WindowSurface*>(surface)) {
        window->DrawImage(x, y, image);
    } else if (surface->selected != gdi::StockBitmap()) {
        user::DrawIntoBitmap(surface, x, y, image);
    }
    return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    static Icon* const arrow = user::Keep(std::make_unique<Icon>(Qt::ArrowCursor));
    static Icon* const wait = user::Keep(std::make_unique<Icon>(Qt::WaitCursor));
    if (instance != nullptr) {
        return nullptr;
    }
    // The IDC_ names are small numbers cast to pointers, so they are compared as pointers and
    // never read as text.
    if (name == IDC_ARROW) {
        return arrow->Handle();
    }
    if (name == IDC_WAIT) {
        return wait->Handle();
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    static HCURSOR current = nullptr;
    const Icon* shape = Icon::FromHandle(cursor);
    // A null cursor passes this test and hides the pointer through the blank shape below. Any
    // other handle that is not a cursor from the list changes nothing.
    if (cursor != nullptr && (shape == nullptr || !shape->Cursor())) {
        return current;
    }
    // One override cursor of ours at most: the arrow is no override at all.
    const bool overriding = QApplication::overrideCursor() != nullptr;
    const Qt::CursorShape wanted = shape ? *shape->Cursor() : Qt::BlankCursor;
    if (wanted == Qt::ArrowCursor) {
        if (overriding) {
            QApplication::restoreOverrideCursor();
        }
    } else if (overriding) {
        // Qt stacks override cursors. Changing the top one instead of pushing another means that a
        // single restore brings the arrow back.
        QApplication::changeOverrideCursor(QCursor(wanted));
    } else {
        QApplication::setOverrideCursor(QCursor(wanted));
    }
    return std::exchange(current, cursor);
}
