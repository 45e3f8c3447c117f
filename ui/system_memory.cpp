#include "ui/system_memory.h"

#include <unistd.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The "MemAvailable:  123456 kB" line; 0 when there is none.
std::uint64_t MemAvailableFromProc() {
    constexpr std::string_view kKey = "MemAvailable:";
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.starts_with(kKey)) {
            std::istringstream value(line.substr(kKey.size()));
            std::uint64_t kibibytes = 0;
            value >> kibibytes;
            return kibibytes * 1024;
        }
    }
    return 0;
}

}  // namespace

std::uint64_t AvailableMemoryBytes() {
    if (const std::uint64_t available = MemAvailableFromProc(); available > 0) {
        return available;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageBytes > 0) {
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageBytes);
    }
    return std::numeric_limits<std::uint64_t>::max();
}
