// The Windows-1254 (Turkish) code page: ASCII, the typographic marks of 0x80-0x9F, and
// Latin-1 with six Turkish letters in place of Icelandic ones.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace afx {

// The code page leaves 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D and 0x9E without a character;
// they decode to U+FFFD, the replacement character.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

char32_t DecodeCp1254(unsigned char byte);

// The byte for `codePoint`, or nothing when the code page has no such character.
std::optional<unsigned char> EncodeCp1254(char32_t codePoint);

// UTF-16 to the code page. A character it lacks becomes '?', as does a surrogate pair (the
// code page is all in the basic plane) and an unpaired surrogate.
std::string EncodeCp1254(std::u16string_view text);

// The number of bytes EncodeCp1254 gives for `text`, counted without encoding it.
std::size_t EncodedCp1254Size(std::u16string_view text);

}  // namespace afx
