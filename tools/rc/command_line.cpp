#include "tools/rc/command_line.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "tools/rc/compiler.h"
#include "tools/rc/disk_file_source.h"

namespace rc {

namespace {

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
        if (takesValue && i + 1 == arguments.size()) {
            return std::nullopt;
        }
        if (argument == "-I") {
            parsed.options.includeFolders.emplace_back(arguments[++i]);
        } else if (argument == "-o") {
            parsed.output = arguments[++i];
        } else if (argument.starts_with('-') || !parsed.options.script.empty()) {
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

// Whether `path` holds exactly `text`. Not through the script's file source: the tables may
// be larger than any file a script names.
bool SameAsFile(const std::string& text, const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::string existing(text.size() + 1, '\0');  // one byte more sees a longer file
    stream.read(existing.data(), static_cast<std::streamsize>(existing.size()));
    existing.resize(static_cast<std::size_t>(stream.gcount()));
    return existing == text;
}

// Leaves an output that already holds `text` untouched, so that its time stays and the build
// rebuilds nothing behind it; otherwise replaces it whole, never leaving half a file.
bool WriteIfChanged(const std::string& text, const std::string& path) {
    if (SameAsFile(text, path)) {
        return true;
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
        if (!stream.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

int Run(std::span<const std::string_view> arguments, std::ostream& errors) {
    const auto parsed = ParseArguments(arguments);
    if (!parsed) {
        errors << kUsage;
        return kUsageError;
    }
    const CompileResult result = Compile(parsed->options, DiskFileSource());
    if (!result.tables) {
        errors << result.error << '\n';
        return kScriptError;
    }
    if (!WriteIfChanged(*result.tables, parsed->output)) {
        errors << "image_rc: cannot write '" << parsed->output << "'\n";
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
