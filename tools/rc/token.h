// One token of a script or header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/rc/source_position.h"

namespace rc {

enum class TokenKind {
    Identifier,
    Number,
    String,
    Comma,
    Pipe,
    Ampersand,
    Plus,
    Minus,
    Tilde,
    LeftParen,
    RightParen,
    Hash,
    End,  // after the last token of the input
};

struct Token {
    TokenKind kind = TokenKind::End;
    // The identifier, the number as written, or a string's value in UTF-8 with its escapes
    // resolved.
    std::string text{};
    std::uint32_t number = 0;
    SourcePosition position{};
    // The defined name in the script that this token stands for, shared by every token of
    // its replacement; null for the script's own tokens.
    SharedName expandedFrom{};
    bool startsLine = false;  // the first token on its line: only such a '#' starts a directive
};

// How an error message names the token: 'BEGIN', string "Aç", end of file, '(' (from
// IDC_STATIC). Its text is shortened as by Shorten.
std::string Describe(const Token& token);

// A text of the script as an error message shows it: whole up to kShownCodePoints code points,
// otherwise its first ones and "...", so that a token of megabytes still makes a short error.
inline constexpr std::size_t kShownCodePoints = 40;
std::string Shorten(std::string_view text);

}  // namespace rc
