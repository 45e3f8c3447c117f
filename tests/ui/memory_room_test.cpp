// The room for a picture: the least of the system's memory and the process's limits, less the
// window system's reserve, and the figures as /proc and the control-group folders give them,
// read from a made-up tree of those files.
#include "ui/memory_room.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"

namespace {

// 64 bits wide, so that products such as 8000 * kMiB do not overflow.
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kReserve = kWindowSystemReserve;

// The figures that go in, and both the room and the name of the limit that must come out.
struct RoomCase : test_support::NamedRow {
    MemoryReadings readings;
    MemoryRoom expected;
};

class Room : public testing::TestWithParam<RoomCase> {};

TEST_P(Room, IsTheLeastFigureLessTheReserve) {
    const MemoryRoom room = RoomFor(GetParam().readings);
    EXPECT_EQ(room.bytes, GetParam().expected.bytes);
    // The limit is checked even where the room is 0, so the result must still say which figure was
    // the tightest.
    EXPECT_EQ(room.limit, GetParam().expected.limit);
}

// Fills the fields by position, so the order must match MemoryReadings. An empty optional means
// that the figure is not known or no limit is set, which differs from a figure of 0.
MemoryReadings Readings(std::optional<std::uint64_t> system,
                        std::optional<std::uint64_t> addressLimit, std::uint64_t addressUsed,
                        std::optional<std::uint64_t> group) {
    return {system, addressLimit, addressUsed, group};
}

// The address-space figure is the limit less what is mapped: 1000 - 400 leaves 600 MiB, below the
// system's 900, while 8000 - 400 leaves 7600, so the system's 500 decides. The control-group
// figure is already a room and is compared as it stands. Both subtractions must stop at 0, since
// the values are unsigned and 300 - 400 or one byte less than the reserve would wrap to a huge
// room. With no figure at all the start is UINT64_MAX, still less the reserve.
INSTANTIATE_TEST_SUITE_P(
    Memory, Room,
    testing::Values(RoomCase{{"SystemOnly"},
                             Readings(900 * kMiB, {}, 0, {}),
                             {900 * kMiB - kReserve, MemoryLimit::kSystem}},
                    // What the process already maps is not free under its address-space limit.
                    RoomCase{{"AddressSpaceLessWhatIsMapped"},
                             Readings(900 * kMiB, 1000 * kMiB, 400 * kMiB, {}),
                             {600 * kMiB - kReserve, MemoryLimit::kAddressSpace}},
                    RoomCase{{"AddressSpaceAlreadyOver"},
                             Readings(900 * kMiB, 300 * kMiB, 400 * kMiB, {}),
                             {0, MemoryLimit::kAddressSpace}},
                    RoomCase{{"ControlGroupLeastOfAll"},
                             Readings(900 * kMiB, 1000 * kMiB, 400 * kMiB, 200 * kMiB),
                             {200 * kMiB - kReserve, MemoryLimit::kControlGroup}},
                    RoomCase{{"ALargerAddressSpaceLeavesTheSystem"},
                             Readings(500 * kMiB, 8000 * kMiB, 400 * kMiB, 700 * kMiB),
                             {500 * kMiB - kReserve, MemoryLimit::kSystem}},
                    RoomCase{{"LessThanTheReserveIsNone"},
                             Readings(kReserve - 1, {}, 0, {}),
                             {0, MemoryLimit::kSystem}},
                    RoomCase{{"NoFigureRefusesNothing"},
                             Readings({}, {}, 0, {}),
                             {UINT64_MAX - kReserve, MemoryLimit::kSystem}}),
    test_support::kRowName);

// A made-up /proc and /sys/fs/cgroup: each file a test writes, under two roots.
class Figures : public testing::Test {
protected:
    void Write(const std::filesystem::path& path, const std::string& text) {
        // The scratch folder starts without these subfolders, so nested paths such as self/status
        // need them made first.
        std::filesystem::create_directories(path.parent_path());
        test_support::WriteBytes(path,
                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    // A group's limit and usage, in the version's own files.
    void WriteGroupV2(const std::string& group, const std::string& max, std::uint64_t current) {
        // The limit is text here, unlike in version 1, because it may be the word "max".
        Write(cgroup_ / group / "memory.max", max + "\n");
        Write(cgroup_ / group / "memory.current", std::to_string(current) + "\n");
    }
    void WriteGroupV1(const std::string& group, std::uint64_t limit, std::uint64_t usage) {
        // An empty group name puts the files directly under "memory", which is the root group of
        // that hierarchy.
        Write(cgroup_ / "memory" / group / "memory.limit_in_bytes", std::to_string(limit) + "\n");
        Write(cgroup_ / "memory" / group / "memory.usage_in_bytes", std::to_string(usage) + "\n");
    }
    MemoryReadings Read(std::optional<std::uint64_t> addressSpaceLimit = {}) {
        // The address-space limit is handed in by the caller and not read from the made-up files;
        // left out, it means no limit.
        return ReadMemoryFigures(proc_, cgroup_, addressSpaceLimit);
    }

    // Declared before the two roots, because members are initialised in this order and both paths
    // are built from it.
    test_support::ScratchFolder folder_{"memory_figures"};
    std::filesystem::path proc_ = folder_ / "proc";
    std::filesystem::path cgroup_ = folder_ / "cgroup";
};

// A kB in these files is 1024 bytes, so 2048 kB is 2 MiB. MemFree and VmPeak hold other numbers,
// so reading the wrong line would fail. No cgroup file is written, hence no control-group figure.
TEST_F(Figures, AvailableAndMappedMemoryAreReadInBytes) {
    Write(proc_ / "meminfo",
          "MemTotal:       16000000 kB\nMemFree:         1000 kB\nMemAvailable:    2048 kB\n");
    Write(proc_ / "self/status", "Name:\tprogram\nVmPeak:\t  9999 kB\nVmSize:\t   512 kB\n");
    const MemoryReadings readings = Read(std::uint64_t{1} << 30);
    EXPECT_EQ(readings.systemAvailable, std::optional<std::uint64_t>{2048 * 1024});
    EXPECT_EQ(readings.addressSpaceLimit, std::optional<std::uint64_t>{std::uint64_t{1} << 30});
    EXPECT_EQ(readings.addressSpaceUsed, 512u * 1024);
    EXPECT_FALSE(readings.controlGroupRoom.has_value());
}

// With the use unknown, it is taken to equal the limit, here 5 MiB of 5, which leaves no room
// under that limit rather than too much. A missing meminfo, by contrast, gives no figure at all.
TEST_F(Figures, WithoutVmSizeTheWholeAddressSpaceCountsAsUsed) {
    Write(proc_ / "self/status", "Name:\tprogram\n");
    EXPECT_EQ(Read(5 * kMiB).addressSpaceUsed, 5 * kMiB);
    EXPECT_FALSE(Read().systemAvailable.has_value());
}

// A group above the process's may be the tighter one; "max" is no limit.
TEST_F(Figures, AVersion2GroupLeavesTheLeastRoomOfItAndTheGroupsAbove) {
    Write(proc_ / "self/cgroup", "0::/user.slice/app.scope\n");
    WriteGroupV2("user.slice/app.scope", "max", 10 * kMiB);
    WriteGroupV2("user.slice", std::to_string(300 * kMiB), 100 * kMiB);
    // The process's own group has no limit, so the group above decides: 300 - 100 = 200 MiB.
    EXPECT_EQ(Read().controlGroupRoom, std::optional<std::uint64_t>{200 * kMiB});

    WriteGroupV2("user.slice/app.scope", std::to_string(150 * kMiB), 10 * kMiB);
    // Now the own group is the tighter one: 150 - 10 = 140 MiB, below the 200 of the group above.
    EXPECT_EQ(Read().controlGroupRoom, std::optional<std::uint64_t>{140 * kMiB});
}

// The memory line must be found between the cpu line and the version 2 line, which name other
// paths. The group leaves 500 - 120 = 380 MiB, and the root's limit is so large that it never
// becomes the least, even less its 4000 MiB of use.
TEST_F(Figures, AVersion1MemoryGroupIsReadFromItsOwnHierarchy) {
    Write(proc_ / "self/cgroup", "5:cpu,cpuacct:/elsewhere\n4:memory:/jobs/42\n0::/\n");
    WriteGroupV1("jobs/42", 500 * kMiB, 120 * kMiB);
    WriteGroupV1("", 9223372036854771712u, 4000 * kMiB);
    EXPECT_EQ(Read().controlGroupRoom, std::optional<std::uint64_t>{380 * kMiB});
}

TEST_F(Figures, AGroupOverItsLimitLeavesNoRoom) {
    Write(proc_ / "self/cgroup", "0::/full\n");
    WriteGroupV2("full", std::to_string(64 * kMiB), 65 * kMiB);
    // 64 - 65 must not wrap around. The expected value is a figure of 0, not an empty optional,
    // which would mean no limit.
    EXPECT_EQ(Read().controlGroupRoom, std::optional<std::uint64_t>{0});
}

}  // namespace
