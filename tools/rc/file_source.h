// Where the compiler reads the script, its headers and its icon files from. An interface, so
// that every stage can be tested on strings held in memory.
#pragma once

#include <optional>
#include <string>

namespace rc {

struct FileRead {
    std::optional<std::string> bytes{};  // the whole file; nullopt when it could not be read
    bool missing = false;  // nothing is there by that name, so a search may look further
    std::string reason{};  // why there are no bytes, as the system says it
};

class FileSource {
public:
    virtual ~FileSource() = default;

    // The file's bytes, or why there are none. A file that is there but cannot be opened or
    // read whole is never taken for an empty or a missing one.
    virtual FileRead Read(const std::string& path) const = 0;
};

}  // namespace rc
