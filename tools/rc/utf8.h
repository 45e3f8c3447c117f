// The little UTF-8 handling the compiler needs: scripts and headers are UTF-8, and the
// emitter spells each code point of a text as a UTF-16 literal.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace rc {

// The offset of the first byte that does not start a valid sequence (overlong forms,
// surrogates and values past U+10FFFF are invalid), or nullopt when all of `text` is valid.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

// Decodes the code point at `offset` and moves `offset` past it. Meant for text that
// FindInvalidUtf8 accepted; a byte that starts no valid sequence gives U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset);

// True for the bytes that continue a sequence rather than start one.
constexpr bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace rc
