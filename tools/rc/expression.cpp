/*
 * Computes expressions while parsing them, with one function for each level of precedence: ParseOr
 * calls ParseAnd, which calls ParseAdditive, which calls ParsePrimary, and parentheses lead back
 * to ParseOr. The functions share the cursor and build no tree. The public functions add a range
 * check, a style list or a language pair on top.
 */
#include "tools/rc/expression.h"

#include <string>

#include "tools/rc/compile_error.h"

namespace rc {

namespace {

// Bounds the recursion, so a long run of signs or parentheses ends in an error instead of
// exhausting the stack. Binary operators loop and do not count.
constexpr int kMaximumNesting = 64;

std::uint32_t ParseOr(TokenCursor& cursor, int nesting);

std::uint32_t ParsePrimary(TokenCursor& cursor, int nesting) {
    if (nesting > kMaximumNesting) {
        throw CompileError(cursor.Peek().position, "expression nested more than " +
                                                       std::to_string(kMaximumNesting) + " deep");
    }
    if (cursor.At(TokenKind::Number)) {
        return cursor.Next().number;
    }
    if (cursor.Accept(TokenKind::Minus)) {
        // Subtracting from unsigned 0 wraps, so -1 becomes 0xFFFFFFFF.
        return 0u - ParsePrimary(cursor, nesting + 1);
    }
    if (cursor.Accept(TokenKind::Tilde)) {
        return ~ParsePrimary(cursor, nesting + 1);
    }
    if (cursor.Accept(TokenKind::LeftParen)) {
        const std::uint32_t value = ParseOr(cursor, nesting + 1);
        cursor.Expect(TokenKind::RightParen, "')'");
        return value;
    }
    cursor.Fail(cursor.At(TokenKind::Identifier) ? "a number or a defined name" : "a number");
}

std::uint32_t ParseAdditive(TokenCursor& cursor, int nesting) {
    std::uint32_t value = ParsePrimary(cursor, nesting);
    for (;;) {
        if (cursor.Accept(TokenKind::Plus)) {
            value += ParsePrimary(cursor, nesting);
        } else if (cursor.Accept(TokenKind::Minus)) {
            // Applied at once, so operators group from the left: 10 - 3 - 2 is 5.
            value -= ParsePrimary(cursor, nesting);
        } else {
            return value;
        }
    }
}

std::uint32_t ParseAnd(TokenCursor& cursor, int nesting) {
    std::uint32_t value = ParseAdditive(cursor, nesting);
    while (cursor.Accept(TokenKind::Ampersand)) {
        value &= ParseAdditive(cursor, nesting);
    }
    return value;
}

std::uint32_t ParseOr(TokenCursor& cursor, int nesting) {
    std::uint32_t value = ParseAnd(cursor, nesting);
    while (cursor.Accept(TokenKind::Pipe)) {
        value |= ParseAnd(cursor, nesting);
    }
    return value;
}

}  // namespace

std::uint32_t ParseExpression(TokenCursor& cursor) {
    return ParseOr(cursor, 0);
}

std::int32_t ParseInRange(TokenCursor& cursor, std::int32_t minimum, std::int32_t maximum,
                          const char* what) {
    // Taken before parsing, so a range error points at the start of the expression.
    const SourcePosition at = cursor.Peek().position;
    // 0xFFFFFFFF reads as -1 here and fails a minimum of 0.
    const auto value = static_cast<std::int32_t>(ParseExpression(cursor));
    if (value < minimum || value > maximum) {
        throw CompileError(at, std::string(what) + " " + std::to_string(value) +
                                   " is out of range (" + std::to_string(minimum) + " to " +
                                   std::to_string(maximum) + ")");
    }
    return value;
}

std::uint32_t ParseStyle(TokenCursor& cursor, std::uint32_t defaults) {
    std::uint32_t style = defaults;
    do {
        // ParseAnd, not ParseOr, so that each '|' comes back to this loop and NOT covers one item.
        // From 0x50000000, "NOT 0x10000000 | 0x1" gives 0x40000001.
        if (cursor.AcceptKeyword("NOT")) {
            style &= ~ParseAnd(cursor, 0);
        } else {
            style |= ParseAnd(cursor, 0);
        }
    } while (cursor.Accept(TokenKind::Pipe));
    return style;
}

std::uint16_t ParseLanguage(TokenCursor& cursor) {
    const std::int32_t primary = ParseInRange(cursor, 0, 0x3FF, "primary language");
    cursor.Expect(TokenKind::Comma, "',' after the primary language");
    const std::int32_t sublanguage = ParseInRange(cursor, 0, 0x3F, "sublanguage");
    // The ranges above keep the parts to 10 and 6 bits, so they cannot overlap: 9 and 1 give
    // 0x409.
    return static_cast<std::uint16_t>((sublanguage << 10) | primary);
}

}  // namespace rc
