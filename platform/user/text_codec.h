// Texts across the boundary: the platform's 8-bit Windows-1254 strings and the templates'
// UTF-16 on one side, Qt's Unicode on the other. A byte the code page leaves undefined becomes
// U+FFFD; a character the code page lacks becomes '?'.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace user {

QString FromWindowsText(std::string_view text);
// A null pointer is an empty text.
QString FromWindowsText(const char* text);
std::string ToWindowsText(const QString& text);
// The length of ToWindowsText(text), counted without converting.
std::size_t WindowsTextSize(const QString& text);
QString FromTemplateText(std::u16string_view text);

}  // namespace user
