// The room this process has for a new picture now, from the system's figures and its own
// limits (ui/memory_room.h).
#pragma once

#include "ui/memory_room.h"

// RoomFor the readings of MemAvailable (/proc/meminfo; the free physical pages where that is
// missing), the soft RLIMIT_AS less VmSize (/proc/self/status) and the control groups of
// /proc/self/cgroup under /sys/fs/cgroup. A figure the system does not give is left out; with
// none at all, nothing is refused on a guess.
MemoryRoom MemoryRoomNow();
