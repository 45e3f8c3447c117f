// What AvailableMemoryBytes() reports in the test program that links reported_memory.cpp in
// place of the system's figure: the largest value until a test sets another.
#pragma once

#include <cstdint>

#include "ui/system_memory.h"

namespace ui_test {

extern std::uint64_t reportedAvailableBytes;

}  // namespace ui_test
