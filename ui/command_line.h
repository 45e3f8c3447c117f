// The program's command line: `image-processing [FILE]`, or `--help` (also `-h`), or `--version`.
//
// FILE (BMP, PNG or JPEG) is kept as the bytes given, whatever their encoding, for the loader to
// open as the dialog shows; without it "Aç" loads "4.bmp" of the working directory. "--" ends the
// options, so that a file whose name starts with '-' can be named. An option the program does not
// know, more than one file, or an empty name is a wrong command line: it is answered with the
// one-line usage on the error stream and exit status 2, before the window system starts.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "ui/image_dlg.h"

enum class CommandLineAction { kRun, kHelp, kVersion, kWrong };

struct CommandLine {
    CommandLineAction action = CommandLineAction::kRun;
    std::string pictureFile{};  // empty when none is named
};

[[nodiscard]] CommandLine ParseCommandLine(int argc, const char* const* argv);

// Prints what the command line asks for instead of the dialog (the usage and what the program
// does with files on `out` for --help, the name and version from the version resource on `out`
// for --version, the usage on `err` for a wrong command line) and returns the exit status;
// nullopt when the dialog is to run. The usage says that a name starting with '-' follows
// "--". `out` is flushed: when it cannot take the answer (a full disk), that is said on `err`
// and the status is 1.
[[nodiscard]] std::optional<int> AnswerCommandLine(const CommandLine& commandLine, std::FILE* out,
                                                   std::FILE* err);
