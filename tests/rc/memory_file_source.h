// Files held in memory for the compiler's tests; any other path is read from disk, so that a
// script under test can include the real platform headers.
#pragma once

#include <map>
#include <string>

#include "tools/rc/disk_file_source.h"
#include "tools/rc/file_source.h"

namespace rc::test {

class MemoryFileSource final : public FileSource {
public:
    explicit MemoryFileSource(std::map<std::string, std::string> files)
        : files_(std::move(files)) {}

    std::optional<std::string> Read(const std::string& path) const override {
        const auto found = files_.find(path);
        return found != files_.end() ? found->second : DiskFileSource().Read(path);
    }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace rc::test
