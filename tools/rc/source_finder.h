// Finds the files a script names, the way a quoted #include looks for them: beside the file
// that names it first, then in each include folder in the order given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/file_source.h"

namespace rc {

struct SourceFile {
    std::string path;  // as found; error positions name it
    std::string bytes;
};

class SourceFinder {
public:
    SourceFinder(const FileSource& files, std::vector<std::string> includeFolders);

    // The file `name` as named inside `namingFile`; nullopt when no folder has it.
    std::optional<SourceFile> Find(std::string_view name, const std::string& namingFile) const;

    // A file named on the command line, taken as it stands.
    std::optional<SourceFile> Open(const std::string& path) const;

private:
    const FileSource& files_;
    std::vector<std::string> includeFolders_;
};

}  // namespace rc
