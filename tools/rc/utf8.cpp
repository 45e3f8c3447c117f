/*
 * Adapts afx::TakeUtf8, which takes a sequence off the front of a view, to byte offsets: the drop
 * in the view's length tells how far the text was read.
 */
#include "tools/rc/utf8.h"

#include "platform/afx_core/utf8.h"

namespace rc {

std::optional<std::size_t> FindInvalidUtf8(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t offset = text.size() - rest.size();
        if (!afx::TakeUtf8(rest)) {
            return offset;
        }
    }
    return std::nullopt;
}

// `offset` may equal the text's size but not exceed it, or substr throws std::out_of_range.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset) {
    std::string_view rest = text.substr(offset);
    const char32_t value = afx::TakeUtf8(rest).value_or(U'\uFFFD');
    offset = text.size() - rest.size();
    return value;
}

}  // namespace rc
