// Files a test makes and reads back: a whole file read or written at once, and a folder of the
// test's own that is removed with everything in it when the folder object goes. A write that
// fails is reported as a test failure; a file that cannot be read reads as empty.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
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
