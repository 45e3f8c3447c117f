// Where the compiler reads the script, its headers and its icon files from. An interface, so
// that every stage can be tested on strings held in memory.
#pragma once

#include <optional>
#include <string>

namespace rc {

class FileSource {
public:
    virtual ~FileSource() = default;

    // The file's bytes; nullopt when there is no readable regular file by that name.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
};

}  // namespace rc
