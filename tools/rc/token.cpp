/*
 * Words a token for error messages, adding the defined name it came from, if there is one.
 */
#include "tools/rc/token.h"

#include "tools/rc/utf8.h"

namespace rc {

namespace {

std::string DescribeItself(const Token& token) {
    const std::string text = Shorten(token.text);
    switch (token.kind) {
        case TokenKind::String:
            return "string \"" + text + "\"";
        case TokenKind::End:
            return "end of file";
        default:
            return "'" + text + "'";
    }
}

}  // namespace

std::string Describe(const Token& token) {
    const std::string itself = DescribeItself(token);
    return token.expandedFrom ? itself + " (from " + Shorten(*token.expandedFrom) + ")" : itself;
}

std::string Shorten(std::string_view text) {
    // A byte offset that moves by whole code points, so the cut does not split a valid sequence:
    // of 41 letters "ç", 82 bytes, the first 80 bytes are kept and "..." follows.
    std::size_t end = 0;
    for (std::size_t shown = 0; shown < kShownCodePoints && end < text.size(); ++shown) {
        DecodeUtf8(text, end);
    }
    return end == text.size() ? std::string(text) : std::string(text.substr(0, end)) + "...";
}

}  // namespace rc
