#include "tools/rc/compiler.h"

#include <filesystem>

#include "tools/rc/compile_error.h"
#include "tools/rc/emitter.h"
#include "tools/rc/parser.h"
#include "tools/rc/preprocessor.h"
#include "tools/rc/source_finder.h"

namespace rc {

ResourceScript ParseScript(const CompileOptions& options, const FileSource& files) {
    const SourceFinder finder(files, options.includeFolders);
    const auto script = finder.Open(options.script);
    if (!script) {
        throw CompileError({options.script}, "cannot open the script");
    }
    return Parser(Preprocessor(finder).Run(*script), finder).Parse();
}

CompileResult Compile(const CompileOptions& options, const FileSource& files) {
    try {
        const std::string name = std::filesystem::path(options.script).filename().string();
        return {.tables = EmitResourceTables(ParseScript(options, files), name)};
    } catch (const CompileError& error) {
        return {.error = error.what()};
    }
}

}  // namespace rc
