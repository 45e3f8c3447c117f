/*
 * Cuts UTF-8 text into tokens on demand. The constructor checks the whole text before any token is
 * read, so the later steps can count columns and decode characters without checking again. Next
 * skips white space and comments, then picks a reader by the current character. The readers move
 * only through Advance, which keeps offset, line, column and the start-of-line flag in step.
 * Malformed input ends in a CompileError at the place where the faulty construct begins.
 */
#include "tools/rc/lexer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "tools/rc/compile_error.h"
#include "tools/rc/utf8.h"

namespace rc {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The ranges are spelled out, so the locale has no say. A letter outside ASCII starts no token:
// outside strings and comments it ends in ReadPunctuation's error.
bool IsIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentifierPart(char c) {
    return IsIdentifierStart(c) || IsDigit(c);
}

std::optional<int> HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

bool IsNumberSuffix(char c) {
    return c == 'L' || c == 'l' || c == 'U' || c == 'u';
}

std::optional<TokenKind> PunctuationKind(char c) {
    switch (c) {
        case ',':
            return TokenKind::Comma;
        case '|':
            return TokenKind::Pipe;
        case '&':
            return TokenKind::Ampersand;
        case '+':
            return TokenKind::Plus;
        case '-':
            return TokenKind::Minus;
        case '~':
            return TokenKind::Tilde;
        case '(':
            return TokenKind::LeftParen;
        case ')':
            return TokenKind::RightParen;
        case '#':
            return TokenKind::Hash;
        default:
            return std::nullopt;
    }
}

// Covers what may follow a backslash; ReadString turns nullopt into an error. A quote doubled
// without a backslash is handled there, not here.
std::optional<char> EscapedCharacter(char c) {
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case '\\':
            return '\\';
        case '"':
            return '"';
        default:
            return std::nullopt;
    }
}

}  // namespace

Lexer::Lexer(std::string_view text, FileName fileName)
    : text_(text), fileName_(std::move(fileName)) {
    // Removed before anything is counted, so the first character after the mark is at column 1 and
    // offsets into text_ start there.
    if (text_.starts_with(kByteOrderMark)) {
        text_.remove_prefix(kByteOrderMark.size());
    }
    if (const auto bad = FindInvalidUtf8(text_)) {
        FailAtInvalidUtf8(*bad);
    }
}

Token Lexer::Next() {
    SkipSpaceAndComments();
    // The end is judged by offset, not by the '\0' that Current returns there, so a real NUL in
    // the text is reported as an unexpected character instead of cutting the file short.
    if (AtEnd()) {
        // The end counts as starting a line, so a directive on a last line without a newline still
        // stops here.
        return Token{.position = Here(), .startsLine = true};
    }
    // Taken after the skipping, since passing a newline clears lineStarted_, and before it is set
    // below. Comments never set it: a '#' after a comment on the same line still starts that line.
    const bool startsLine = !lineStarted_;
    Token token;
    if (IsIdentifierStart(Current())) {
        token = ReadIdentifier();
    } else if (IsDigit(Current())) {
        token = ReadNumber();
    } else if (Current() == '"') {
        token = ReadString();
    } else {
        token = ReadPunctuation();
    }
    token.startsLine = startsLine;
    lineStarted_ = true;
    return token;
}

// Columns count code points: the column moves on the last byte of a character, when no
// continuation byte follows. For the two bytes C3 A9 the first step leaves it alone and the second
// adds 1.
void Lexer::Advance() {
    if (Current() == '\n') {
        ++line_;
        column_ = 1;
        lineStarted_ = false;
    } else if (!IsUtf8Continuation(Following())) {
        ++column_;
    }
    ++offset_;
}

void Lexer::SkipSpaceAndComments() {
    for (;;) {
        const char c = Current();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            Advance();
        } else if (c == '/' && Following() == '/') {
            while (!AtEnd() && Current() != '\n') {
                Advance();
            }
        } else if (c == '/' && Following() == '*') {
            const SourcePosition start = Here();
            Advance();
            Advance();
            while (!(Current() == '*' && Following() == '/')) {
                // Past the end Current keeps returning '\0', so without this test the loop would
                // never finish.
                if (AtEnd()) {
                    throw CompileError(start, "unterminated comment");
                }
                Advance();
            }
            Advance();
            Advance();
        } else {
            return;
        }
    }
}

Token Lexer::ReadIdentifier() {
    Token token{.kind = TokenKind::Identifier, .position = Here()};
    while (IsIdentifierPart(Current())) {
        token.text += Current();
        Advance();
    }
    return token;
}

// Takes the whole run of letters, digits and underscores first, so "12abc" is one invalid number
// and not a number followed by a name. "0x1FL" loses its suffix, then its prefix, and "1F" gives
// 31; token.text keeps the spelling as written.
Token Lexer::ReadNumber() {
    Token token{.kind = TokenKind::Number, .position = Here()};
    while (IsIdentifierPart(Current())) {
        token.text += Current();
        Advance();
    }
    std::string_view digits = token.text;
    while (!digits.empty() && IsNumberSuffix(digits.back())) {
        digits.remove_suffix(1);
    }
    const bool hex = digits.starts_with("0x") || digits.starts_with("0X");
    if (hex) {
        digits.remove_prefix(2);
    }
    const int base = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        // HexDigitValue also accepts a to f for decimal numbers, so the base is checked here: in
        // "1f" the f is 15, not below 10.
        if (!digit || *digit >= base) {
            throw CompileError(token.position, "invalid number '" + Shorten(token.text) + "'");
        }
        // Capped at 2^32 on each step, so a long number cannot wrap round to a small one; once at
        // the cap it stays there. 4294967296 reaches exactly 2^32 and is refused below, while
        // 4294967295 passes.
        value = std::min<std::uint64_t>(value * base + static_cast<std::uint64_t>(*digit),
                                        std::uint64_t{1} << 32);
    }
    // Only a bare prefix gets here, such as "0x" or "0xUL".
    if (digits.empty()) {
        throw CompileError(token.position, "invalid number '" + Shorten(token.text) + "'");
    }
    // "0" alone passes, but "010" is refused rather than read as 10 or as 8.
    if (!hex && digits.size() > 1 && digits.front() == '0') {
        throw CompileError(token.position, "octal number '" + Shorten(token.text) +
                                               "': write it in decimal or as 0x hexadecimal");
    }
    if (value > 0xFFFFFFFFu) {
        throw CompileError(token.position,
                           "number '" + Shorten(token.text) + "' does not fit in 32 bits");
    }
    token.number = static_cast<std::uint32_t>(value);
    return token;
}

// The token's text is the content without its quotes and with escapes resolved. A string cannot
// run over a line end, and an unterminated one is reported at its opening quote.
Token Lexer::ReadString() {
    Token token{.kind = TokenKind::String, .position = Here()};
    Advance();
    for (;;) {
        if (AtLineEnd()) {
            throw CompileError(token.position, "unterminated string");
        }
        const char c = Current();
        // Tested before the closing quote: "a""b" is one string holding a"b.
        if (c == '"' && Following() == '"') {
            token.text += '"';
            Advance();
            Advance();
        } else if (c == '"') {
            Advance();
            return token;
        } else if (c == '\\') {
            const SourcePosition escape = Here();
            Advance();
            if (AtLineEnd()) {
                continue;  // a string cut off after its backslash is unterminated, not an escape
            }
            const auto resolved = EscapedCharacter(Current());
            if (!resolved) {
                throw CompileError(escape,
                                   R"(unknown escape sequence: use \n, \t, \r, \\, \" or "")");
            }
            token.text += *resolved;
            Advance();
        } else {
            token.text += c;
            Advance();
        }
    }
}

Token Lexer::ReadPunctuation() {
    const SourcePosition position = Here();
    const auto kind = PunctuationKind(Current());
    if (!kind) {
        throw CompileError(position, "unexpected " + DescribeCharacter());
    }
    Token token{.kind = *kind, .text = std::string(1, Current()), .position = position};
    Advance();
    return token;
}

// Quotes the whole code point, not just its first byte. Control characters would be invisible in a
// message, so they are given by number: a NUL becomes "character U+0000".
std::string Lexer::DescribeCharacter() const {
    std::size_t end = offset_;
    const char32_t codePoint = DecodeUtf8(text_, end);
    if (codePoint > 0x20 && codePoint != 0x7F) {
        std::string quoted = "'";
        quoted.append(text_.substr(offset_, end - offset_));
        return quoted + "'";
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    return std::string("character ") + code;
}

void Lexer::FailAtInvalidUtf8(std::size_t badOffset) const {
    // Everything before badOffset is valid, so each byte that is no continuation starts one
    // code point of the line.
    const std::string_view before = text_.substr(0, badOffset);
    const std::size_t lineStart = before.rfind('\n') + 1;  // npos + 1 == 0
    SourcePosition where{fileName_, 1, 1};
    for (const char c : before) {
        where.line += c == '\n' ? 1 : 0;
    }
    for (const char c : before.substr(lineStart)) {
        where.column += IsUtf8Continuation(c) ? 0 : 1;
    }
    throw CompileError(where, "invalid UTF-8: the script and its headers must be UTF-8");
}

}  // namespace rc
