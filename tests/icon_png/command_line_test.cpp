/*
 * Runs the tool in this process on files in a scratch folder and judges it by its return value,
 * its message and the files it leaves. The fixture writes icon.ico and builds the arguments that
 * name it and the two output files; RunIconPng then works in that same folder. One test repeats
 * the run with a growing allocation allowance until it succeeds, the other gives it a directory
 * whose entries share one image.
 */
#include "tools/icon_png/command_line.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/afx_core/allocation_probe.h"
#include "tests/support/scratch_files.h"
#include "tools/dib_writer/byte_writer.h"
#include "tools/make_icon/icon_file_writer.h"

namespace icon_png {
namespace {

// A fresh folder holding the program's icon file, and the tool run on it.
class IconPngCommandLineTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    void WriteIcon(const std::vector<std::uint8_t>& bytes) const {
        test_support::WriteBytes(folder_ / "icon.ico", bytes);
    }

    std::vector<std::string_view> Arguments() {
        // The views returned point into arguments_, so they hold only until the next call or the
        // end of the fixture.
        arguments_ = {PathOf("icon.ico"), "16", PathOf("16.png"), "64:32", PathOf("64.png")};
        return {arguments_.begin(), arguments_.end()};
    }

    test_support::ScratchFolder folder_{"icon_png"};
    std::vector<std::string> arguments_;
};

TEST_F(IconPngCommandLineTest, RunningOutOfMemoryAnywhereIsAnErrorWithAMessage) {
    WriteIcon(icon::MakeIconFile());
    const std::vector<std::string_view> arguments = Arguments();
    const test_support::Snapshot before = test_support::TakeSnapshot(folder_.Path());
    // The first pass allows no allocation and each later one allows one more; the loop ends when
    // the allowance covers a whole run.
    for (std::size_t allowed = 0;; ++allowed) {
        probe::FixedBuffer buffer;
        std::ostream errors(&buffer);
        int status = 0;
        {
            // The limit covers the call alone, because the checks and snapshots below allocate
            // too.
            const probe::ScopedAllocationLimit limit(allowed);
            status = RunIconPng(arguments, errors);
        }
        if (status == 0) {
            EXPECT_EQ(buffer.Text(), "");
            break;
        }
        ASSERT_EQ(status, 1) << "with " << allowed << " allocations: " << buffer.Text();
        ASSERT_EQ(buffer.Text(), "icon_png: out of memory\n") << "with " << allowed;
        // The first picture may be whole by then; never a half-written one or a left-over file.
        test_support::Snapshot after = test_support::TakeSnapshot(folder_.Path());
        std::erase_if(after, [&](const auto& entry) { return entry.first == "16.png"; });
        ASSERT_EQ(after, before) << "with " << allowed;
    }
    EXPECT_FALSE(test_support::ReadBytes(PathOf("64.png")).empty());
}

// An icon file of `count` directory entries, each a copy of the first entry of `icon`, all on
// its first image.
std::vector<std::uint8_t> EntriesOnOneImage(const std::vector<std::uint8_t>& icon,
                                            std::uint16_t count) {
    constexpr std::size_t kEntries = 6;
    constexpr std::size_t kEntrySize = 16;
    constexpr std::size_t kOffsetField = 12;  // after the size, the image's offset
    // Little-endian 32-bit read; each byte is widened first, so a top byte of 0x80 or more is not
    // shifted into the sign bit of an int.
    const auto field = [&](std::size_t at) {
        return std::size_t{icon[at]} | std::size_t{icon[at + 1]} << 8 |
               std::size_t{icon[at + 2]} << 16 | std::size_t{icon[at + 3]} << 24;
    };
    const std::size_t size = field(kEntries + kOffsetField - 4);
    const std::size_t offset = field(kEntries + kOffsetField);
    dib::ByteWriter file;
    file.U16(0);
    file.U16(1);
    file.U16(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        // Copies 12 of the entry's 16 bytes, up to and including the size, and leaves the offset
        // out, since a longer directory moves the image: with 100 entries it starts at 6 + 16 x
        // 100 = 1606.
        for (std::size_t at = kEntries; at < kEntries + kOffsetField; ++at) {
            file.U8(icon[at]);
        }
        file.U32(static_cast<std::uint32_t>(kEntries + kEntrySize * count));
    }
    std::vector<std::uint8_t> bytes = file.bytes();
    bytes.insert(bytes.end(), icon.begin() + static_cast<std::ptrdiff_t>(offset),
                 icon.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return bytes;
}

// Each entry would be decoded again, however many point at the same bytes.
TEST_F(IconPngCommandLineTest, AHundredEntriesOnOneImageAreRefusedBeforeAnyDecode) {
    WriteIcon(EntriesOnOneImage(icon::MakeIconFile(), 100));
    std::ostringstream errors;
    EXPECT_EQ(RunIconPng(Arguments(), errors), 1);
    // Only the first clash is reported, with images counted from 1.
    EXPECT_EQ(errors.str(), "icon_png: " + PathOf("icon.ico") +
                                ": image 2: its bytes overlap those of image 1\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("16.png")));
}

}  // namespace
}  // namespace icon_png
