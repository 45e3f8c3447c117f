#include "tools/rc/utf8.h"

namespace rc {

namespace {

struct SequenceForm {
    unsigned char leadMask;
    unsigned char leadBits;
    int length;
    char32_t minimum;  // below it the sequence is an overlong spelling
};

constexpr SequenceForm kForms[] = {
    {0x80, 0x00, 1, 0x0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// The code point at `offset`, or nullopt when the bytes there are not a valid sequence.
std::optional<char32_t> TryDecode(std::string_view text, std::size_t offset, int& length) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    for (const SequenceForm& form : kForms) {
        if ((lead & form.leadMask) != form.leadBits) {
            continue;
        }
        if (text.size() - offset < static_cast<std::size_t>(form.length)) {
            return std::nullopt;
        }
        char32_t value = lead & static_cast<unsigned char>(~form.leadMask);
        for (int i = 1; i < form.length; ++i) {
            const char next = text[offset + i];
            if (!IsUtf8Continuation(next)) {
                return std::nullopt;
            }
            value = (value << 6) | (static_cast<unsigned char>(next) & 0x3F);
        }
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        if (value < form.minimum || surrogate || value > 0x10FFFF) {
            return std::nullopt;
        }
        length = form.length;
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindInvalidUtf8(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        int length = 0;
        if (!TryDecode(text, offset, length)) {
            return offset;
        }
        offset += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

char32_t DecodeUtf8(std::string_view text, std::size_t& offset) {
    int length = 1;
    const char32_t value = TryDecode(text, offset, length).value_or(U'\uFFFD');
    offset += static_cast<std::size_t>(length);
    return value;
}

}  // namespace rc
