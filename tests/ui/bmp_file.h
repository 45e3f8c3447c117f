// Bitmap files for the program's tests, written as the tests need them: a picture of given
// pixels, or a file with any header field set, so that a test can damage it on purpose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/gdi/gdi.h"

namespace ui_test {

struct BmpLayout {
    LONG width = 1;
    LONG height = 1;  // positive: rows stored bottom first
    WORD bitCount = 24;
    DWORD compression = 0;
    DWORD paletteEntries = 0;    // written black
    std::vector<BYTE> pixels{};  // stored as given
};

// The 14-byte file header, a 40-byte info header, the palette and the pixels.
std::vector<BYTE> BuildBmp(const BmpLayout& layout);

// A 24-bit file of `pixels`, given row by row from the top.
std::vector<BYTE> PictureFile(int width, int height, const std::vector<COLORREF>& pixels);

void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes);

}  // namespace ui_test
