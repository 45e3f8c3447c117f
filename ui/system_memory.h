// The memory the system can still give this program without swapping, as it reports it.
#pragma once

#include <cstdint>

// MemAvailable of /proc/meminfo; where that is missing, the free physical pages. When the
// system reports neither, the largest value: nothing is refused on a guess.
std::uint64_t AvailableMemoryBytes();
