// Spells text as C++ source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rc {

// A UTF-16 literal, u"...", holding the code points of valid UTF-8 `text`. Every character
// outside printable ASCII is escaped, so the generated file is plain ASCII and means the same
// to every compiler.
std::string Utf16Literal(std::string_view text);

// "0x0000ABCD"
std::string Hex32(std::uint32_t value);

// "0x41F"
std::string Hex(std::uint32_t value);

}  // namespace rc
