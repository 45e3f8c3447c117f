// Builds the program's icon file: the design at 16, 32 and 48 pixels square, each at 4, 8
// and 24 bits a pixel, with the AND mask that makes the corners transparent. The directory
// that fronts the images is assembled apart, for other icon files made from ready images.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace icon {

struct IconFileImage {
    int size;      // pixels square, 1 to 255
    int bitCount;  // of the colour pixels
    std::vector<std::uint8_t> dib;
};

// The icon directory, one entry an image in the given order, then the images' bytes.
std::vector<std::uint8_t> AssembleIconFile(std::span<const IconFileImage> images);

std::vector<std::uint8_t> MakeIconFile();

}  // namespace icon
