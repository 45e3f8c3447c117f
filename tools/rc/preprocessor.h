// Carries out the directives (#include, #define, #pragma) and replaces each defined name by
// its tokens, giving the parser one stream from the script and the headers it includes. A
// replaced token takes the position of the name it replaces, so errors point at the script.
// Each file is read token by token: only the directive being carried out is held while an
// included file is read. Every token read and every token met in replacing is charged to the
// budget.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/lexer.h"
#include "tools/rc/source_finder.h"
#include "tools/rc/token.h"
#include "tools/rc/work_budget.h"

namespace rc {

class Preprocessor {
public:
    static constexpr int kMaximumIncludeDepth = 32;
    static constexpr std::size_t kMaximumExpansionDepth = 64;

    Preprocessor(SourceFinder& finder, WorkBudget& budget);

    // The tokens of `script` and its headers, ending with one End token. Throws CompileError.
    std::vector<Token> Run(const SourceFile& script);

private:
    struct Definition {
        std::vector<Token> body;
        SourcePosition definedAt;
        SharedName name;  // what the replacing tokens say they are from
    };

    // Returns the End token of the file.
    Token ProcessFile(const SourceFile& file, int depth);
    Token Read(Lexer& lexer);
    void RunDirective(std::span<const Token> line, const SourceFile& file, int depth);
    void Include(std::span<const Token> line, int depth);
    void Define(std::span<const Token> line);
    void Pragma(std::span<const Token> line, const SourceFile& file);
    // Puts `token` out at `at`, or what it stands for; `from` is the defined name the script
    // used there, null for the script's own token.
    void Expand(const Token& token, const SourcePosition& at, const SharedName& from);

    SourceFinder& finder_;
    WorkBudget& budget_;
    std::map<std::string, Definition> definitions_;
    std::set<std::string> includedOnce_;
    std::vector<std::string_view> expanding_;  // the names being replaced, innermost last
    std::vector<Token> output_;
};

}  // namespace rc
