#include "tests/ui/bmp_file.h"

#include <fstream>

#include "tests/gdi/bmp_builder.h"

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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ui_test
