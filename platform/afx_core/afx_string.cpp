#include "platform/afx_core/afx_string.h"

#include <locale.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/afx_core/code_page_1254.h"
#include "platform/afx_core/exception.h"
#include "platform/afx_core/utf8.h"

namespace {

// A text an int cannot count is more than the framework can hold.
std::string CheckedLength(std::string text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        AfxThrowMemoryException();
    }
    return text;
}

// The framework's C runtime formats numbers in the "C" locale, since the program never picks
// another. The toolkit under the window layer does put the user's locale in force, and under
// a Turkish one "%1.1f" would write 1.0 as "1,0". This thread formats in "C" while it lives.
class ClassicLocale {
public:
    ClassicLocale() : previous_(uselocale(Classic())) {}
    ~ClassicLocale() { uselocale(previous_); }
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;

private:
    static locale_t Classic() {
        // Never freed: formatting may run until the process ends.
        static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
        return classic;
    }

    locale_t previous_;
};

}  // namespace

CString::CString(std::string text) : text_(CheckedLength(std::move(text))) {}

CString::CString(const char* text)
    : CString(afx::MapOutOfMemory([text] { return std::string(text == nullptr ? "" : text); })) {}

CString::CString(const char* text, int length) {
    if (length < 0 || (text == nullptr && length > 0)) {
        AfxThrowInvalidArgException();
    }
    if (length > 0) {
        text_ = afx::MapOutOfMemory(
            [text, length] { return std::string(text, static_cast<std::size_t>(length)); });
    }
}

CString::CString(const CString& other)
    : text_(afx::MapOutOfMemory([&other] { return other.text_; })) {}

CString& CString::operator=(const CString& other) {
    afx::MapOutOfMemory([this, &other] { text_ = other.text_; });
    return *this;
}

void CString::Format(const char* format, ...) {
    if (format == nullptr) {
        AfxThrowInvalidArgException();
    }
    // Once to measure, once to write, so that nothing throws while the arguments are open.
    const ClassicLocale classic;
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length < 0) {
        AfxThrowInvalidArgException();
    }
    std::string result = afx::MapOutOfMemory(
        [length] { return std::string(static_cast<std::size_t>(length), '\0'); });
    va_start(arguments, format);
    // The string's own terminator takes vsnprintf's.
    std::vsnprintf(result.data(), result.size() + 1, format, arguments);
    va_end(arguments);
    text_.swap(result);
}

CString CString::FromUtf8(std::string_view utf8) {
    return CString(afx::MapOutOfMemory([&utf8] {
        std::string bytes;
        bytes.reserve(utf8.size());
        while (!utf8.empty()) {
            const std::optional<char32_t> character = afx::TakeUtf8(utf8);
            const std::optional<unsigned char> byte =
                character ? afx::EncodeCp1254(*character) : std::nullopt;
            bytes += byte ? static_cast<char>(*byte) : '?';
        }
        return bytes;
    }));
}

std::string CString::ToUtf8() const {
    return afx::MapOutOfMemory([this] {
        std::string utf8;
        utf8.reserve(text_.size());
        for (const char byte : text_) {
            afx::AppendUtf8(utf8, afx::DecodeCp1254(static_cast<unsigned char>(byte)));
        }
        return utf8;
    });
}
