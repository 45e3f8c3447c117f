// The triage tool bmp2ppm, run as a program: the pixels it writes, and a refusal that gives
// both the error code's meaning and the decoder's reason from one read of the file.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/gdi/bmp_builder.h"
#include "tests/support/scratch_files.h"

namespace gdi::test {
namespace {

using test_support::ReadBytes;

// A folder of its own for the input, the output and what the tool prints.
class Bmp2Ppm : public testing::Test {
protected:
    std::filesystem::path Input(const std::vector<BYTE>& bytes) const {
        const std::filesystem::path path = folder_ / "in.bmp";
        test_support::WriteBytes(path, bytes);
        return path;
    }
    std::filesystem::path Output() const { return folder_ / "out.ppm"; }
    std::string Printed() const { return ReadBytes<std::string>(folder_ / "stderr.txt"); }

    // The exit status, and in `opens` how often the input was opened meanwhile.
    int Run(const std::filesystem::path& input, int& opens) const {
        const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(watcher, 0);
        // Closes are watched too: inotify merges an event into an unread one just like it,
        // so two opens in a row would count as one.
        EXPECT_GE(inotify_add_watch(watcher, input.c_str(), IN_OPEN | IN_CLOSE), 0);
        const std::string command = std::string("'") + BMP2PPM + "' '" + input.string() + "' '" +
                                    Output().string() + "' 2> '" +
                                    (folder_ / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        opens = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = ::read(watcher, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                opens += (event->mask & IN_OPEN) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        ::close(watcher);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    test_support::ScratchFolder folder_{"bmp2ppm_test"};
};

TEST_F(Bmp2Ppm, WritesThePixelsTopRowFirst) {
    BmpLayout layout;
    layout.width = 2;
    layout.height = 2;
    layout.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};  // bottom row first
    int opens = 0;
    ASSERT_EQ(Run(Input(BuildBmp(layout)), opens), 0) << Printed();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(ReadBytes<std::string>(Output()), std::string("P6\n2 2\n255\n"
                                                            "\x09\x08\x07\x0C\x0B\x0A"
                                                            "\x03\x02\x01\x06\x05\x04"));
}

TEST_F(Bmp2Ppm, RefusalGivesTheMeaningAndTheReasonFromOneRead) {
    BmpLayout layout;
    layout.planes = 2;
    int opens = 0;
    const std::filesystem::path input = Input(BuildBmp(layout));
    EXPECT_EQ(Run(input, opens), 1);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(Printed(),
              "bmp2ppm: " + input.string() +
                  ": not a bitmap, or a damaged one (2 colour planes; bitmaps have 1)\n");
    EXPECT_FALSE(std::filesystem::exists(Output()));
}

}  // namespace
}  // namespace gdi::test
