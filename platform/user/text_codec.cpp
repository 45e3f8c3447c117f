/*
 * Converts between 8-bit and UTF-16 text, leaving the code page itself to the afx functions.
 * Lengths are passed explicitly, so embedded zeros survive, except where a plain char pointer ends
 * at its first one.
 */
#include "platform/user/text_codec.h"

#include "platform/afx_core/code_page_1254.h"

namespace user {

QString FromWindowsText(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char byte : text) {
        // Where char is signed, byte 0xFE would otherwise be passed on as -2.
        const char32_t codePoint = afx::DecodeCp1254(static_cast<unsigned char>(byte));
        // Every character of the code page is in the basic plane.
        result.append(QChar(static_cast<char16_t>(codePoint)));
    }
    return result;
}

QString FromWindowsText(const char* text) {
    // A string_view must not be built from a null pointer.
    return text == nullptr ? QString() : FromWindowsText(std::string_view(text));
}

std::string ToWindowsText(const QString& text) {
    return afx::EncodeCp1254(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                            static_cast<std::size_t>(text.size())));
}

std::size_t WindowsTextSize(const QString& text) {
    return afx::EncodedCp1254Size(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                            static_cast<std::size_t>(text.size())));
}

QString FromTemplateText(std::u16string_view text) {
    // This constructor copies the units, so the result does not depend on the template's storage.
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

}  // namespace user
