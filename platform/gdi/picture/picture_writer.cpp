// SavePictureFileA: the format from the name's extension, the bytes from that format's writer,
// and the file from AtomicFile, which replaces the target whole or not at all.
#include <algorithm>
#include <new>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture/atomic_file.h"
#include "platform/gdi/picture/bmp_writer.h"
#include "platform/gdi/picture/jpeg_writer.h"
#include "platform/gdi/picture/png_writer.h"

namespace {

using PictureWriter = void (*)(const gdi::Bitmap& bitmap, gdi::AtomicFile& file);

struct Format {
    std::string_view extension;  // lower case, with its dot
    PictureWriter write;
};

constexpr Format kFormats[] = {
    {".bmp", gdi::WriteBmp},
    {".png", gdi::WritePng},
    {".jpg", gdi::WriteJpeg},
    {".jpeg", gdi::WriteJpeg},
};

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The writer the file name's extension asks for, or null. As for a hidden file's name, a dot
// that starts the name begins no extension.
PictureWriter WriterFor(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return nullptr;
    }
    const std::string_view extension = name.substr(dot);
    for (const Format& format : kFormats) {
        if (std::ranges::equal(extension, format.extension,
                               [](char a, char b) { return AsciiLower(a) == b; })) {
            return format.write;
        }
    }
    return nullptr;
}

bool IsSavable(HBITMAP bitmap) {
    return bitmap != nullptr && bitmap->width > 0 && bitmap->height > 0 &&
           bitmap->bitsPixel == 32 && bitmap->pixels != nullptr;
}

}  // namespace

BOOL SavePictureFileA(HBITMAP bitmap, LPCSTR path) {
    if (!IsSavable(bitmap) || path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const PictureWriter write = WriterFor(path);
    if (write == nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    try {
        gdi::AtomicFile file(path);
        if (file.Ok()) {
            write(*bitmap, file);
        }
        if (file.Commit()) {
            return TRUE;
        }
        SetLastError(file.Error());
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return FALSE;
}
