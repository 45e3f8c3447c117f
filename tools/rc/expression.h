// Numeric expressions: numbers and defined names joined by | & + - with unary - and ~ and
// parentheses, in C's order of precedence, computed in 32 bits that wrap as C's unsigned
// arithmetic does. Each function consumes its tokens and throws CompileError on a fault.
#pragma once

#include <cstdint>

#include "tools/rc/token_cursor.h"

namespace rc {

std::uint32_t ParseExpression(TokenCursor& cursor);

// An expression whose value, read as a signed 32-bit number, lies in [minimum, maximum];
// `what` names the value for the range error.
std::int32_t ParseInRange(TokenCursor& cursor, std::int32_t minimum, std::int32_t maximum,
                          const char* what);

// A style list: items joined by '|', each an expression or NOT and an expression. Starting
// from `defaults`, left to right, an item's bits are set and a NOT item's bits cleared.
std::uint32_t ParseStyle(TokenCursor& cursor, std::uint32_t defaults);

// "primary, sublanguage" as the language identifier (sublanguage << 10) | primary.
std::uint16_t ParseLanguage(TokenCursor& cursor);

}  // namespace rc
