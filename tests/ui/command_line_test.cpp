#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/named_row.h"
#include "ui/command_line.h"

namespace {

struct ParseCase : test_support::NamedRow {
    std::vector<const char*> arguments;  // after the program's name
    CommandLineAction action;
    std::string pictureFile;  // when the dialog runs
};

class CommandLineRows : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineRows, Parse) {
    const ParseCase& row = GetParam();
    std::vector<const char*> argv = {"image-processing"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    const CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.action, row.action);
    if (row.action == CommandLineAction::kRun) {
        EXPECT_EQ(parsed.pictureFile, row.pictureFile);
    }
}

using enum CommandLineAction;

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLineRows,
    testing::Values(
        ParseCase{{"no_arguments"}, {}, kRun, ""},
        ParseCase{{"a_file"}, {"pictures/sea.bmp"}, kRun, "pictures/sea.bmp"},
        ParseCase{
            {"a_utf8_name"}, {"A\xC4\x9F\x61\xC3\xA7.bmp"}, kRun, "A\xC4\x9F\x61\xC3\xA7.bmp"},
        ParseCase{{"a_name_in_no_encoding"}, {"\xFD\xE7\xFF.bmp"}, kRun, "\xFD\xE7\xFF.bmp"},
        ParseCase{{"a_lone_dash_is_a_name"}, {"-"}, kRun, "-"},
        ParseCase{{"dashes_end_the_options"}, {"--", "--help"}, kRun, "--help"},
        ParseCase{{"dashes_alone"}, {"--"}, kRun, ""}, ParseCase{{"help"}, {"--help"}, kHelp, ""},
        ParseCase{{"version"}, {"--version"}, kVersion, ""},
        ParseCase{{"unknown_long_option"}, {"--frobnicate"}, kWrong, ""},
        ParseCase{{"short_help"}, {"-h"}, kHelp, ""},
        ParseCase{{"unknown_short_option"}, {"-x"}, kWrong, ""},
        ParseCase{{"short_help_after_dashes_is_a_name"}, {"--", "-h"}, kRun, "-h"},
        ParseCase{{"short_help_and_a_file"}, {"-h", "a.bmp"}, kWrong, ""},
        ParseCase{{"two_files"}, {"a.bmp", "b.bmp"}, kWrong, ""},
        ParseCase{{"help_and_a_file"}, {"--help", "a.bmp"}, kWrong, ""},
        ParseCase{{"two_files_after_dashes"}, {"--", "a.bmp", "b.bmp"}, kWrong, ""},
        ParseCase{{"an_empty_name"}, {""}, kWrong, ""}),
    test_support::kRowName);

TEST(CommandLine, NoArgumentsAtAllRunsTheDialogWithNoFileNamed) {
    const CommandLine parsed = ParseCommandLine(0, nullptr);
    EXPECT_EQ(parsed.action, kRun);
    EXPECT_EQ(parsed.pictureFile, "");
}

// What the answer writes on each stream, and its exit status.
struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    return text;
}

Answer AnswerTo(CommandLineAction action) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer answer;
    answer.status = AnswerCommandLine({.action = action, .pictureFile = "4.bmp"}, out, err);
    answer.out = Contents(out);
    answer.err = Contents(err);
    return answer;
}

constexpr char kUsageLine[] = "usage: image-processing [-h | --help | --version | [--] FILE]\n";

TEST(CommandLine, TheAnswers) {
    const Answer run = AnswerTo(kRun);
    EXPECT_EQ(run.status, std::nullopt);
    EXPECT_EQ(run.out + run.err, "");

    const Answer help = AnswerTo(kHelp);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(kUsageLine)) << help.out;
    for (const char* told : {"PNG", "JPEG", "Ctrl+O", "Ctrl+S", "dropped", "--"}) {
        EXPECT_NE(help.out.find(told), std::string::npos) << "the help does not mention " << told;
    }
    EXPECT_EQ(help.err, "");

    // The version resource's version.
    const Answer version = AnswerTo(kVersion);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "image-processing 1.0.0.1\n");
    EXPECT_EQ(version.err, "");

    const Answer wrong = AnswerTo(kWrong);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, kUsageLine);
}

}  // namespace
