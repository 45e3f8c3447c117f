/*
 * Writes and reads UTF-8 one character at a time. AppendUtf8 chooses the length from the code
 * point and appends the bytes; TakeUtf8 removes one character from the front of a view, so a
 * caller can loop until the view is empty. On ill-formed input it returns nothing but has still
 * removed at least the lead byte, so such a loop moves forward.
 */
#include "platform/afx_core/utf8.h"

#include <cstddef>

namespace afx {

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
        return;
    }
    char bytes[4];
    std::size_t count;
    if (codePoint < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        count = 2;
    } else if (codePoint < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        count = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (codePoint >> 18));
        count = 4;
    }
    // For U+20AC the lead is 0xE2 and count is 3, so the shifts 6 and 0 give 0x82 and 0xAC.
    for (std::size_t i = 1; i < count; ++i) {
        const unsigned shift = 6 * static_cast<unsigned>(count - 1 - i);
        bytes[i] = static_cast<char>(0x80 | ((codePoint >> shift) & 0x3F));
    }
    out.append(bytes, count);
}

// The view must not be empty, since its first byte is read unchecked.
std::optional<char32_t> TakeUtf8(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) {
        return lead;
    }
    // Per lead byte: how many continuation bytes follow and the range the first of them must
    // fall in, which is what rules out overlong forms, surrogates and values past U+10FFFF.
    std::size_t continuations;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value;
    // 0xC0 and 0xC1 could begin only overlong forms, so they end in the last branch together with
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < continuations; ++i) {
        if (text.empty()) {
            return std::nullopt;
        }
        const auto byte = static_cast<unsigned char>(text.front());
        // The byte that does not fit stays in the view and is read next as a lead: 0xE2 0x41 gives
        // nothing, then 'A'.
        if (byte < low || byte > high) {
            return std::nullopt;
        }
        text.remove_prefix(1);
        value = (value << 6) | (byte & 0x3F);
        // The narrowed range holds for the first continuation byte only.
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

}  // namespace afx
