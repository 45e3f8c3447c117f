/*
 * Checks how script text is cut into tokens: their kind, text, numeric value and position. Whole
 * scripts are compared token by token, while the tables for numbers and strings hold one token per
 * row. The list of tokens ends with an End token, so the expected sizes are one more than the
 * visible tokens.
 */
#include "tools/rc/lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/rc/script_fixture.h"
#include "tests/support/named_row.h"

namespace rc {
namespace {

using test::TokenizeText;

struct ExpectedToken {
    TokenKind kind;
    std::string text;
    int line;
    int column;
    bool startsLine;
};

TEST(LexerTest, TokensCarryTheirTextAndPosition) {
    // Columns count code points: the Turkish letters before '|' take one column each.
    const std::vector<Token> tokens =
        TokenizeText("ID DIALOGEX 1,-2\n  \"Çıkış\" | NOT(~3&4+5)\n#x");
    // The five letters of the string fill columns 4 to 8, the closing quote is in 9 and the pipe
    // in 11. Counted in UTF-8 bytes, the pipe would be in 15.
    const std::vector<ExpectedToken> expected = {
        {TokenKind::Identifier, "ID", 1, 1, true},
        {TokenKind::Identifier, "DIALOGEX", 1, 4, false},
        {TokenKind::Number, "1", 1, 13, false},
        {TokenKind::Comma, ",", 1, 14, false},
        {TokenKind::Minus, "-", 1, 15, false},
        {TokenKind::Number, "2", 1, 16, false},
        {TokenKind::String, "Çıkış", 2, 3, true},
        {TokenKind::Pipe, "|", 2, 11, false},
        {TokenKind::Identifier, "NOT", 2, 13, false},
        {TokenKind::LeftParen, "(", 2, 16, false},
        {TokenKind::Tilde, "~", 2, 17, false},
        {TokenKind::Number, "3", 2, 18, false},
        {TokenKind::Ampersand, "&", 2, 19, false},
        {TokenKind::Number, "4", 2, 20, false},
        {TokenKind::Plus, "+", 2, 21, false},
        {TokenKind::Number, "5", 2, 22, false},
        {TokenKind::RightParen, ")", 2, 23, false},
        {TokenKind::Hash, "#", 3, 1, true},
        {TokenKind::Identifier, "x", 3, 2, false},
        {TokenKind::End, "", 3, 3, true},
    };
    // The loop indexes both lists, so a difference in length has to stop the test here.
    ASSERT_EQ(tokens.size(), expected.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE("token " + std::to_string(i));
        EXPECT_EQ(tokens[i].kind, expected[i].kind);
        EXPECT_EQ(tokens[i].text, expected[i].text);
        EXPECT_EQ(*tokens[i].position.file, "test.rc");
        EXPECT_EQ(tokens[i].position.line, expected[i].line);
        EXPECT_EQ(tokens[i].position.column, expected[i].column);
        EXPECT_EQ(tokens[i].startsLine, expected[i].startsLine);
    }
}

TEST(LexerTest, CommentsAndByteOrderMarkAreSkipped) {
    // The literal is split after the byte order mark because the letter a is a hex digit and would
    // otherwise be taken into the escape \xBF. The mark uses no column, and the tab before c
    // counts as one.
    const std::vector<Token> tokens = TokenizeText(
        "\xEF\xBB\xBF"
        "a /* one\ntwo */ b // three\n\tc");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].text, "a");
    EXPECT_EQ(tokens[0].position.column, 1);
    EXPECT_EQ(tokens[1].text, "b");
    EXPECT_EQ(tokens[1].position.line, 2);
    EXPECT_EQ(tokens[1].position.column, 8);
    EXPECT_TRUE(tokens[1].startsLine) << "the comment's line break ends the first line";
    EXPECT_EQ(tokens[2].text, "c");
    EXPECT_EQ(tokens[2].position.line, 3);
    EXPECT_EQ(tokens[2].position.column, 2);
}

struct NumberCase : test_support::NamedRow {
    const char* text;
    std::uint32_t value;
};

class LexerNumberTest : public testing::TestWithParam<NumberCase> {};

// The number holds the value while the text keeps the spelling, prefix and suffix included: 0x3fL
// has the value 63 and the text "0x3fL". The second token is End.
TEST_P(LexerNumberTest, ValueOfTheSpelling) {
    const std::vector<Token> tokens = TokenizeText(GetParam().text);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, TokenKind::Number);
    EXPECT_EQ(tokens[0].number, GetParam().value);
    EXPECT_EQ(tokens[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, LexerNumberTest,
                         testing::Values(NumberCase{{"Zero"}, "0", 0},
                                         NumberCase{{"Decimal"}, "1055", 1055},
                                         NumberCase{{"Hex"}, "0x0010", 16},
                                         NumberCase{{"HexUpperCase"}, "0XfF", 255},
                                         NumberCase{{"LongSuffix"}, "0x3fL", 63},
                                         NumberCase{{"UnsignedLongSuffix"}, "7UL", 7},
                                         NumberCase{{"LargestDecimal"}, "4294967295", 0xFFFFFFFF},
                                         NumberCase{{"LargestHex"}, "0xFFFFFFFF", 0xFFFFFFFF}),
                         test_support::kRowName);

struct StringCase : test_support::NamedRow {
    const char* text;
    const char* value;
};

class LexerStringTest : public testing::TestWithParam<StringCase> {};

// Unlike a number, a string token keeps its resolved value and not its spelling.
TEST_P(LexerStringTest, ValueWithEscapesResolved) {
    const std::vector<Token> tokens = TokenizeText(GetParam().text);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, TokenKind::String);
    EXPECT_EQ(tokens[0].text, GetParam().value);
}

// Raw literals let the rows show the script exactly as written, so backslashes reach the lexer
// unresolved. Inside quotes, "" stands for one quote, yet a text of just two quotes is an empty
// string and not the start of an open one.
INSTANTIATE_TEST_SUITE_P(
    Strings, LexerStringTest,
    testing::Values(StringCase{{"Empty"}, R"("")", ""},
                    StringCase{{"Turkish"}, R"("Gri Ölçek")", "Gri Ölçek"},
                    StringCase{{"DoubledQuote"}, R"("a""b")", "a\"b"},
                    StringCase{{"Escapes"}, R"("\n\t\r\\\"")", "\n\t\r\\\""},
                    StringCase{{"CommentMarkersInside"}, R"("/* // */")", "/* // */"}),
    test_support::kRowName);

}  // namespace
}  // namespace rc
