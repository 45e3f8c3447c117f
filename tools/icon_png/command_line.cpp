/*
 * Turns one icon file into one or more PNG files and returns an exit code. Run parses the whole
 * argument list before it touches a file, reads the icon once, then for each output takes the
 * image of size FROM, enlarges it and writes it through an AtomicFile. RunIconPng wraps Run and
 * turns two kinds of exception into a message and the failure code.
 */
#include "tools/icon_png/command_line.h"

#include <charconv>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/picture/atomic_file.h"
#include "platform/gdi/picture/png_writer.h"
#include "tools/icon_png/icon_rgba.h"
#include "tools/rc/compile_error.h"
#include "tools/rc/disk_file_source.h"
#include "tools/rc/icon_file.h"
#include "tools/rc/work_budget.h"

namespace icon_png {

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;
constexpr int kLargestSize = 256;

constexpr std::string_view kUsage =
    "usage: icon_png IN.ico SIZE[:FROM] OUT.png [SIZE[:FROM] OUT.png]... (SIZE and FROM 1 to "
    "256, SIZE a multiple of FROM)\n";

struct Output {
    int size;
    int from;  // the size of the icon's image it is made from
    std::string path;
};

std::optional<int> ParseSize(std::string_view text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // from_chars stops at the first character it cannot use, so the check of `end` refuses "16x";
    // an empty text or a number too large for int comes back as an error.
    if (error != std::errc{} || end != text.data() + text.size() || size < 1 ||
        size > kLargestSize) {
        return std::nullopt;
    }
    return size;
}

// SIZE or SIZE:FROM.
std::optional<Output> ParseOutput(std::string_view text, std::string_view path) {
    const std::size_t colon = text.find(':');
    // Without a colon, find gives npos, and substr then takes the whole text.
    const std::optional<int> size = ParseSize(text.substr(0, colon));
    const std::optional<int> from =
        colon == std::string_view::npos ? size : ParseSize(text.substr(colon + 1));
    // The image is enlarged by a whole factor: 64:32 passes and gives 2, while 48:32 leaves a
    // remainder of 16 and is refused.
    if (!size || !from || *size % *from != 0) {
        return std::nullopt;
    }
    return Output{*size, *from, std::string(path)};
}

std::optional<std::vector<Output>> ParseOutputs(std::span<const std::string_view> pairs) {
    // An odd count means a size without its path. One bad pair rejects the whole list, so a partly
    // valid command line writes nothing.
    if (pairs.empty() || pairs.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<Output> outputs;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        std::optional<Output> output = ParseOutput(pairs[i], pairs[i + 1]);
        if (!output) {
            return std::nullopt;
        }
        outputs.push_back(std::move(*output));
    }
    return outputs;
}

int Fail(std::ostream& errors, std::string_view path, std::string_view reason) {
    errors << "icon_png: " << path << ": " << reason << "\n";
    return kFailed;
}

int Run(std::span<const std::string_view> arguments, std::ostream& errors) {
    // The first argument is the icon and the rest are pairs; subspan(1) needs at least one
    // argument, hence the test for none before it.
    const std::optional<std::vector<Output>> outputs =
        arguments.empty() ? std::nullopt : ParseOutputs(arguments.subspan(1));
    if (!outputs) {
        errors << kUsage;
        return kUsageError;
    }
    const std::string icon(arguments[0]);
    const rc::FileRead read = rc::DiskFileSource().Read(icon);
    if (!read.bytes) {
        return Fail(errors, icon, read.reason);
    }
    rc::WorkBudget budget;
    const rc::IconFileContents contents = rc::ReadIconFile(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(read.bytes->data()),
                                      read.bytes->size()),
        budget, {rc::MakeSharedName(icon)});
    // The first output that fails ends the run; those committed before it are not undone here.
    for (const auto& [size, from, path] : *outputs) {
        const IconRgba rgba = ReadIconAtSize(contents, from);
        if (!rgba.error.empty()) {
            return Fail(errors, icon, rgba.error);
        }
        const RgbaImage image = Enlarge(rgba.image, size / from);
        gdi::AtomicFile file(path.c_str());
        if (file.Ok()) {
            gdi::WriteRgbaPng(image.width, image.height, image.pixels, file);
        }
        // Commit is called whether or not the file opened, and its result alone decides if this
        // output failed.
        if (!file.Commit()) {
            return Fail(errors, path,
                        "cannot write the file (error " + std::to_string(file.Error()) + ")");
        }
    }
    return kWritten;
}

}  // namespace

// Exceptions of other types than the two caught here pass on to the caller.
int RunIconPng(std::span<const std::string_view> arguments, std::ostream& errors) {
    try {
        return Run(arguments, errors);
    } catch (const rc::CompileError& error) {
        errors << "icon_png: " << error.what() << "\n";
        return kFailed;
    } catch (const std::bad_alloc&) {
        // Everything the run held is freed by now; the message itself needs no memory.
        errors << "icon_png: out of memory\n";
        return kFailed;
    }
}

}  // namespace icon_png
