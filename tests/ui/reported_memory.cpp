// Replaces the system's report of the room for a picture, so that a test can make a picture too
// large for it; linked instead of ui/system_memory.cpp.
#include "tests/ui/reported_memory.h"

#include <limits>

namespace ui_test {

MemoryRoom reportedRoom{std::numeric_limits<std::uint64_t>::max(), MemoryLimit::kSystem};
std::function<void()> whenMemoryAsked;

}  // namespace ui_test

MemoryRoom MemoryRoomNow() {
    if (ui_test::whenMemoryAsked) {
        ui_test::whenMemoryAsked();
    }
    return ui_test::reportedRoom;
}
