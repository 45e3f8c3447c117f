// UTF-8 in and out, strict: overlong forms, surrogates and values past U+10FFFF are
// ill-formed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace afx {

// Appends `codePoint`, a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t codePoint);

// Takes one character off the front of `text` (which must not be empty). An ill-formed
// sequence gives nothing and takes its maximal ill-formed part, at least one byte, so that
// each such part stands for one replacement character.
std::optional<char32_t> TakeUtf8(std::string_view& text);

}  // namespace afx
