// Picture files for the program's tests: a 24-bit bitmap file of given pixels, written where
// the dialog will open it.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/gdi/gdi.h"

namespace ui_test {

// A 24-bit file of `pixels`, given row by row from the top.
std::vector<BYTE> PictureFile(int width, int height, const std::vector<COLORREF>& pixels);

// For the benchmark, which reaches the tests' support only through this file.
void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes);

}  // namespace ui_test
