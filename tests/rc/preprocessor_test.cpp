/*
 * Feeds short scripts, held in strings, to the preprocessor and compares the tokens that come
 * back. Most tests flatten the tokens with Spelling, so one string shows both replacement and
 * order; the others read positions, the name a token was expanded from, or the bytes requested.
 * Headers exist only as map entries passed to PreprocessText, which makes the search order visible
 * through which entry's value arrives. Macro, include and error rules each have their own tests.
 */
#include "tools/rc/preprocessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/afx_core/allocation_probe.h"
#include "tests/rc/script_fixture.h"
#include "tools/rc/compile_error.h"

namespace rc {
namespace {

using test::PreprocessText;

// The tokens' texts, joined by spaces.
std::string Spelling(const std::vector<Token>& tokens) {
    std::string spelling;
    for (const Token& token : tokens) {
        spelling += (spelling.empty() ? "" : " ") + token.text;
    }
    return spelling;
}

TEST(PreprocessorTest, DefinedNamesAreReplacedByTheirTokens) {
    const auto tokens = PreprocessText(
        "#define INNER (1 | 2)\n"
        "#define OUTER INNER & ~4\n"
        "#define NOTHING\n"
        "OUTER NOTHING, INNER\n");
    EXPECT_EQ(Spelling(tokens), "( 1 | 2 ) & ~ 4 , ( 1 | 2 )");
}

TEST(PreprocessorTest, ReplacedTokensTakeThePositionAndNameOfTheNameUsed) {
    const auto tokens = PreprocessText("#define ONE 1\n#define PAIR ONE, 2\nx PAIR\n");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].expandedFrom, nullptr);
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].position.line, 3);
        EXPECT_EQ(tokens[i].position.column, 3);
        ASSERT_NE(tokens[i].expandedFrom, nullptr);
        EXPECT_EQ(*tokens[i].expandedFrom, "PAIR");
    }
}

// The inner SELF stays a plain name; replacing it again would never end.
TEST(PreprocessorTest, ANameIsNotReplacedInsideItsOwnReplacement) {
    EXPECT_EQ(Spelling(PreprocessText("#define SELF SELF + 1\nSELF\n")), "SELF + 1");
}

TEST(PreprocessorTest, AnIdenticalRedefinitionIsAccepted) {
    EXPECT_EQ(Spelling(PreprocessText("#define A 0x10\n#define A 0x10\nA\n")), "0x10");
}

// sub/first.h names second.h, so sub/second.h wins over folder/second.h. A search of the folders
// first would give "1 3".
TEST(PreprocessorTest, IncludeLooksBesideTheNamingFileBeforeTheIncludeFolders) {
    const auto tokens = PreprocessText("#include \"sub/first.h\"\nFIRST SECOND\n",
                                       {{"sub/first.h", "#define FIRST 1\n#include \"second.h\"\n"},
                                        {"sub/second.h", "#define SECOND 2\n"},
                                        {"folder/second.h", "#define SECOND 3\n"}},
                                       {"folder"});
    EXPECT_EQ(Spelling(tokens), "1 2");
}

// Folder a has no x.h, so the search moves on and stops at b; c is never reached.
TEST(PreprocessorTest, IncludeFoldersAreSearchedInOrder) {
    const auto tokens =
        PreprocessText("#include \"x.h\"\nX\n",
                       {{"b/x.h", "#define X 2\n"}, {"c/x.h", "#define X 3\n"}}, {"a", "b", "c"});
    EXPECT_EQ(Spelling(tokens), "2");
}

TEST(PreprocessorTest, PragmaOnceKeepsASecondIncludeOut) {
    const std::string twice = "#include \"h.h\"\n#include \"h.h\"\n";
    EXPECT_EQ(Spelling(PreprocessText(twice, {{"h.h", "#pragma once\nonce\n"}})), "once");
    EXPECT_EQ(Spelling(PreprocessText(twice, {{"h.h", "again\n"}})), "again again");
}

TEST(PreprocessorTest, TokensShareTheirFilesNameInsteadOfCopyingIt) {
    std::string header;
    for (int i = 0; i < 10000; ++i) {
        header += "x ";
    }
    const auto requested = [&header](const std::string& folder) {
        const std::size_t before = probe::RequestedBytes();
        const std::vector<Token> tokens =
            PreprocessText("#include \"" + folder + "/h.h\"\n", {{folder + "/h.h", header}});
        EXPECT_EQ(tokens.size(), 10000u);
        return probe::RequestedBytes() - before;
    };
    // Subtracting the two runs cancels the costs they share. A copy of the name in each of the
    // 10000 tokens would add about 40 million bytes, far over the limit of 100 * 4000 = 400000.
    const std::string longFolder(4000, 'd');
    const std::size_t growth = requested(longFolder) - requested("d");
    EXPECT_LT(growth, 100 * longFolder.size()) << "bytes more for the longer name";
}

TEST(PreprocessorTest, ErrorsInAHeaderNameTheHeader) {
    try {
        // The column is that of the name after the sign: two spaces, '#' at 3, "bad" at 4.
        PreprocessText("#include \"h.h\"\n", {{"h.h", "\n  #bad\n"}});
        FAIL() << "no error";
    } catch (const CompileError& error) {
        EXPECT_STREQ(error.what(), "h.h:2:4: unsupported directive '#bad'");
    }
}

}  // namespace
}  // namespace rc
