#include "tests/rc/script_fixture.h"

#include "tests/rc/memory_file_source.h"
#include "tools/rc/preprocessor.h"
#include "tools/rc/source_finder.h"

namespace rc::test {

namespace {

std::map<std::string, std::string> Files(const std::string& script,
                                         std::map<std::string, std::string> others) {
    others[kScriptName] = script;
    return others;
}

CompileOptions Options() {
    return {.script = kScriptName, .includeFolders = {IMAGE_SOURCE_ROOT}};
}

}  // namespace

CompileResult CompileText(const std::string& script,
                          const std::map<std::string, std::string>& others) {
    return Compile(Options(), MemoryFileSource(Files(script, others)));
}

ResourceScript ParseText(const std::string& script,
                         const std::map<std::string, std::string>& others) {
    return ParseScript(Options(), MemoryFileSource(Files(script, others)));
}

std::vector<Token> PreprocessText(const std::string& script,
                                  const std::map<std::string, std::string>& others,
                                  const std::vector<std::string>& includeFolders) {
    const MemoryFileSource files(Files(script, others));
    const SourceFinder finder(files, includeFolders);
    std::vector<Token> tokens = Preprocessor(finder).Run(*finder.Open(kScriptName));
    tokens.pop_back();
    return tokens;
}

std::string WithStyles(const std::string& script) {
    return "#include \"platform/user/styles.h\"\n" + script;
}

}  // namespace rc::test
