// The program as it ships, started where no display can be opened: one line says so, and it ends
// with status 1 instead of Qt's abort.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/named_row.h"

extern char** environ;

namespace {

struct Outcome {
    int status = -1;  // as waitpid gives it
    std::string err;
    bool ended = false;  // false when it was still running at the time limit
};

// Runs the program with this process's environment less the variables that name a display or a
// platform, plus `added`; its output is dropped.
Outcome RunProgram(const std::vector<std::string>& added) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        const bool dropped = entry.starts_with("DISPLAY=") ||
                             entry.starts_with("WAYLAND_DISPLAY=") ||
                             entry.starts_with("QT_QPA_PLATFORM=");
        if (!dropped) {
            environment.emplace_back(entry);
        }
    }
    environment.insert(environment.end(), added.begin(), added.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    Outcome run;
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    char program[] = IMAGE_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        return run;
    }
    // Should a display open after all, the dialog would wait for a user: give it a time limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd readable{.fd = pipe[0], .events = POLLIN, .revents = 0};
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got <= 0) {
            run.ended = true;
            break;
        }
        run.err.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

struct NoDisplayCase : test_support::NamedRow {
    std::vector<std::string> environment;
};

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineAndEndsWithStatus1) {
    const Outcome run = RunProgram(GetParam().environment);
    ASSERT_TRUE(run.ended) << "the program still ran after 20 s";
    ASSERT_TRUE(WIFEXITED(run.status))
        << "ended by signal " << WTERMSIG(run.status) << ": " << run.err;
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_EQ(run.err, "image-processing: cannot open the display\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NoDisplay,
    testing::Values(NoDisplayCase{{"none_named"}, {}},
                    // Far above the displays that test machines run.
                    NoDisplayCase{{"a_display_nobody_serves"}, {"DISPLAY=:9999"}},
                    NoDisplayCase{{"x11_asked_for_by_name"}, {"QT_QPA_PLATFORM=xcb"}}),
    test_support::kRowName);

}  // namespace
