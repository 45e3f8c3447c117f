// Reads an icon file: the directory and, for each image, the device-independent bitmap it
// points at. Each bitmap is decoded by the drawing layer's icon decoder, as the program will
// decode it, and checked against its directory entry; the first failure refuses the file.
// Entries whose bytes overlap are refused before anything is decoded, so that the images cost
// at most what the file holds; each image is charged to `budget` by its bytes and pixels before
// it is decoded, and an exhausted budget throws CompileError at `at`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/rc/script.h"
#include "tools/rc/source_position.h"
#include "tools/rc/work_budget.h"

namespace rc {

struct IconFileContents {
    std::vector<ScriptIconImage> images{};
    std::string error{};  // why the file is refused; empty when it is read
};

IconFileContents ReadIconFile(std::span<const std::uint8_t> file, WorkBudget& budget,
                              const SourcePosition& at);

}  // namespace rc
