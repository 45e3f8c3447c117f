#include "platform/gdi/dib/dib_decoder.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>

#include "platform/gdi/dib/byte_reader.h"
#include "platform/gdi/dib/checked_size.h"
#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/dib/dib_pixels.h"
#include "platform/gdi/dib/image_geometry.h"
#include "platform/gdi/dib/memory_source.h"
#include "platform/gdi/dib/palette.h"

namespace gdi {

namespace {

constexpr WORD Signature(char first, char second) {
    return static_cast<WORD>(static_cast<BYTE>(first) | static_cast<BYTE>(second) << 8);
}

constexpr WORD kBitmapSignature = Signature('B', 'M');
constexpr WORD kBitmapArraySignature = Signature('B', 'A');
constexpr std::array kOs2IconSignatures = {Signature('C', 'I'), Signature('C', 'P'),
                                           Signature('I', 'C'), Signature('P', 'T')};
constexpr std::array<BYTE, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr std::size_t kFileHeaderBytes = 14;
// The file header, the largest info header, masks and palette: all a file's headers fit here.
constexpr std::size_t kLargestHeadersBytes =
    kFileHeaderBytes + kV5HeaderSize + 16 + kMaxPaletteEntries * 4;

DecodeResult<std::uint64_t> ReadFileHeader(ByteReader& reader) {
    const WORD signature = reader.U16();     // 0
    reader.Skip(8);                          // 2 file size, 6 and 8 reserved: unreliable
    const DWORD pixelOffset = reader.U32();  // 10
    if (reader.Failed()) {
        return BadFormat("file too short for a bitmap file header");
    }
    if (signature == kBitmapArraySignature) {
        return NotSupported("OS/2 bitmap array");
    }
    if (std::ranges::find(kOs2IconSignatures, signature) != kOs2IconSignatures.end()) {
        return NotSupported("OS/2 icon or pointer");
    }
    if (signature != kBitmapSignature) {
        return BadFormat("not a bitmap file");
    }
    return std::uint64_t{pixelOffset};
}

// Entries the bit count calls for; more than that is refused as damaged.
DecodeResult<std::size_t> PaletteEntries(const DibHeader& header) {
    const WORD bitCount = header.format.bitCount;
    if (bitCount > 8) {
        return std::size_t{0};
    }
    const std::size_t full = std::size_t{1} << bitCount;
    if (header.coloursUsed > full) {
        return BadFormat("palette of " + std::to_string(header.coloursUsed) + " colours for " +
                         std::to_string(bitCount) + "-bit pixels");
    }
    return header.coloursUsed == 0 ? full : std::size_t{header.coloursUsed};
}

DecodeResult<Palette> ReadPalette(ByteReader& reader, std::size_t entries, std::size_t entryBytes) {
    Palette palette = Palette::Read(reader, entries, entryBytes);
    if (reader.Failed()) {
        return BadFormat("file ends inside the palette");
    }
    return palette;
}

DecodeResult<std::vector<BYTE>> DecodeMask(std::span<const BYTE> dib, std::uint64_t start,
                                           const DibHeader& header) {
    DecodeResult<ImageGeometry> measured = MeasureImage(header.width, header.rows, 1);
    if (!measured.HasValue()) {
        return measured.Error();
    }
    const ImageGeometry& geometry = measured.Value();
    if (!(CheckedSize(start) + geometry.dataBytes).AtMost(dib.size())) {
        return BadFormat("icon image ends before its mask");
    }
    std::vector<BYTE> transparent;
    try {
        transparent.resize(static_cast<std::size_t>(geometry.width * geometry.height));
    } catch (const std::bad_alloc&) {
        return TooLarge("no memory for the icon's mask");
    }
    for (std::ptrdiff_t row = 0; row < geometry.height; ++row) {
        const BYTE* bits = dib.data() + start + static_cast<std::uint64_t>(row) * geometry.stride;
        const std::ptrdiff_t y = header.topDown ? row : geometry.height - 1 - row;
        for (std::ptrdiff_t x = 0; x < geometry.width; ++x) {
            transparent[static_cast<std::size_t>(y * geometry.width + x)] =
                (bits[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    return transparent;
}

}  // namespace

DecodeResult<std::unique_ptr<Bitmap>> DecodeBmpFile(std::span<const BYTE> file,
                                                    std::uint64_t maxPixels) {
    MemorySource source(file);
    return DecodeBmpFile(source, maxPixels);
}

DecodeResult<std::unique_ptr<Bitmap>> DecodeBmpFile(ByteSource& file, std::uint64_t maxPixels) {
    DecodeResult<std::span<const BYTE>> headers = file.Read(
        0, static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kLargestHeadersBytes)));
    if (!headers.HasValue()) {
        return headers.Error();
    }
    ByteReader reader(headers.Value());
    DecodeResult<std::uint64_t> pixelOffset = ReadFileHeader(reader);
    if (!pixelOffset.HasValue()) {
        return pixelOffset.Error();
    }
    DecodeResult<DibHeader> header = ReadDibHeader(reader);
    if (!header.HasValue()) {
        return header.Error();
    }
    DecodeResult<std::size_t> entries = PaletteEntries(header.Value());
    if (!entries.HasValue()) {
        return entries.Error();
    }
    // The palette ends where the pixels start: a file may carry fewer entries than it declares.
    const std::uint64_t paletteStart = reader.Position();
    if (pixelOffset.Value() < paletteStart) {
        return BadFormat("pixel data starts inside the headers");
    }
    const std::size_t entryBytes = header.Value().paletteEntryBytes;
    const std::size_t entriesThatFit = static_cast<std::size_t>(std::min<std::uint64_t>(
        entries.Value(), (pixelOffset.Value() - paletteStart) / entryBytes));
    if (entries.Value() > 0 && entriesThatFit == 0) {
        return BadFormat("palette missing");
    }
    DecodeResult<Palette> palette = ReadPalette(reader, entriesThatFit, entryBytes);
    if (!palette.HasValue()) {
        return palette.Error();
    }
    return DecodePixels(file, pixelOffset.Value(), header.Value(), palette.Value(), maxPixels);
}

DecodeResult<IconImage> DecodeIconDib(std::span<const BYTE> dib, std::uint64_t maxPixels) {
    if (dib.size() >= kPngSignature.size() &&
        std::ranges::equal(dib.first(kPngSignature.size()), kPngSignature)) {
        return NotSupported("PNG-compressed icon image");
    }
    ByteReader reader(dib);
    DecodeResult<DibHeader> header = ReadDibHeader(reader);
    if (!header.HasValue()) {
        return header.Error();
    }
    if (IsRle(header.Value().format.compression)) {
        return NotSupported("run-length-coded icon image");
    }
    header.Value().rows /= 2;  // the stored height counts the mask rows too
    DecodeResult<std::size_t> entries = PaletteEntries(header.Value());
    if (!entries.HasValue()) {
        return entries.Error();
    }
    DecodeResult<Palette> palette =
        ReadPalette(reader, entries.Value(), header.Value().paletteEntryBytes);
    if (!palette.HasValue()) {
        return palette.Error();
    }
    MemorySource source(dib);
    const std::uint64_t colourStart = reader.Position();
    DecodeResult<std::unique_ptr<Bitmap>> colour =
        DecodePixels(source, colourStart, header.Value(), palette.Value(), maxPixels);
    if (!colour.HasValue()) {
        return colour.Error();
    }
    // The colour rows passed their checks, so their full size is known to fit the image.
    const std::uint64_t colourStride =
        MeasureImage(header.Value().width, 1, header.Value().format.bitCount).Value().stride;
    const std::uint64_t maskStart =
        colourStart + colourStride * static_cast<std::uint64_t>(header.Value().rows);
    DecodeResult<std::vector<BYTE>> transparent = DecodeMask(dib, maskStart, header.Value());
    if (!transparent.HasValue()) {
        return transparent.Error();
    }
    return IconImage{std::move(colour.Value()), std::move(transparent.Value())};
}

}  // namespace gdi
