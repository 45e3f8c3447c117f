// Splits one file's text into tokens, each with its position, one token at a time, so that
// a file's tokens need not be held while another file is read. The text must be UTF-8 (a
// leading byte-order mark is skipped); comments and white space are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/rc/token.h"

namespace rc {

class Lexer {
public:
    // `text` must outlive the lexer. Throws CompileError when the text is not UTF-8.
    Lexer(std::string_view text, FileName fileName);

    // The next token; at the end an End token, and again on every later call. Throws
    // CompileError on a malformed token.
    Token Next();

private:
    bool AtEnd() const { return offset_ >= text_.size(); }
    bool AtLineEnd() const { return AtEnd() || text_[offset_] == '\n'; }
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
    FileName fileName_;
    std::size_t offset_ = 0;
    int line_ = 1;
    int column_ = 1;
    bool lineStarted_ = false;  // a token was already read on the current line
};

}  // namespace rc
