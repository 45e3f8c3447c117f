/*
 * Runs the stages in order: tokens from the preprocessor, resources from the parser, C++ text from
 * the emitter. A CompileError thrown on the way becomes the error text of the result.
 */
#include "tools/rc/compiler.h"

#include <filesystem>

#include "tools/rc/compile_error.h"
#include "tools/rc/emitter.h"
#include "tools/rc/parser.h"
#include "tools/rc/preprocessor.h"
#include "tools/rc/source_finder.h"
#include "tools/rc/work_budget.h"

namespace rc {

ResourceScript ParseScript(const CompileOptions& options, const FileSource& files) {
    WorkBudget budget;
    SourceFinder finder(files, options.includeFolders, budget);
    std::vector<Token> tokens = Preprocessor(finder, budget).Run(finder.OpenScript(options.script));
    return Parser(std::move(tokens), finder, budget).Parse();
}

CompileResult Compile(const CompileOptions& options, const FileSource& files) {
    try {
        // Just the file name, so the generated heading does not change with the folder the script
        // is reached through.
        const std::string name = std::filesystem::path(options.script).filename().string();
        return {.tables = EmitResourceTables(ParseScript(options, files), name)};
    } catch (const CompileError& error) {
        return {.error = error.what()};
    }
}

}  // namespace rc
