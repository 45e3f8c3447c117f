#include "tools/rc/token.h"

namespace rc {

namespace {

std::string DescribeItself(const Token& token) {
    switch (token.kind) {
        case TokenKind::String:
            return "string \"" + token.text + "\"";
        case TokenKind::End:
            return "end of file";
        default:
            return "'" + token.text + "'";
    }
}

}  // namespace

std::string Describe(const Token& token) {
    const std::string itself = DescribeItself(token);
    return token.expandedFrom ? itself + " (from " + *token.expandedFrom + ")" : itself;
}

}  // namespace rc
