/*
 * Sorts the program's arguments into running, help, version or wrong use, then answers all but the
 * first with text and an exit status. ParseCommandLine writes nothing and returns its decision as
 * a CommandLine. AnswerCommandLine acts on it: nullopt tells the caller to go on running, a number
 * is the status to exit with. Requested answers go to `out` and complaints to `err`, so a pipe
 * reading the output gets only what was asked for.
 */
#include "ui/command_line.h"

#include <cerrno>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/user/user.h"

namespace {

constexpr char kUsage[] =
    "usage: image-processing [-h | --help | --version | [--] FILE]\n"
    "       a FILE whose name starts with '-' follows --: image-processing -- -a.bmp\n";
constexpr char kHelp[] =
    "\n"
    "Adjusts a picture: grey scale, gamma for red, green and blue, brightness.\n"
    "FILE (BMP, PNG or JPEG) is shown at start; without it \"A\xC3\xA7\" opens 4.bmp of the\n"
    "working directory, or asks for a picture when there is none. Ctrl+O opens another\n"
    "picture, as does a file dropped on the window; Ctrl+S saves the result as PNG, BMP or\n"
    "JPEG, by the name's extension. Both are also in the window menu (Alt+Space).\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "  --          end the options: a FILE whose name starts with '-' follows\n";
constexpr char kProgramName[] = "image-processing";
constexpr int kWrongUsageStatus = 2;
constexpr int kWriteErrorStatus = 1;

// "1.0.0.1", from the version resource's fixed part; the resource is the program's one
// version.
std::string VersionText() {
    const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
    void* value = nullptr;
    UINT length = 0;
    // The order of the tests matters: the resource is loaded only once found, and the length is
    // checked before the value is read as a VS_FIXEDFILEINFO, which a shorter block would not
    // fill.
    if (found == nullptr ||
        !VerQueryValueA(LockResource(LoadResource(nullptr, found)), "\\", &value, &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return "(no version resource)";
    }
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    // Each part is at most 65535, five digits, so the longest text takes 20 + 3 + 1 = 24 bytes.
    char text[24];  // four 16-bit parts, three dots and the end
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned{HIWORD(fixed->dwFileVersionMS)},
                  unsigned{LOWORD(fixed->dwFileVersionMS)},
                  unsigned{HIWORD(fixed->dwFileVersionLS)},
                  unsigned{LOWORD(fixed->dwFileVersionLS)});
    return text;
}

// 0 once what was written to `out` has left the program; otherwise says why on `err`: an answer
// that a full disk or a closed pipe swallowed must not look given.
int Written(std::FILE* out, std::FILE* err) {
    // Cleared so that a stale error is not blamed. Output is buffered, so a failed write may show
    // only at the flush; ferror also catches one that failed earlier, whose errno is gone by now,
    // hence the plain "write error" below.
    errno = 0;
    if (std::fflush(out) == 0 && std::ferror(out) == 0) {
        return 0;
    }
    const int error = errno;
    std::fprintf(err, "%s: cannot write the answer: %s\n", kProgramName,
                 error != 0 ? std::strerror(error) : "write error");
    return kWriteErrorStatus;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    // An argc of 0 gives an empty span, without even the program's name to skip.
    std::span<const char* const> arguments(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
    if (!arguments.empty()) {
        arguments = arguments.subspan(1);  // the program's own name
    }
    // Counts only as the first argument. What follows is then a file name whatever it looks like:
    // "-- --help" asks for a picture called "--help".
    const bool optionsEnded = !arguments.empty() && std::string_view(arguments[0]) == "--";
    if (optionsEnded) {
        arguments = arguments.subspan(1);
    }
    // A lone "--" ends here too and is treated like no arguments at all.
    if (arguments.empty()) {
        return {};
    }
    const std::string_view argument = arguments[0];
    // Tested before the options, so "--help a.bmp" is wrong use and shows only the short usage. An
    // empty argument names no file.
    if (arguments.size() > 1 || argument.empty()) {
        return {.action = CommandLineAction::kWrong};
    }
    if (!optionsEnded && (argument == "--help" || argument == "-h")) {
        return {.action = CommandLineAction::kHelp};
    }
    if (!optionsEnded && argument == "--version") {
        return {.action = CommandLineAction::kVersion};
    }
    // An unknown option is refused here instead of being taken for a picture's name. A lone "-"
    // has size 1 and passes as a file name.
    if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
        return {.action = CommandLineAction::kWrong};
    }
    return {.action = CommandLineAction::kRun, .pictureFile = std::string(argument)};
}

std::optional<int> AnswerCommandLine(const CommandLine& commandLine, std::FILE* out,
                                     std::FILE* err) {
    switch (commandLine.action) {
        case CommandLineAction::kRun:
            return std::nullopt;
        case CommandLineAction::kHelp:
            std::fputs(kUsage, out);
            std::fputs(kHelp, out);
            return Written(out, err);
        case CommandLineAction::kVersion:
            std::fprintf(out, "%s %s\n", kProgramName, VersionText().c_str());
            return Written(out, err);
        case CommandLineAction::kWrong:
            std::fputs(kUsage, err);
            return kWrongUsageStatus;
    }
    // Reached only when the action holds a value that no case above handles.
    return kWrongUsageStatus;
}
