// Walks the preprocessed tokens for the parser, and builds its "expected ..." errors at the
// token where the expectation failed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/token.h"

namespace rc {

class TokenCursor {
public:
    // `tokens` ends with an End token; the cursor never moves past it.
    explicit TokenCursor(std::vector<Token> tokens);

    const Token& Peek() const { return tokens_[index_]; }
    const Token& Next();
    bool At(TokenKind kind) const { return Peek().kind == kind; }
    bool AtKeyword(std::string_view keyword) const;

    // Consumes the next token when it is of `kind`.
    bool Accept(TokenKind kind);
    bool AcceptKeyword(std::string_view keyword);

    // Consumes the next token, which must be of `kind`; `expected` names it for the error.
    const Token& Expect(TokenKind kind, std::string_view expected);
    void ExpectKeyword(std::string_view keyword);

    // Throws "expected <expected>, found <next token>" at the next token.
    [[noreturn]] void Fail(std::string_view expected) const;

private:
    std::vector<Token> tokens_;
    std::size_t index_ = 0;
};

}  // namespace rc
