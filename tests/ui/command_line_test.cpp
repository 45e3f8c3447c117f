/*
 * Tests the command line at three levels. ParseCommandLine is given rows of arguments;
 * AnswerCommandLine is given an action and writes to temporary files or to /dev/full in place of
 * the standard streams; and the built program is run through the shell for its exit status. The
 * action links the first two: kRun leaves the status empty, and the others give an exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // For the other actions the file name is not compared, so the empty name in their rows
    // promises nothing.
    if (row.action == CommandLineAction::kRun) {
        // Compared byte for byte: a name that is not valid UTF-8 has to come through unchanged.
        EXPECT_EQ(parsed.pictureFile, row.pictureFile);
    }
}

using enum CommandLineAction;

// After "--" a word is a name even if it starts with a dash, so "--", "--help" opens a file called
// --help. An option stands alone: "-h" with a file is wrong. In the UTF-8 name the letter a is
// written \x61, because a hex escape takes in every hex digit that follows, and \x9F with a plain
// a behind it would be read as one number.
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

// With a count of 0 and a null argv there is not even a program name, so the parser has to look at
// the count before it reads argv.
TEST(CommandLine, NoArgumentsAtAllRunsTheDialogWithNoFileNamed) {
    const CommandLine parsed = ParseCommandLine(0, nullptr);
    EXPECT_EQ(parsed.action, kRun);
    EXPECT_EQ(parsed.pictureFile, "");
}

// What the answer writes on each stream, and its exit status.
struct Answer {
    // Empty when there is nothing to answer and the dialog should run.
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Goes back to the start, since writing left the position at the end, and closes the file, so each
// stream can be handed in only once.
std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // An int, so that EOF stays different from the byte 0xFF.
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

// The whole of what a wrong command line writes to the error stream, and the beginning of what the
// help writes to the output.
constexpr char kUsage[] =
    "usage: image-processing [-h | --help | --version | [--] FILE]\n"
    "       a FILE whose name starts with '-' follows --: image-processing -- -a.bmp\n";

TEST(CommandLine, TheAnswers) {
    const Answer run = AnswerTo(kRun);
    EXPECT_EQ(run.status, std::nullopt);
    EXPECT_EQ(run.out + run.err, "");

    const Answer help = AnswerTo(kHelp);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(kUsage)) << help.out;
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
    // 2 stands for a wrong command line, which keeps it apart from 1, an answer that could not be
    // written.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, kUsage);
}

// An answer that cannot be written is not an answer given.
class AnswerToAFullDisk : public testing::TestWithParam<CommandLineAction> {};

// On Linux /dev/full can be opened, but writing to it fails with ENOSPC. A short answer may wait
// in the stream's buffer, so the error shows only at a flush, and that has to happen before the
// function returns its status.
TEST_P(AnswerToAFullDisk, FailsAndSaysSo) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(AnswerCommandLine({.action = GetParam()}, full, err), 1);
    std::fclose(full);
    EXPECT_EQ(Contents(err), "image-processing: cannot write the answer: " +
                                 std::string(std::strerror(ENOSPC)) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerToAFullDisk, testing::Values(kHelp, kVersion),
                         [](const testing::TestParamInfo<CommandLineAction>& info) {
                             // Tells only these two actions apart: a third would be called
                             // "version" too, and GoogleTest refuses a name used twice.
                             return info.param == kHelp ? "help" : "version";
                         });

// The program as it ships, its answer sent to a full disk or thrown away: the exit status.
struct ProgramCase : test_support::NamedRow {
    const char* arguments;
    const char* out;
    int status;
};

class ProgramAnswer : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramAnswer, EndsWithTheStatusOfItsWrite) {
    // The quotes keep a program path with spaces in one piece. The row's arguments and output go
    // to the shell as they are, so they have to be plain words.
    const std::string command = std::string("'") + IMAGE_PROGRAM + "' " + GetParam().arguments +
                                " > " + GetParam().out + " 2> /dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status and not the exit code, which WEXITSTATUS yields only if
    // the shell ended normally. A shell that cannot find the program exits with 127, which no row
    // expects.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), GetParam().status) << command;
}

// The wrong option is answered on the error stream, so a full disk behind the standard output
// leaves its status at 2, where help and version give 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProgramAnswer,
    testing::Values(ProgramCase{{"help_to_a_full_disk"}, "--help", "/dev/full", 1},
                    ProgramCase{{"version_to_a_full_disk"}, "--version", "/dev/full", 1},
                    ProgramCase{{"help_thrown_away"}, "--help", "/dev/null", 0},
                    ProgramCase{{"wrong_to_a_full_disk"}, "--frobnicate", "/dev/full", 2}),
    test_support::kRowName);

}  // namespace
