/*
 * Runs the resource compiler from its command line and turns each outcome into an exit status.
 * ParseArguments fills the options, Compile works on the script through a recorder laid over the
 * disk, and WriteOutput gets the tables together with the recorder's inputs, which are therefore
 * asked for only after compiling. RunCompiler wraps this to report exhausted memory; other
 * exceptions pass on to its caller.
 */
#include "tools/rc/command_line.h"

#include <new>
#include <optional>
#include <string>

#include "tools/rc/compiler.h"
#include "tools/rc/disk_file_source.h"
#include "tools/rc/output_file.h"

namespace rc {

namespace {

// Status 1 also covers running out of memory, and 2 also covers an output file that cannot be
// written.
constexpr int kCompiled = 0;
constexpr int kScriptError = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage = "usage: image_rc [-I folder]... -o tables.cpp script.rc\n";

struct Arguments {
    CompileOptions options;
    std::string output;
};

std::optional<Arguments> ParseArguments(std::span<const std::string_view> arguments) {
    Arguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool takesValue = argument == "-I" || argument == "-o";
        // Keeps the ++i below within range when an option is the last word.
        if (takesValue && i + 1 == arguments.size()) {
            return std::nullopt;
        }
        if (argument == "-I") {
            // The value is taken as it stands, even if it starts with a dash, and folders keep the
            // order given.
            parsed.options.includeFolders.emplace_back(arguments[++i]);
        } else if (argument == "-o") {
            parsed.output = arguments[++i];
        } else if (argument.starts_with('-') || !parsed.options.script.empty()) {
            // An unknown option or a second script is refused, whereas a repeated -o replaces the
            // earlier name.
            return std::nullopt;
        } else {
            parsed.options.script = argument;
        }
    }
    if (parsed.output.empty() || parsed.options.script.empty()) {
        return std::nullopt;
    }
    return parsed;
}

int Run(std::span<const std::string_view> arguments, std::ostream& errors) {
    const auto parsed = ParseArguments(arguments);
    if (!parsed) {
        errors << kUsage;
        return kUsageError;
    }
    const DiskFileSource disk;
    const InputRecorder files(disk);
    const CompileResult result = Compile(parsed->options, files);
    if (!result.tables) {
        errors << result.error << '\n';
        return kScriptError;
    }
    if (const std::string refused = WriteOutput(*result.tables, parsed->output, files.Inputs());
        !refused.empty()) {
        errors << "image_rc: cannot write '" << parsed->output << "': " << refused << '\n';
        return kUsageError;
    }
    return kCompiled;
}

}  // namespace

int RunCompiler(std::span<const std::string_view> arguments, std::ostream& errors) {
    try {
        return Run(arguments, errors);
    } catch (const std::bad_alloc&) {
        // Everything the run held is freed by now; the message itself needs no memory.
        errors << "image_rc: out of memory\n";
        return kScriptError;
    }
}

}  // namespace rc
