// Replaces the system's report of available memory, so that a test can make a picture too
// large for it; linked instead of ui/system_memory.cpp.
#include "tests/ui/reported_memory.h"

#include <limits>

namespace ui_test {

std::uint64_t reportedAvailableBytes = std::numeric_limits<std::uint64_t>::max();

}  // namespace ui_test

std::uint64_t AvailableMemoryBytes() {
    return ui_test::reportedAvailableBytes;
}
