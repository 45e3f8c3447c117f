/*
 * Builds the inputs of each compiler stage from strings, so that tests need no script on disk.
 * CompileText and ParseText share Files and Options and differ in the stage they call.
 * PreprocessText wires the finder and preprocessor itself and takes its include folders from the
 * caller, not from Options. TokenizeText goes straight to the lexer, with no file source.
 */
#include "tests/rc/script_fixture.h"

#include "tests/rc/memory_file_source.h"
#include "tools/rc/lexer.h"
#include "tools/rc/preprocessor.h"
#include "tools/rc/source_finder.h"
#include "tools/rc/work_budget.h"

namespace rc::test {

namespace {

std::map<std::string, std::string> Files(const std::string& script,
                                         std::map<std::string, std::string> others) {
    // Assignment replaces an entry already under the script's name, so `script` wins over
    // `others`.
    others[kScriptName] = script;
    return others;
}

CompileOptions Options() {
    return {.script = kScriptName, .includeFolders = {IMAGE_SOURCE_ROOT}};
}

}  // namespace

std::vector<Token> TokenizeText(const std::string& text, const std::string& fileName) {
    Lexer lexer(text, MakeSharedName(fileName));
    // The first token is read before the loop so that back() has an element; empty text yields
    // just the End token.
    std::vector<Token> tokens{lexer.Next()};
    while (tokens.back().kind != TokenKind::End) {
        tokens.push_back(lexer.Next());
    }
    return tokens;
}

CompileResult CompileText(const std::string& script,
                          const std::map<std::string, std::string>& others,
                          const std::map<std::string, std::string>& unreadable) {
    return Compile(Options(), MemoryFileSource(Files(script, others), unreadable));
}

ResourceScript ParseText(const std::string& script,
                         const std::map<std::string, std::string>& others) {
    return ParseScript(Options(), MemoryFileSource(Files(script, others)));
}

std::vector<Token> PreprocessText(const std::string& script,
                                  const std::map<std::string, std::string>& others,
                                  const std::vector<std::string>& includeFolders) {
    const MemoryFileSource files(Files(script, others));
    WorkBudget budget;
    SourceFinder finder(files, includeFolders, budget);
    std::vector<Token> tokens = Preprocessor(finder, budget).Run(finder.OpenScript(kScriptName));
    // Run leaves the End token last, and removing it lets tests count only the script's tokens.
    tokens.pop_back();
    return tokens;
}

std::string WithStyles(const std::string& script) {
    return "#include \"platform/user/styles.h\"\n" + script;
}

}  // namespace rc::test
