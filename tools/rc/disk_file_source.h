// Reads files from the file system.
#pragma once

#include <cstdint>

#include "tools/rc/file_source.h"

namespace rc {

class DiskFileSource final : public FileSource {
public:
    // Nothing the script may name comes near this; a larger file is refused as unreadable.
    static constexpr std::uintmax_t kMaximumFileSize = std::uintmax_t{16} << 20;

    std::optional<std::string> Read(const std::string& path) const override;
};

}  // namespace rc
