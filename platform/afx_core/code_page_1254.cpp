/*
 * Converts between Windows-1254 bytes and Unicode through one table for the upper 128 bytes, built
 * at compile time; values below 0x80 stand for themselves. Decoding indexes the table and encoding
 * searches the same table, so the two directions cannot drift apart. The string encoder and the
 * size counter both step through UTF-16 with IsPairAt, which keeps the count equal to the bytes
 * written.
 */
#include "platform/afx_core/code_page_1254.h"

#include <array>
#include <cstddef>

namespace afx {

namespace {

constexpr char32_t kNone = kReplacementCharacter;

// 0x80-0xFF. Only 0x80-0x9F and the six Turkish letters differ from Latin-1.
constexpr std::array<char32_t, 128> kUpperHalf = [] {
    std::array<char32_t, 128> table{};
    constexpr std::array<char32_t, 32> kMarks = {
        U'\u20AC', kNone,     U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
        U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', kNone,     kNone,     kNone,
        kNone,     U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
        U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', kNone,     kNone,     U'\u0178',
    };
    for (std::size_t i = 0; i < kMarks.size(); ++i) {
        table[i] = kMarks[i];
    }
    // Fills in the Latin-1 identity first; the letters assigned below must come after this loop,
    // or it would overwrite them.
    for (char32_t byte = 0xA0; byte <= 0xFF; ++byte) {
        table[byte - 0x80] = byte;
    }
    table[0xD0 - 0x80] = U'\u011E';  // Ğ
    table[0xDD - 0x80] = U'\u0130';  // İ
    table[0xDE - 0x80] = U'\u015E';  // Ş
    table[0xF0 - 0x80] = U'\u011F';  // ğ
    table[0xFD - 0x80] = U'\u0131';  // ı
    table[0xFE - 0x80] = U'\u015F';  // ş
    return table;
}();

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A pair is a character outside the basic plane, so outside the code page; an unpaired
// surrogate is no character at all. Either way it takes one byte.
bool IsPairAt(std::u16string_view text, std::size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
}

}  // namespace

char32_t DecodeCp1254(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : kUpperHalf[byte - 0x80];
}

std::optional<unsigned char> EncodeCp1254(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<unsigned char>(codePoint);
    }
    // kNone fills several table slots, so without this test the search would stop at the first of
    // them and encode U+FFFD as 0x81.
    if (codePoint == kNone) {
        return std::nullopt;
    }
    // U+011E is found at index 0x50 and gives 0xD0. U+00D0, which that letter displaced, is
    // nowhere in the table and gives nothing.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string EncodeCp1254(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = IsPairAt(text, i);
        const auto byte = pair ? std::nullopt : EncodeCp1254(char32_t{text[i]});
        bytes.push_back(byte ? static_cast<char>(*byte) : '?');
        // Steps over the low half, so that a pair gives one '?' and not two.
        if (pair) {
            ++i;
        }
    }
    return bytes;
}

std::size_t EncodedCp1254Size(std::u16string_view text) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < text.size(); i += IsPairAt(text, i) ? 2 : 1) {
        ++bytes;
    }
    return bytes;
}

}  // namespace afx
