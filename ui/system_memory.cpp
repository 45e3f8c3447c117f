/*
 * Collects the figures that bound this process's memory and passes them to RoomFor, asking for
 * free physical pages only when the first reading has no system figure.
 */
#include "ui/system_memory.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

std::optional<std::uint64_t> AddressSpaceLimit() {
    rlimit limit{};
    // An unlimited soft limit is reported like a failed call, as no figure.
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return limit.rlim_cur;
}

// The free physical pages, for a system whose meminfo has no MemAvailable.
std::optional<std::uint64_t> FreePhysicalBytes() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure, which the unsigned casts below would turn into a huge count.
    if (pages <= 0 || pageBytes <= 0) {
        return std::nullopt;
    }
    // Widened before multiplying, since 2,000,000 pages of 4096 bytes overflow a 32-bit long.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageBytes);
}

}  // namespace

MemoryRoom MemoryRoomNow() {
    MemoryReadings readings = ReadMemoryFigures("/proc", "/sys/fs/cgroup", AddressSpaceLimit());
    if (!readings.systemAvailable) {
        readings.systemAvailable = FreePhysicalBytes();
    }
    return RoomFor(readings);
}
