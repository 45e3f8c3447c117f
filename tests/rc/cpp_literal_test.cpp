/*
 * Checks that Utf16Literal turns UTF-8 text into the ASCII source of a u"..." literal, comparing
 * the result for each row with the exact spelling expected.
 */
#include "tools/rc/cpp_literal.h"
#include "tests/support/named_row.h"

#include <gtest/gtest.h>

#include <string>

namespace rc {
namespace {

struct LiteralCase : test_support::NamedRow {
    const char* text;
    const char* literal;
};

class Utf16LiteralTest : public testing::TestWithParam<LiteralCase> {};

TEST_P(Utf16LiteralTest, SpellsEveryCharacterInAscii) {
    EXPECT_EQ(Utf16Literal(GetParam().text), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16LiteralTest,
    testing::Values(LiteralCase{{"Empty"}, "", R"(u"")"},
                    LiteralCase{{"PlainAscii"}, "&About Renkor...", R"(u"&About Renkor...")"},
                    LiteralCase{{"QuoteAndBackslash"}, "a\"b\\c", R"(u"a\"b\\c")"},
                    LiteralCase{{"Turkish"}, "Çıkış", R"(u"\u00C7\u0131k\u0131\u015F")"},
                    // An octal escape ends after three digits, so the digits after it stay.
                    LiteralCase{{"ControlCharacterBeforeDigits"}, "\n\t12", R"(u"\012\01112")"},
                    LiteralCase{{"Delete"}, "\x7F", R"(u"\177")"},
                    LiteralCase{{"OutsideTheBasicPlane"}, "\U0001F600", R"(u"\U0001F600")"}),
    test_support::kRowName);

}  // namespace
}  // namespace rc
