// Carries out the directives (#include, #define, #pragma) and replaces each defined name by
// its tokens, giving the parser one stream from the script and the headers it includes. A
// replaced token takes the position of the name it replaces, so errors point at the script.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "tools/rc/source_finder.h"
#include "tools/rc/token.h"

namespace rc {

class Preprocessor {
public:
    static constexpr int kMaximumIncludeDepth = 32;
    static constexpr std::size_t kMaximumExpansionDepth = 64;
    // Bounds the work of replacing names, which nested definitions could make exponential.
    static constexpr std::size_t kMaximumSteps = std::size_t{1} << 20;

    explicit Preprocessor(const SourceFinder& finder);

    // The tokens of `script` and its headers, ending with one End token. Throws CompileError.
    std::vector<Token> Run(const SourceFile& script);

private:
    struct Definition {
        std::vector<Token> body;
        SourcePosition definedAt;
    };

    // Returns the End token of the file.
    Token ProcessFile(const SourceFile& file, int depth);
    void RunDirective(std::span<const Token> line, const SourceFile& file, int depth);
    void Include(std::span<const Token> line, const SourceFile& file, int depth);
    void Define(std::span<const Token> line);
    void Pragma(std::span<const Token> line, const SourceFile& file);
    // Puts `token` out, or what it stands for; `use` is the token the script wrote there.
    void Expand(const Token& token, const Token& use);

    const SourceFinder& finder_;
    std::map<std::string, Definition> definitions_;
    std::set<std::string> includedOnce_;
    std::vector<std::string> expanding_;  // the names being replaced, innermost last
    std::size_t steps_ = 0;
    std::vector<Token> output_;
};

}  // namespace rc
