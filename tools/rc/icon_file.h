// Reads an icon file: the directory and, for each image, the device-independent bitmap it
// points at. Each bitmap is decoded by the drawing layer's icon decoder, as the program will
// decode it, and checked against its directory entry; the first failure refuses the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/rc/script.h"

namespace rc {

struct IconFileContents {
    std::vector<ScriptIconImage> images{};
    std::string error{};  // why the file is refused; empty when it is read
};

IconFileContents ReadIconFile(std::span<const std::uint8_t> file);

}  // namespace rc
