// How much memory a new picture may still take: the least of what the system has available
// and what the process's own limits leave, less a reserve for the window system. Read from
// texts and folders handed in, so that every limit can be tried without setting it.
//
// Nothing here fails: a figure that cannot be read is a limit that is not there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// Which figure left the least room.
enum class MemoryLimit {
    kSystem,        // the memory available to the whole system
    kAddressSpace,  // the process's address-space limit (RLIMIT_AS)
    kControlGroup,  // the memory limit of the process's control group or of one above it
};

struct MemoryRoom {
    std::uint64_t bytes;
    MemoryLimit limit;
};

// The figures RoomFor weighs, each in bytes; no value where there is no such limit.
struct MemoryReadings {
    std::optional<std::uint64_t> systemAvailable;
    std::optional<std::uint64_t> addressSpaceLimit;
    std::uint64_t addressSpaceUsed = 0;  // what the process maps now (VmSize)
    std::optional<std::uint64_t> controlGroupRoom;
};

// Kept back from every limit for the window system, which still has to paint, show a message
// box and grow its heap once a picture has taken the rest. Measured with the program under an
// address-space limit (tests/ui/limited_app.cpp) on a 2-megapixel picture, counting only its
// bitmap and copy and keeping nothing back: with up to 0.75 MiB left over the copy failed (and
// was refused), with 1 to 3 MiB Qt crashed in a fill of its raster engine that could not
// allocate, from 4 MiB on it loaded, painted and ended. Four times that.
inline constexpr std::uint64_t kWindowSystemReserve = std::uint64_t{16} << 20;

// The least of the figures, less kWindowSystemReserve (never below zero); the largest value
// when there is none. Ties name the system.
MemoryRoom RoomFor(const MemoryReadings& readings);

// The figures as a /proc and a /sys/fs/cgroup at the roots handed in give them, for this process
// (`proc`/self) under the soft address-space limit `addressSpaceLimit`: MemAvailable of
// meminfo, VmSize of self/status, and the least room (limit less usage) of the control group
// that self/cgroup names and of each group above it, version 2 groups read under `cgroup`
// (memory.max, memory.current) and version 1 memory groups under `cgroup`/memory
// (memory.limit_in_bytes, memory.usage_in_bytes). A missing VmSize counts the whole limit as
// used.
MemoryReadings ReadMemoryFigures(const std::filesystem::path& proc,
                                 const std::filesystem::path& cgroup,
                                 std::optional<std::uint64_t> addressSpaceLimit);
