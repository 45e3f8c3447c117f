/*
 * Checks the two UTF-8 functions separately: one finds the offset of the first invalid sequence in
 * a text, the other decodes one character and advances an offset. The search is driven by a table
 * of valid and malformed sequences, the decoder by successive calls that share one offset.
 */
#include "tools/rc/utf8.h"
#include "tests/support/named_row.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace rc {
namespace {

// An empty firstInvalid means the whole text is valid; otherwise it is a byte offset from 0.
struct Utf8Case : test_support::NamedRow {
    std::string text;
    std::optional<std::size_t> firstInvalid;
};

class FindInvalidUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(FindInvalidUtf8Test, FindsTheFirstBadByte) {
    EXPECT_EQ(FindInvalidUtf8(GetParam().text), GetParam().firstInvalid);
}

// The offset is that of the sequence's first byte, not of the byte where it breaks: "a\xC3" gives
// 1, and "\xE2\x82z" gives 0 although z is the byte that does not fit.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FindInvalidUtf8Test,
    testing::Values(Utf8Case{{"Empty"}, "", std::nullopt},
                    Utf8Case{{"TurkishLetters"}, "çÇğĞıİöÖşŞüÜ", std::nullopt},
                    Utf8Case{{"EveryLength"}, "a\u00E7\u20AC\U0001F600", std::nullopt},
                    Utf8Case{{"LargestCodePoint"}, "\xF4\x8F\xBF\xBF", std::nullopt},
                    Utf8Case{{"StrayContinuation"}, "ab\x80", 2},
                    Utf8Case{{"CutShort"}, "a\xC3", 1},
                    Utf8Case{{"ContinuationMissing"}, "\xE2\x82z", 0},
                    Utf8Case{{"OverlongSlash"}, "\xC0\xAF", 0},
                    Utf8Case{{"OverlongThreeBytes"}, "\xE0\x80\xAF", 0},
                    Utf8Case{{"Surrogate"}, "x\xED\xA0\x80", 1},
                    Utf8Case{{"PastTheLastCodePoint"}, "\xF4\x90\x80\x80", 0},
                    Utf8Case{{"FiveByteLead"}, "\xF8\x88\x80\x80\x80", 0},
                    Utf8Case{{"InvalidByte"}, "\xFF", 0}),
    test_support::kRowName);

// The lengths are 1, 2, 3 and 4 bytes, so the offset ends at 10.
TEST(DecodeUtf8Test, DecodesEachLengthAndMovesPastIt) {
    const std::string text = "a\u00E7\u20AC\U0001F600";
    std::size_t offset = 0;
    EXPECT_EQ(DecodeUtf8(text, offset), U'a');
    EXPECT_EQ(DecodeUtf8(text, offset), U'\u00E7');
    EXPECT_EQ(DecodeUtf8(text, offset), U'\u20AC');
    EXPECT_EQ(DecodeUtf8(text, offset), U'\U0001F600');
    EXPECT_EQ(offset, text.size());
}

TEST(DecodeUtf8Test, AnInvalidByteGivesTheReplacementCharacter) {
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape.
    // Reading b next shows that only the bad byte was skipped.
    const std::string text =
        "\xFF"
        "b";
    std::size_t offset = 0;
    EXPECT_EQ(DecodeUtf8(text, offset), U'\uFFFD');
    EXPECT_EQ(DecodeUtf8(text, offset), U'b');
}

}  // namespace
}  // namespace rc
