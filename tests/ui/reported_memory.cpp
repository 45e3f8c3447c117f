// Replaces the system's report of available memory, so that a test can make a picture too
// large for it; linked instead of ui/system_memory.cpp.
#include "tests/ui/reported_memory.h"

#include <limits>

namespace ui_test {

std::uint64_t reportedAvailableBytes = std::numeric_limits<std::uint64_t>::max();
std::function<void()> whenMemoryAsked;

}  // namespace ui_test

std::uint64_t AvailableMemoryBytes() {
    if (ui_test::whenMemoryAsked) {
        ui_test::whenMemoryAsked();
    }
    return ui_test::reportedAvailableBytes;
}
