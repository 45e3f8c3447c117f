// Reads files from the file system. Only regular files are read; a directory, a device or a
// named pipe is refused (without waiting on the pipe), as is a read the system fails part
// way, a file larger than the limit and a name holding a NUL character.
#pragma once

#include <cstdint>

#include "tools/rc/file_source.h"

namespace rc {

class DiskFileSource final : public FileSource {
public:
    // Nothing the script may name comes near this.
    static constexpr std::uint64_t kMaximumFileSize = std::uint64_t{4} << 20;

    FileRead Read(const std::string& path) const override;
};

}  // namespace rc
