// CString::LoadString belongs to the framework rather than its core: it needs the program's
// compiled resources.
#include <string>

#include "platform/afx/afx_string.h"
#include "platform/afx/code_page_1254.h"
#include "platform/afx/exception.h"
#include "platform/user/resources.h"

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Characters the code page lacks, and unpaired surrogates, become '?'.
std::string ToCp1254(std::u16string_view text) {
    std::string bytes;
    afx::MapOutOfMemory([&] { bytes.reserve(text.size()); });
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const auto byte = afx::EncodeCp1254(codePoint);
        bytes.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return bytes;
}

}  // namespace

int CString::LoadString(unsigned int nID) {
    const auto entry = user::FindString(static_cast<int>(nID));
    if (!entry) {
        return 0;
    }
    const std::string bytes = ToCp1254(*entry);
    *this = CString(bytes.data(), static_cast<int>(bytes.size()));
    return 1;
}
