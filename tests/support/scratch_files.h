// Files a test makes and reads back: a whole file read or written at once, a folder of the
// test's own that is removed with everything in it when the folder object goes, and what a
// folder holds, to show that something changed nothing. A write that
// fails is reported as a test failure; a file that cannot be read reads as empty.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace test_support {

// The whole file, as bytes or, with Bytes = std::string, as text that prints readably.
template <typename Bytes = std::vector<std::uint8_t>>
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        ADD_FAILURE() << "cannot write " << path;
    }
}

// What a folder holds, below it too: each name with its bytes, or for a link, a folder or
// another kind of file, the word "link", "dir" or "other". Sorted by name.
using Snapshot = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

inline Snapshot TakeSnapshot(const std::filesystem::path& folder) {
    Snapshot snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_symlink() || !entry.is_regular_file()) {
            const std::string kind = entry.is_symlink()     ? "link"
                                     : entry.is_directory() ? "dir"
                                                            : "other";
            snapshot.emplace_back(name, std::vector<std::uint8_t>(kind.begin(), kind.end()));
        } else {
            snapshot.emplace_back(name, ReadBytes(entry.path()));
        }
    }
    std::ranges::sort(snapshot);
    return snapshot;
}

// A new folder in the system's temporary folder, named after `name`, the process and a count,
// so that tests run side by side never share one.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view name) : path_(UniquePath(name)) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view file) const { return path_ / file; }

private:
    static std::filesystem::path UniquePath(std::string_view name) {
        static std::atomic<int> made{0};
        return std::filesystem::temp_directory_path() /
               (std::string(name) + "_" + std::to_string(::getpid()) + "_" +
                std::to_string(made++));
    }

    std::filesystem::path path_;
};

}  // namespace test_support
