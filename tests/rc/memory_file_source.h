// Files held in memory for the compiler's tests, and files that fail to read with a given
// reason; any other path is read from disk, so that a script under test can include the real
// platform headers.
#pragma once

#include <map>
#include <string>

#include "tools/rc/disk_file_source.h"
#include "tools/rc/file_source.h"

namespace rc::test {

class MemoryFileSource final : public FileSource {
public:
    explicit MemoryFileSource(std::map<std::string, std::string> files,
                              std::map<std::string, std::string> unreadable = {})
        : files_(std::move(files)), unreadable_(std::move(unreadable)) {}

    FileRead Read(const std::string& path) const override {
        if (const auto failing = unreadable_.find(path); failing != unreadable_.end()) {
            return {.reason = failing->second};
        }
        const auto found = files_.find(path);
        return found != files_.end() ? FileRead{.bytes = found->second}
                                     : DiskFileSource().Read(path);
    }

private:
    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> unreadable_;  // path to the reason its read fails
};

}  // namespace rc::test
