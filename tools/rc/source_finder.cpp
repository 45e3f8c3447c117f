/*
 * Turns a file name, from a token or from the command line, into a shared path and the file's
 * bytes. Find forms one candidate path per folder and stops at the first that is not missing,
 * while OpenScript reads its single path as given. Both charge the budget after a successful read
 * and before returning, and both report failure by throwing CompileError.
 */
#include "tools/rc/source_finder.h"

#include <filesystem>
#include <utility>

#include "tools/rc/compile_error.h"

namespace rc {

SourceFinder::SourceFinder(const FileSource& files, std::vector<std::string> includeFolders,
                           WorkBudget& budget)
    : files_(files), includeFolders_(std::move(includeFolders)), budget_(budget) {}

SourceFile SourceFinder::Find(const Token& name, std::string_view what) {
    if (name.text.find('\0') != std::string::npos) {
        throw CompileError(name.position,
                           "the " + std::string(what) + " name holds a NUL character");
    }
    if (name.text.size() > kMaximumNameBytes) {
        throw CompileError(name.position, "the " + std::string(what) + " name '" +
                                              Shorten(name.text) + "' is longer than " +
                                              std::to_string(kMaximumNameBytes) + " bytes");
    }
    std::vector<std::filesystem::path> folders{
        std::filesystem::path(*name.position.file).parent_path()};
    folders.insert(folders.end(), includeFolders_.begin(), includeFolders_.end());
    for (const std::filesystem::path& folder : folders) {
        // An absolute name replaces the folder when joined, so each round then tries the same
        // path. Normalizing works on the text alone and does not consult the disk: res/../a.h
        // becomes a.h.
        std::string path = (folder / name.text).lexically_normal().string();
        FileRead read = files_.Read(path);
        if (read.missing) {
            continue;
        }
        if (!read.bytes) {
            throw CompileError(name.position, "cannot read " + std::string(what) + " '" + path +
                                                  "': " + read.reason);
        }
        // The size has to be taken before the next statement moves the bytes out.
        budget_.ChargeFile(read.bytes->size(), name.position);
        return {MakeSharedName(std::move(path)), std::move(*read.bytes)};
    }
    throw CompileError(name.position,
                       "cannot open " + std::string(what) + " '" + Shorten(name.text) + "'");
}

SourceFile SourceFinder::OpenScript(const std::string& path) {
    SourceFile script{MakeSharedName(path), {}};
    FileRead read = files_.Read(path);
    if (!read.bytes) {
        throw CompileError({script.path}, "cannot read the script: " + read.reason);
    }
    budget_.ChargeFile(read.bytes->size(), {script.path});
    script.bytes = std::move(*read.bytes);
    return script;
}

}  // namespace rc
