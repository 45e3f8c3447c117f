// bmp2ppm IN.bmp OUT.ppm: decodes a bitmap file the way the program does, through the loader
// behind LoadImageA and GetPixel, and writes the pixels as a binary PPM, top row first. For
// triage of files and for checking decodes against reference pictures. The loader, unlike
// LoadImageA, says what was wrong as well as the error code, from the same single decode.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/dib/dib_decoder.h"
#include "platform/gdi/gdi.h"

namespace {

std::string Reason(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
            return "file not found";
        case ERROR_ACCESS_DENIED:
            return "file cannot be read";
        case ERROR_BAD_FORMAT:
            return "not a bitmap, or a damaged one";
        case ERROR_NOT_SUPPORTED:
            return "a bitmap variant that is not supported";
        case ERROR_NOT_ENOUGH_MEMORY:
            return "picture too large";
        default:
            return "error " + std::to_string(code);
    }
}

int Refuse(const char* path, const gdi::DecodeError& error) {
    std::cerr << "bmp2ppm: " << path << ": " << Reason(error.code) << " (" << error.message
              << ")\n";
    return 1;
}

bool WritePpm(HDC surface, const BITMAP& info, const char* path) {
    std::vector<char> pixels;
    pixels.reserve(static_cast<std::size_t>(info.bmWidth) * 3);
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << info.bmWidth << ' ' << info.bmHeight << "\n255\n";
    for (int y = 0; y < info.bmHeight; ++y) {
        pixels.clear();
        for (int x = 0; x < info.bmWidth; ++x) {
            const COLORREF colour = GetPixel(surface, x, y);
            pixels.push_back(static_cast<char>(GetRValue(colour)));
            pixels.push_back(static_cast<char>(GetGValue(colour)));
            pixels.push_back(static_cast<char>(GetBValue(colour)));
        }
        out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    }
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bmp2ppm IN.bmp OUT.ppm\n";
        return 2;
    }
    gdi::DecodeResult<std::unique_ptr<gdi::Bitmap>> loaded = gdi::LoadBmpFile(argv[1]);
    if (!loaded.HasValue()) {
        return Refuse(argv[1], loaded.Error());
    }
    const HBITMAP bitmap = loaded.Value().release();
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC surface = CreateCompatibleDC(nullptr);
    SelectObject(surface, bitmap);
    const bool written = WritePpm(surface, info, argv[2]);
    DeleteDC(surface);
    DeleteObject(bitmap);
    if (!written) {
        std::cerr << "bmp2ppm: " << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
