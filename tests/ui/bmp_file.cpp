#include "tests/ui/bmp_file.h"

#include <fstream>

namespace ui_test {

namespace {

constexpr DWORD kFileHeaderBytes = 14;
constexpr DWORD kInfoHeaderBytes = 40;

void Put(std::vector<BYTE>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    }
}

}  // namespace

std::vector<BYTE> BuildBmp(const BmpLayout& layout) {
    const DWORD pixelOffset = kFileHeaderBytes + kInfoHeaderBytes + 4 * layout.paletteEntries;
    const auto fileSize = static_cast<DWORD>(pixelOffset + layout.pixels.size());
    std::vector<BYTE> bytes{'B', 'M'};
    Put(bytes, fileSize, 4);                                  // 2: file size
    Put(bytes, 0, 4);                                         // 6: reserved
    Put(bytes, pixelOffset, 4);                               // 10: where the pixels start
    Put(bytes, kInfoHeaderBytes, 4);                          // 14: info header size
    Put(bytes, static_cast<DWORD>(layout.width), 4);          // 18
    Put(bytes, static_cast<DWORD>(layout.height), 4);         // 22
    Put(bytes, 1, 2);                                         // 26: planes
    Put(bytes, layout.bitCount, 2);                           // 28
    Put(bytes, layout.compression, 4);                        // 30
    Put(bytes, static_cast<DWORD>(layout.pixels.size()), 4);  // 34: image size
    Put(bytes, 2835, 4);                                      // 38: 72 dots an inch
    Put(bytes, 2835, 4);                                      // 42
    Put(bytes, layout.paletteEntries, 4);                     // 46: colours used
    Put(bytes, 0, 4);                                         // 50: colours important
    bytes.resize(pixelOffset, 0);
    bytes.insert(bytes.end(), layout.pixels.begin(), layout.pixels.end());
    return bytes;
}

std::vector<BYTE> PictureFile(int width, int height, const std::vector<COLORREF>& pixels) {
    BmpLayout layout;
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
    return BuildBmp(layout);
}

void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ui_test
