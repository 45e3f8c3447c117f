// Builds the program's icon file: the design at 16, 32 and 48 pixels square, each at 4, 8
// and 24 bits a pixel, with the AND mask that makes the corners transparent.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

std::vector<std::uint8_t> MakeIconFile();

}  // namespace icon
