/*
 * Feeds short texts through the lexer and checks what the expression, style and language parsers
 * make of them. Each text becomes a token cursor, the parser moves that cursor forward, and the
 * test compares the result; the table-driven tests also check where the cursor stopped.
 */
#include "tools/rc/expression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/rc/script_fixture.h"
#include "tests/support/named_row.h"

namespace rc {
namespace {

TokenCursor CursorOver(const std::string& text) {
    return TokenCursor(test::TokenizeText(text));
}

struct ValueCase : test_support::NamedRow {
    const char* text;
    std::uint32_t value;
};

class ExpressionTest : public testing::TestWithParam<ValueCase> {};

// The check for End catches a parser that stops early on a value that happens to be right: "1 | 2
// & 0" gives 1 even if only its first number is read.
TEST_P(ExpressionTest, ComputesTheValueAndConsumesEveryToken) {
    TokenCursor cursor = CursorOver(GetParam().text);
    EXPECT_EQ(ParseExpression(cursor), GetParam().value);
    EXPECT_TRUE(cursor.At(TokenKind::End));
}

// Several rows change value under the wrong grouping: 10 - 3 - 2 is 7 - 2 = 5, but would be 10 - 1
// = 9 from the right. Results below zero wrap modulo 2^32.
INSTANTIATE_TEST_SUITE_P(Precedence, ExpressionTest,
                         testing::Values(ValueCase{{"Or"}, "1 | 6", 7},
                                         ValueCase{{"And"}, "6 & 3", 2},
                                         ValueCase{{"AndBeforeOr"}, "1 | 2 & 0", 1},
                                         ValueCase{{"AndOnTheLeftOfOr"}, "0 & 0 | 1", 1},
                                         ValueCase{{"AddBeforeAnd"}, "1 + 2 & 3", 3},
                                         ValueCase{{"SubtractFromTheLeft"}, "10 - 3 - 2", 5},
                                         ValueCase{{"Parentheses"}, "(1 | 2) & 2", 2},
                                         ValueCase{{"NegativeWraps"}, "-1", 0xFFFFFFFF},
                                         ValueCase{{"DoubleNegative"}, "- -3", 3},
                                         ValueCase{{"Complement"}, "~0x10", 0xFFFFFFEF},
                                         ValueCase{{"SubtractionWraps"}, "0 - 2", 0xFFFFFFFE}),
                         test_support::kRowName);

struct StyleCase : test_support::NamedRow {
    std::uint32_t defaults;
    const char* text;
    std::uint32_t style;
};

class StyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(StyleTest, SetsAndClearsBitsLeftToRight) {
    TokenCursor cursor = CursorOver(GetParam().text);
    EXPECT_EQ(ParseStyle(cursor, GetParam().defaults), GetParam().style);
    EXPECT_TRUE(cursor.At(TokenKind::End));
}

// NOT takes a whole & expression: 0x7 & 0x5 is 0x5, and clearing that from 0x0F leaves 0x0A. Items
// act in order, so 0x3 | NOT 0x1 sets two bits and then clears the lower one.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleTest,
    testing::Values(StyleCase{{"AddsToTheDefaults"}, 0x50000000, "0x1 | 0x10000", 0x50010001},
                    StyleCase{{"NotClearsADefault"}, 0x50010000, "NOT 0x10000", 0x50000000},
                    StyleCase{{"NotAfterAnItem"}, 0x50000000, "0x3 | NOT 0x1", 0x50000002},
                    StyleCase{
                        {"ALaterItemSetsAgain"}, 0x50010000, "NOT 0x10000 | 0x10000", 0x50010000},
                    StyleCase{{"NotTakesAnAndExpression"}, 0x0F, "NOT 0x7 & 0x5", 0x0A},
                    StyleCase{{"ZeroKeepsTheDefaults"}, 0x50010000, "0", 0x50010000}),
    test_support::kRowName);

// The sublanguage sits above the ten bits of the primary language: 0x1f + (1 << 10) = 31 + 1024 =
// 1055.
TEST(LanguageTest, CombinesPrimaryAndSublanguage) {
    TokenCursor turkish = CursorOver("0x1f, 1");
    EXPECT_EQ(ParseLanguage(turkish), 1055);
    TokenCursor english = CursorOver("0x09, 0x01");
    EXPECT_EQ(ParseLanguage(english), 0x0409);
}

}  // namespace
}  // namespace rc
