// One measurement in a process of its own, so that it meets memory as a user's first click
// does: mapped fresh from the kernel, never touched by an earlier measurement. The benchmark
// runs its own executable again with arguments that name the measurement; the child makes it
// and writes its figures to its standard output as `name=value` words. POSIX only.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

using Figures = std::map<std::string, double>;

// Runs this executable with `arguments` in `folder` and returns the figures it wrote. Empty
// when it could not be started, wrote none, or ended with a status other than 0.
inline Figures RunFreshProcess(const std::vector<std::string>& arguments,
                               const std::filesystem::path& folder) {
    // Everything the child needs is made before the fork: between fork and exec it may call
    // only what is safe in a copy of a process with threads.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string where = folder.string();
    std::vector<std::string> words{self};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int ends[2];
    if (pipe(ends) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(where.c_str()) == 0 && dup2(ends[1], STDOUT_FILENO) >= 0) {
            close(ends[0]);
            execv(self.c_str(), argv.data());
        }
        _exit(127);
    }
    close(ends[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; child > 0 && (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    Figures figures;
    std::istringstream stream(output);
    for (std::string word; stream >> word;) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string value = word.substr(equals + 1);
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        if (end != value.c_str() && *end == '\0') {
            figures[word.substr(0, equals)] = number;
        }
    }
    return figures;
}

// Writes `figures` for the parent, as RunFreshProcess reads them.
inline void WriteFigures(const Figures& figures) {
    for (const auto& [name, value] : figures) {
        std::printf("%s=%.17g\n", name.c_str(), value);
    }
    std::fflush(stdout);
}

}  // namespace bench
