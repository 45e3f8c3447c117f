// icon_png IN.ico SIZE OUT.png [SIZE OUT.png]...: writes the icon's image of SIZE x SIZE
// pixels, the one with the most colours, as a PNG file with the AND mask as its alpha, for each
// pair. SIZE:FROM makes the SIZE-pixel picture from the FROM-pixel image, each of its pixels a
// block of SIZE / FROM pixels square; SIZE must be a whole multiple of FROM. Run by the build to
// make the program's icons for the desktop's icon theme; each file is replaced whole, so an
// interrupted build leaves none half written.
#include <charconv>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/picture/atomic_file.h"
#include "platform/gdi/picture/png_writer.h"
#include "tools/icon_png/icon_rgba.h"
#include "tools/rc/disk_file_source.h"
#include "tools/rc/icon_file.h"

namespace {

constexpr int kLargestSize = 256;

struct Output {
    int size;
    int from;  // the size of the icon's image it is made from
    const char* path;
};

std::optional<int> ParseSize(std::string_view text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc{} || end != text.data() + text.size() || size < 1 ||
        size > kLargestSize) {
        return std::nullopt;
    }
    return size;
}

// SIZE or SIZE:FROM.
std::optional<Output> ParseOutput(std::string_view text, const char* path) {
    const std::size_t colon = text.find(':');
    const std::optional<int> size = ParseSize(text.substr(0, colon));
    const std::optional<int> from =
        colon == std::string_view::npos ? size : ParseSize(text.substr(colon + 1));
    if (!size || !from || *size % *from != 0) {
        return std::nullopt;
    }
    return Output{*size, *from, path};
}

int Fail(std::string_view path, std::string_view reason) {
    std::cerr << "icon_png: " << path << ": " << reason << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Output> outputs;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::optional<Output> output = ParseOutput(argv[i], argv[i + 1]);
        if (!output) {
            outputs.clear();
            break;
        }
        outputs.push_back(*output);
    }
    if (argc < 4 || argc % 2 != 0 || outputs.size() != static_cast<std::size_t>(argc / 2 - 1)) {
        std::cerr
            << "usage: icon_png IN.ico SIZE[:FROM] OUT.png [SIZE[:FROM] OUT.png]... (SIZE and FROM "
               "1 to 256, SIZE a multiple of FROM)\n";
        return 2;
    }
    const rc::FileRead read = rc::DiskFileSource().Read(argv[1]);
    if (!read.bytes) {
        return Fail(argv[1], read.reason);
    }
    const rc::IconFileContents contents = rc::ReadIconFile(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(read.bytes->data()), read.bytes->size()));
    for (const auto& [size, from, path] : outputs) {
        const icon_png::IconRgba icon = icon_png::ReadIconAtSize(contents, from);
        if (!icon.error.empty()) {
            return Fail(argv[1], icon.error);
        }
        const icon_png::RgbaImage image = icon_png::Enlarge(icon.image, size / from);
        gdi::AtomicFile file(path);
        if (file.Ok()) {
            gdi::WriteRgbaPng(image.width, image.height, image.pixels, file);
        }
        if (!file.Commit()) {
            return Fail(path, "cannot write the file (error " + std::to_string(file.Error()) + ")");
        }
    }
    return 0;
}
