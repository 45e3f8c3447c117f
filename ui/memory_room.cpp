/*
 * Works out how many bytes can still be allocated and which limit is the tightest.
 * ReadMemoryFigures turns the text files under the given proc and cgroup roots into readings;
 * RoomFor reads no file and reduces those readings to the least one, less a reserve. A limit that
 * cannot be read is carried as nullopt and drops out of the comparison, so that missing never
 * counts as zero.
 */
#include "ui/memory_room.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The views point into `text`, which must outlive them. "a\nb" gives "a" and "b": npos is cut to
// the size, which keeps a last line without a newline.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// A number at the start of `text`, after blanks.
std::optional<std::uint64_t> LeadingNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    // "max" has no digits and a number beyond 64 bits is out of range: both give none. Text after
    // the digits is ignored, so "123 kB" gives 123.
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

// None for a file that cannot be read.
std::optional<std::string> FileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        return std::nullopt;
    }
    // Read to the end rather than by size, since proc files report a size of 0.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The room one group's files leave; none where they are missing or say "max".
std::optional<std::uint64_t> GroupRoom(const std::filesystem::path& group, const char* limitFile,
                                       const char* usageFile) {
    const std::optional<std::string> limitText = FileText(group / limitFile);
    const std::optional<std::string> usageText = FileText(group / usageFile);
    if (!limitText || !usageText) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> limit = LeadingNumber(*limitText);
    const std::optional<std::uint64_t> usage = LeadingNumber(*usageText);
    if (!limit || !usage) {
        return std::nullopt;
    }
    // Usage can stand above the limit, where the unsigned difference would wrap to a huge room.
    return *limit > *usage ? *limit - *usage : 0;
}

// The least room of the group at `path` under `root` and of every group above it.
std::optional<std::uint64_t> LeastRoomUpwards(const std::filesystem::path& root,
                                              std::string_view path, const char* limitFile,
                                              const char* usageFile) {
    std::optional<std::uint64_t> least;
    // Without its leading '/', the path can be joined to `root`; an absolute one would replace it.
    // "/a/b" visits "a/b", "a", then `root` itself.
    std::filesystem::path group = std::filesystem::path(path).relative_path();
    while (true) {
        if (const std::optional<std::uint64_t> room = GroupRoom(root / group, limitFile, usageFile);
            room && (!least || *room < *least)) {
            least = room;
        }
        // Tested after the reading, so that the root group counts too.
        if (group.empty()) {
            return least;
        }
        group = group.parent_path();
    }
}

std::optional<std::uint64_t> Least(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b) {
    if (a && b) {
        return std::min(*a, *b);
    }
    return a ? a : b;
}

// "hierarchy-ID:controller,controller:path"
struct CgroupLine {
    std::string_view controllers;
    std::string_view path;
};

std::optional<CgroupLine> SplitCgroupLine(std::string_view line) {
    const std::size_t first = line.find(':');
    // Stops when there is no first colon, as npos + 1 would wrap to 0. Colons after the second
    // stay in the path.
    const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    return CgroupLine{line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

bool NamesMemory(std::string_view controllers) {
    while (!controllers.empty()) {
        const std::size_t comma = controllers.find(',');
        // Compares whole names, so a longer name that merely contains "memory" does not match.
        if (controllers.substr(0, comma) == "memory") {
            return true;
        }
        controllers = comma == std::string_view::npos ? "" : controllers.substr(comma + 1);
    }
    return false;
}

// The value of a "Key:   123 kB" line, in bytes.
std::optional<std::uint64_t> KibibyteField(std::string_view text, std::string_view key) {
    for (const std::string_view line : Lines(text)) {
        if (line.starts_with(key) && line.substr(key.size()).starts_with(':')) {
            const std::optional<std::uint64_t> kibibytes =
                LeadingNumber(line.substr(key.size() + 1));
            // Larger values would overflow when multiplied by 1024.
            if (!kibibytes || *kibibytes > UINT64_MAX / 1024) {
                return std::nullopt;
            }
            return *kibibytes * 1024;
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ControlGroupRoom(std::string_view procSelfCgroup,
                                              const std::filesystem::path& cgroup) {
    std::optional<std::uint64_t> least;
    for (const std::string_view text : Lines(procSelfCgroup)) {
        const std::optional<CgroupLine> line = SplitCgroupLine(text);
        if (!line) {
            continue;
        }
        // An empty controller list, as in "0::/a", marks the unified hierarchy; the older layout
        // keeps memory in its own directory with other file names. Both kinds of line may occur,
        // and the least room wins.
        if (line->controllers.empty()) {
            least =
                Least(least, LeastRoomUpwards(cgroup, line->path, "memory.max", "memory.current"));
        } else if (NamesMemory(line->controllers)) {
            least =
                Least(least, LeastRoomUpwards(cgroup / "memory", line->path,
                                              "memory.limit_in_bytes", "memory.usage_in_bytes"));
        }
    }
    return least;
}

}  // namespace

MemoryRoom RoomFor(const MemoryReadings& readings) {
    MemoryRoom least{readings.systemAvailable.value_or(UINT64_MAX), MemoryLimit::kSystem};
    const auto consider = [&least](std::uint64_t bytes, MemoryLimit limit) {
        // On a tie the limit considered first stays. With 8 GiB available, 4 GiB of address space
        // of which 1 is used, and a group room of 2 GiB, the result is 2 GiB under kControlGroup,
        // before the reserve.
        if (bytes < least.bytes) {
            least = {bytes, limit};
        }
    };
    if (readings.addressSpaceLimit) {
        const std::uint64_t limit = *readings.addressSpaceLimit;
        consider(limit > readings.addressSpaceUsed ? limit - readings.addressSpaceUsed : 0,
                 MemoryLimit::kAddressSpace);
    }
    if (readings.controlGroupRoom) {
        consider(*readings.controlGroupRoom, MemoryLimit::kControlGroup);
    }
    // Taken off once, after the comparison, so it cannot change which limit is reported.
    least.bytes = least.bytes > kWindowSystemReserve ? least.bytes - kWindowSystemReserve : 0;
    return least;
}

MemoryReadings ReadMemoryFigures(const std::filesystem::path& proc,
                                 const std::filesystem::path& cgroup,
                                 std::optional<std::uint64_t> addressSpaceLimit) {
    const auto text = [&proc](const char* name) { return FileText(proc / name).value_or(""); };
    MemoryReadings readings;
    readings.systemAvailable = KibibyteField(text("meminfo"), "MemAvailable");
    readings.addressSpaceLimit = addressSpaceLimit;
    if (addressSpaceLimit) {
        // An unreadable size counts as the whole limit used, which leaves no room instead of
        // overstating it.
        readings.addressSpaceUsed =
            KibibyteField(text("self/status"), "VmSize").value_or(*addressSpaceLimit);
    }
    readings.controlGroupRoom = ControlGroupRoom(text("self/cgroup"), cgroup);
    return readings;
}
