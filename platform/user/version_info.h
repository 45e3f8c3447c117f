// A compiled version resource: the fixed part and the string and variable blocks.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace user {

struct VersionString {
    std::u16string_view name;  // "FileVersion", "ProductName" ...
    std::u16string_view value;
};

// One block of StringFileInfo, keyed by language and code page in eight hex digits.
struct VersionStringTable {
    std::u16string_view key;
    std::span<const VersionString> strings;
};

// One value of VarFileInfo, such as "Translation" with its language and code-page pairs.
struct VersionVar {
    std::u16string_view name;
    std::span<const WORD> values;
};

struct VersionInfo {
    int id;
    WORD language;
    std::array<WORD, 4> fileVersion;  // most significant part first: 1, 0, 0, 1
    std::array<WORD, 4> productVersion;
    DWORD fileFlagsMask;
    DWORD fileFlags;
    DWORD fileOS;
    DWORD fileType;
    DWORD fileSubtype;
    std::span<const VersionStringTable> stringTables;
    std::span<const VersionVar> vars;
};

}  // namespace user
