// The desktop entry the build writes starts the program on one file at a time: the program
// takes one FILE, so a desktop opening several must start it once for each.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_files.h"

namespace {

// The field codes (%f, %F, %u, ...) of the entry's Exec line, in order.
std::vector<std::string> ExecFieldCodes(const std::string& entry) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("Exec=")) {
            continue;
        }
        std::istringstream words(line.substr(5));
        std::vector<std::string> codes;
        for (std::string word; words >> word;) {
            if (word.starts_with('%')) {
                codes.push_back(word);
            }
        }
        return codes;
    }
    return {};
}

TEST(DesktopEntry, OpensOneFileAtATime) {
    const std::string entry = test_support::ReadBytes<std::string>(DESKTOP_ENTRY);
    EXPECT_EQ(ExecFieldCodes(entry), std::vector<std::string>{"%f"});
}

}  // namespace
