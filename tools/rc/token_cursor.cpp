/*
 * Steps through a token vector by index: the At tests leave the token in place, the Accept methods
 * consume it on a match, and the Expect methods throw on a mismatch.
 */
#include "tools/rc/token_cursor.h"

#include <utility>

#include "tools/rc/compile_error.h"

namespace rc {

TokenCursor::TokenCursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

const Token& TokenCursor::Next() {
    const Token& token = tokens_[index_];
    // End is handed out again on every further call, which keeps the index inside the vector for
    // Peek.
    if (token.kind != TokenKind::End) {
        ++index_;
    }
    return token;
}

bool TokenCursor::AtKeyword(std::string_view keyword) const {
    // The kind matters as well as the text: a quoted "BEGIN" is a String and does not count as the
    // keyword. Case must match exactly.
    return At(TokenKind::Identifier) && Peek().text == keyword;
}

bool TokenCursor::Accept(TokenKind kind) {
    if (!At(kind)) {
        return false;
    }
    Next();
    return true;
}

bool TokenCursor::AcceptKeyword(std::string_view keyword) {
    if (!AtKeyword(keyword)) {
        return false;
    }
    Next();
    return true;
}

const Token& TokenCursor::Expect(TokenKind kind, std::string_view expected) {
    if (!At(kind)) {
        Fail(expected);
    }
    return Next();
}

void TokenCursor::ExpectKeyword(std::string_view keyword) {
    if (!AcceptKeyword(keyword)) {
        Fail(keyword);
    }
}

void TokenCursor::Fail(std::string_view expected) const {
    throw CompileError(Peek().position,
                       "expected " + std::string(expected) + ", found " + Describe(Peek()));
}

}  // namespace rc
