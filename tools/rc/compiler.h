// The whole compiler: the script and its headers in, the C++ tables (or the first error) out.
// Running out of memory is not a fault of the script: std::bad_alloc passes through to the
// caller, with nothing held.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/rc/file_source.h"
#include "tools/rc/script.h"

namespace rc {

struct CompileOptions {
    std::string script{};
    std::vector<std::string> includeFolders{};  // searched after the naming file's folder
};

struct CompileResult {
    std::optional<std::string> tables{};  // the generated C++ source
    std::string error{};                  // "file:line:column: message" when there is none
};

CompileResult Compile(const CompileOptions& options, const FileSource& files);

// The resources of the script, for whoever wants them as data. Throws CompileError.
ResourceScript ParseScript(const CompileOptions& options, const FileSource& files);

}  // namespace rc
