#include "tools/rc/disk_file_source.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace rc {

std::optional<std::string> DiskFileSource::Read(const std::string& path) const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaximumFileSize) {
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace rc
