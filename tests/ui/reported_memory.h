// What MemoryRoomNow() reports in the test program that links reported_memory.cpp in place of
// ui/system_memory.cpp: unbounded room until a test sets another. A test may also watch the
// moment the figure is asked for.
#pragma once

#include <functional>

#include "ui/system_memory.h"

namespace ui_test {

extern MemoryRoom reportedRoom;
// Run each time the figure is asked for, as a load does while it decodes; none when empty.
extern std::function<void()> whenMemoryAsked;

}  // namespace ui_test
