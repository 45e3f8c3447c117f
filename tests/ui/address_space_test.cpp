// The program under an address-space limit swept across the point where a picture and its saved
// copy just fit (image-processing-limited): every run ends by itself, with the picture loaded or
// with the memory test's refusal, never hanging, crashing or failing an allocation after the
// test let the picture through. Each run limits itself once its dialog shows, relative to what
// it maps then, so that the sweep means the same in a sanitized build, whose runtime reserves
// terabytes of address space before the program starts.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_files.h"
#include "tests/ui/bmp_file.h"

namespace {

// 1.9 megapixels: 86 MiB with its copy, so that the sweep is quick.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr long long kMiB = 1024;  // in KiB, as the driver takes offsets
// Offsets from the fit point, in KiB. Past a few MiB either way the answer is certain; nearer,
// the few pages the program maps between the limit and the test decide it, and either is right.
constexpr long long kCertain = 4 * kMiB;
const std::vector<long long> kOffsets = {-96 * kMiB, -64 * kMiB, -16 * kMiB, -4 * kMiB,
                                         -1 * kMiB,  -256,       0,          256,
                                         1 * kMiB,   4 * kMiB,   16 * kMiB,  64 * kMiB};
constexpr int kRunsAtOnce = 4;
constexpr auto kRunTimeout = std::chrono::seconds(20);

struct LimitedRun {
    long long offsetKib = 0;
    pid_t pid = -1;
    int output = -1;
    std::chrono::steady_clock::time_point started;
    bool hung = false;
    int status = 0;
    std::string printed;
};

void Start(LimitedRun& run, const std::filesystem::path& folder) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::string offset = std::to_string(run.offsetKib);
    const std::string pixels = std::to_string(kWidth * kHeight);
    run.started = std::chrono::steady_clock::now();
    run.pid = fork();
    ASSERT_NE(run.pid, -1);
    if (run.pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (chdir(folder.c_str()) == 0) {
            execl(LIMITED_PROGRAM, LIMITED_PROGRAM, offset.c_str(), pixels.c_str(), nullptr);
        }
        _exit(127);
    }
    close(pipeEnds[1]);
    run.output = pipeEnds[0];
}

// Reads what the run prints until it ends, or kills it once it has taken too long.
void Finish(LimitedRun& run) {
    char buffer[4096];
    while (true) {
        const auto left = kRunTimeout - (std::chrono::steady_clock::now() - run.started);
        const int wait = static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
        pollfd ready{run.output, POLLIN, 0};
        if (poll(&ready, 1, wait) <= 0) {
            run.hung = true;
            kill(run.pid, SIGKILL);
            break;
        }
        const ssize_t count = read(run.output, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        run.printed.append(buffer, static_cast<std::size_t>(count));
    }
    close(run.output);
    waitpid(run.pid, &run.status, 0);
}

TEST(AddressSpaceLimit, EveryRunAcrossTheFitPointLoadsOrRefusesAndEnds) {
    test_support::ScratchFolder folder("address_space_sweep");
    ui_test::WriteFile(folder / "4.bmp",
                       ui_test::PictureFile(kWidth, kHeight,
                                            std::vector<COLORREF>(kWidth * kHeight, RGB(1, 2, 3))));
    std::vector<LimitedRun> runs;
    for (const long long offset : kOffsets) {
        runs.emplace_back().offsetKib = offset;
    }
    for (std::size_t first = 0; first < runs.size(); first += kRunsAtOnce) {
        const std::size_t end = std::min(runs.size(), first + kRunsAtOnce);
        for (std::size_t i = first; i < end; ++i) {
            Start(runs[i], folder.Path());
        }
        for (std::size_t i = first; i < end; ++i) {
            Finish(runs[i]);
        }
    }
    for (const LimitedRun& run : runs) {
        SCOPED_TRACE("offset " + std::to_string(run.offsetKib) + " KiB: " + run.printed);
        std::printf("offset %lld KiB: %s", run.offsetKib, run.printed.c_str());
        ASSERT_FALSE(run.hung);
        ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        const bool loaded = run.printed == "loaded\n";
        const bool refused = run.printed.starts_with("refused ");
        EXPECT_TRUE(loaded || refused);
        if (refused) {
            EXPECT_NE(run.printed.find("sürecin adres alanı sınırına kalan"), std::string::npos);
        }
        if (run.offsetKib <= -kCertain) {
            EXPECT_TRUE(refused);
        }
        if (run.offsetKib >= kCertain) {
            EXPECT_TRUE(loaded);
        }
    }
}

}  // namespace
