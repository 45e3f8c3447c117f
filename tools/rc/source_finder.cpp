#include "tools/rc/source_finder.h"

#include <filesystem>
#include <utility>

namespace rc {

SourceFinder::SourceFinder(const FileSource& files, std::vector<std::string> includeFolders)
    : files_(files), includeFolders_(std::move(includeFolders)) {}

std::optional<SourceFile> SourceFinder::Find(std::string_view name,
                                             const std::string& namingFile) const {
    std::vector<std::filesystem::path> folders{std::filesystem::path(namingFile).parent_path()};
    folders.insert(folders.end(), includeFolders_.begin(), includeFolders_.end());
    for (const std::filesystem::path& folder : folders) {
        if (auto found = Open((folder / name).lexically_normal().string())) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<SourceFile> SourceFinder::Open(const std::string& path) const {
    auto bytes = files_.Read(path);
    if (!bytes) {
        return std::nullopt;
    }
    return SourceFile{path, std::move(*bytes)};
}

}  // namespace rc
