// Splits one file's text into tokens, each with its position. The text must be UTF-8 (a
// leading byte-order mark is skipped); comments and white space are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/token.h"

namespace rc {

class Lexer {
public:
    // A bound on memory for hostile input; the program's script has about a thousand tokens.
    static constexpr std::size_t kMaximumTokens = std::size_t{1} << 20;

    Lexer(std::string_view text, std::string fileName);

    // The tokens, ending with one End token. Throws CompileError on a malformed token.
    std::vector<Token> Tokenize();

private:
    bool AtEnd() const { return offset_ >= text_.size(); }
    char Current() const { return AtEnd() ? '\0' : text_[offset_]; }
    char Following() const { return offset_ + 1 < text_.size() ? text_[offset_ + 1] : '\0'; }
    void Advance();
    SourcePosition Here() const { return {fileName_, line_, column_}; }

    void SkipSpaceAndComments();
    Token ReadIdentifier();
    Token ReadNumber();
    Token ReadString();
    Token ReadPunctuation();
    std::string DescribeCharacter() const;
    [[noreturn]] void FailAtInvalidUtf8(std::size_t badOffset) const;

    std::string_view text_;
    std::string fileName_;
    std::size_t offset_ = 0;
    int line_ = 1;
    int column_ = 1;
    bool lineStarted_ = false;  // a token was already read on the current line
};

}  // namespace rc
