#include "tools/rc/cpp_literal.h"

#include <cstdio>

#include "tools/rc/utf8.h"

namespace rc {

namespace {

std::string Printed(const char* format, unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string Utf16Literal(std::string_view text) {
    std::string literal = "u\"";
    std::size_t offset = 0;
    while (offset < text.size()) {
        const char32_t c = DecodeUtf8(text, offset);
        if (c == U'"' || c == U'\\') {
            literal += '\\';
            literal += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            literal += static_cast<char>(c);
        } else if (c < 0xA0) {
            // Control characters: an octal escape stops after three digits, so a following
            // digit cannot extend it as it would a \x escape.
            literal += Printed("\\%03o", c);
        } else if (c <= 0xFFFF) {
            literal += Printed("\\u%04X", c);
        } else {
            literal += Printed("\\U%08X", c);  // the compiler writes the surrogate pair
        }
    }
    return literal + "\"";
}

std::string Hex32(std::uint32_t value) {
    return Printed("0x%08X", value);
}

std::string Hex(std::uint32_t value) {
    return Printed("0x%X", value);
}

}  // namespace rc
