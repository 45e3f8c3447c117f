#include "tests/ui/bmp_file.h"

#include "tests/gdi/bmp_builder.h"
#include "tests/support/scratch_files.h"

namespace ui_test {

std::vector<BYTE> PictureFile(int width, int height, const std::vector<COLORREF>& pixels) {
    gdi::test::BmpLayout layout;
    layout.width = width;
    layout.height = height;
    const int padding = (4 - (width * 3) % 4) % 4;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = pixels[static_cast<std::size_t>(y * width + x)];
            layout.pixels.push_back(GetBValue(colour));
            layout.pixels.push_back(GetGValue(colour));
            layout.pixels.push_back(GetRValue(colour));
        }
        layout.pixels.insert(layout.pixels.end(), static_cast<std::size_t>(padding), 0);
    }
    return gdi::test::BuildBmp(layout);
}

void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
    test_support::WriteBytes(path, bytes);
}

}  // namespace ui_test
