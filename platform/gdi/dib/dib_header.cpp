/*
 * Turns the bytes stored ahead of a bitmap's pixels into a DibHeader and a Palette, refusing what
 * cannot be decoded. For a bitmap file the calls run ReadFileHeader, ReadDibHeader, ReadPalette on
 * one reader, because each starts where the last one stopped. The pixel offset returned by the
 * first bounds the palette in the third. ReadDibHeader parses the fields through a second reader
 * limited to the declared header size, so the main reader ends up past the whole header even when
 * some of its fields go unread.
 */
#include "platform/gdi/dib/dib_header.h"

#include <algorithm>
#include <string>

namespace gdi {

namespace {

// Packs the first character into the low byte, the order in which a little-endian read of the two
// file bytes yields them: 'B', 'M' gives 0x42 | 0x4D << 8 = 0x4D42.
constexpr WORD Signature(char first, char second) {
    return static_cast<WORD>(static_cast<BYTE>(first) | static_cast<BYTE>(second) << 8);
}

constexpr WORD kBitmapSignature = Signature('B', 'M');
constexpr WORD kBitmapArraySignature = Signature('B', 'A');
constexpr std::array kOs2IconSignatures = {Signature('C', 'I'), Signature('C', 'P'),
                                           Signature('I', 'C'), Signature('P', 'T')};

constexpr std::array kHeaderSizes = {kCoreHeaderSize, kOs2ShortHeaderSize, kInfoHeaderSize,
                                     kV2HeaderSize,   kV3HeaderSize,       kOs2HeaderSize,
                                     kV4HeaderSize,   kV5HeaderSize};

// Every bit count and compression pair the decoder reads. 2 bits a pixel is the Windows CE
// variant; reading it is no different from 1 or 4.
constexpr std::array kReadableFormats = {PixelFormat{1, BI_RGB},
                                         PixelFormat{2, BI_RGB},
                                         PixelFormat{4, BI_RGB},
                                         PixelFormat{8, BI_RGB},
                                         PixelFormat{16, BI_RGB},
                                         PixelFormat{24, BI_RGB},
                                         PixelFormat{32, BI_RGB},
                                         PixelFormat{4, BI_RLE4},
                                         PixelFormat{8, BI_RLE8},
                                         PixelFormat{16, BI_BITFIELDS},
                                         PixelFormat{32, BI_BITFIELDS},
                                         PixelFormat{16, BI_ALPHABITFIELDS},
                                         PixelFormat{32, BI_ALPHABITFIELDS}};

constexpr WORD kPlanes = 1;
constexpr std::size_t kCorePaletteEntryBytes = 3;
constexpr std::size_t kPaletteEntryBytes = 4;
// Five bits a channel: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4. The top bit belongs
// to no channel.
constexpr ChannelMasks kDefault16BitMasks{0x7C00, 0x03E0, 0x001F};
constexpr ChannelMasks kDefault32BitMasks{0x00FF0000, 0x0000FF00, 0x000000FF};

bool HasMasks(DWORD compression) {
    return compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS;
}

DecodeStatus CheckPixelFormat(DWORD headerSize, PixelFormat format) {
    // These two codes are reused by the 64-byte header, so they must be caught before the general
    // meaning of 3 and 4 applies. ReadDibHeader relies on this: a Huffman bitmap never gets as far
    // as having masks read.
    if (headerSize == kOs2HeaderSize && format.compression == BI_BITFIELDS) {
        return NotSupported("OS/2 Huffman-coded bitmap");
    }
    if (headerSize == kOs2HeaderSize && format.compression == BI_JPEG) {
        return NotSupported("OS/2 24-bit run-length-coded bitmap");
    }
    switch (format.compression) {
        case BI_JPEG:
            return NotSupported("bitmap holding a JPEG picture");
        case BI_PNG:
            return NotSupported("bitmap holding a PNG picture");
        case BI_CMYK:
        case BI_CMYKRLE8:
        case BI_CMYKRLE4:
            return NotSupported("CMYK bitmap");
        default:
            break;
    }
    if (format.bitCount == 64) {
        return NotSupported("64-bit pixels");
    }
    // Both halves must match the same row. BI_RLE8 with 4-bit pixels fails although each value
    // appears in the table, and is reported as compression 1 with 4-bit pixels.
    const bool readable = std::ranges::any_of(kReadableFormats, [&](PixelFormat readableFormat) {
        return readableFormat.bitCount == format.bitCount &&
               readableFormat.compression == format.compression;
    });
    if (!readable) {
        return BadFormat("compression " + std::to_string(format.compression) + " with " +
                         std::to_string(format.bitCount) + "-bit pixels is not a bitmap format");
    }
    return std::nullopt;
}

DecodeError HeaderCut() {
    return BadFormat("file ends inside the bitmap header");
}

// Width and height are unsigned 16-bit values here, so a core bitmap cannot be top-down.
// Compression and coloursUsed are not stored and keep the zeros from the caller's initialisation,
// which mean BI_RGB and a full palette.
void ReadCoreFields(ByteReader& fields, DibHeader& header, WORD& planes) {
    header.width = fields.U16();            // 4
    header.rows = fields.U16();             // 6
    planes = fields.U16();                  // 8
    header.format.bitCount = fields.U16();  // 10
    header.paletteEntryBytes = kCorePaletteEntryBytes;
}

void ReadInfoFields(ByteReader& fields, DibHeader& header, WORD& planes) {
    header.width = fields.S32();               // 4
    // Widened to 64 bits before the sign is dropped: the lowest stored height, -2147483648, has no
    // positive counterpart in 32 bits.
    const std::int64_t height = fields.S32();  // 8
    header.topDown = height < 0;
    header.rows = height < 0 ? -height : height;
    planes = fields.U16();                  // 12
    header.format.bitCount = fields.U16();  // 14
    header.paletteEntryBytes = kPaletteEntryBytes;
    if (header.headerSize < kInfoHeaderSize) {
        return;  // the short OS/2 header ends here; the rest reads as zero
    }
    header.format.compression = fields.U32();  // 16
    fields.Skip(12);                           // 20 image size, 24 and 28 pixels per metre
    header.coloursUsed = fields.U32();         // 32
    // This brings the reader to offset 40, which is where the masks begin in the headers that
    // contain them.
    fields.Skip(4);                            // 36 important colours
}

// The masks sit inside the header from version 2 on (OS/2's 64-byte header has none there), or
// right after a 40-byte header.
ChannelMasks ReadMasks(ByteReader& fields, ByteReader& after, const DibHeader& header) {
    // Reading from `after` moves the caller's main reader, so the palette is then looked for
    // behind the masks. Masks inside the header were already passed over with the header itself.
    ByteReader& source = header.headerSize == kInfoHeaderSize ? after : fields;
    ChannelMasks masks{};
    masks.red = source.U32();    // 40
    masks.green = source.U32();  // 44
    masks.blue = source.U32();   // 48
    // Only masks that follow the header need this skip, to leave the main reader at the palette:
    // 16 bytes are consumed instead of the 12 for BI_BITFIELDS.
    if (header.headerSize == kInfoHeaderSize && header.format.compression == BI_ALPHABITFIELDS) {
        source.Skip(4);  // the alpha mask
    }
    return masks;
}

// Entries the bit count calls for; more than that is refused as damaged.
DecodeResult<std::size_t> DeclaredEntries(const DibHeader& header) {
    const WORD bitCount = header.format.bitCount;
    // Deeper pixels hold colours, not indexes, so whatever coloursUsed says is ignored and no
    // palette is read.
    if (bitCount > 8) {
        return std::size_t{0};
    }
    // For 4-bit pixels this is 16: a stored count of 0 gives 16 entries, 5 gives 5, and 17 is
    // refused. With at most 8 bits the result never exceeds the 256 slots of Palette.
    const std::size_t full = std::size_t{1} << bitCount;
    if (header.coloursUsed > full) {
        return BadFormat("palette of " + std::to_string(header.coloursUsed) + " colours for " +
                         std::to_string(bitCount) + "-bit pixels");
    }
    return header.coloursUsed == 0 ? full : std::size_t{header.coloursUsed};
}

}  // namespace

DecodeResult<std::uint64_t> ReadFileHeader(ByteReader& reader) {
    const WORD signature = reader.U16();     // 0
    reader.Skip(8);                          // 2 file size, 6 and 8 reserved: unreliable
    const DWORD pixelOffset = reader.U32();  // 10
    // One test covers all the reads above, and it comes before the signature is looked at so that
    // a short file is reported as short.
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
    // The offset is returned unchecked; ReadPalette compares it with the end of the headers.
    return std::uint64_t{pixelOffset};
}

DecodeResult<DibHeader> ReadDibHeader(ByteReader& reader) {
    DibHeader header{};
    header.headerSize = reader.U32();  // 0
    if (reader.Failed()) {
        return HeaderCut();
    }
    // Besides rejecting unknown versions, this keeps the subtraction below from wrapping, since
    // the smallest accepted size is 12.
    if (std::ranges::find(kHeaderSizes, header.headerSize) == kHeaderSizes.end()) {
        return BadFormat("unknown bitmap header size " + std::to_string(header.headerSize));
    }
    // Takes the rest of the header in one piece, for example 36 bytes of a 40-byte header, which
    // also proves that all of it is present.
    ByteReader fields(reader.Bytes(header.headerSize - 4));
    if (reader.Failed()) {
        return HeaderCut();
    }
    // The fields' reader starts at offset 4; the comments give offsets from the header's start.
    WORD planes = 0;
    if (header.headerSize == kCoreHeaderSize) {
        ReadCoreFields(fields, header, planes);
    } else {
        ReadInfoFields(fields, header, planes);
    }
    if (planes != kPlanes) {
        return BadFormat(std::to_string(planes) + " colour planes; bitmaps have 1");
    }
    // Has to run before the masks are considered, because it rules out the pairs for which a mask
    // compression value means something else.
    if (DecodeStatus status = CheckPixelFormat(header.headerSize, header.format)) {
        return *status;
    }
    if (HasMasks(header.format.compression)) {
        const bool inHeader =
            header.headerSize >= kV2HeaderSize && header.headerSize != kOs2HeaderSize;
        // The 12- and 16-byte headers leave compression at zero and never get here, so this
        // catches the 64-byte header with BI_ALPHABITFIELDS.
        if (!inHeader && header.headerSize != kInfoHeaderSize) {
            return BadFormat("bit-field compression without room for the masks");
        }
        header.masks = ReadMasks(fields, reader, header);
        // Matters for masks behind a 40-byte header, where the file may end. Masks inside always
        // fit: a 52-byte header has 48 bytes after its size field, 36 of fields and 12 of masks.
        if (reader.Failed()) {
            return HeaderCut();
        }
    } else {
        // Every bit count other than 16 gets the 32-bit layout, including the palette formats.
        header.masks = header.format.bitCount == 16 ? kDefault16BitMasks : kDefault32BitMasks;
    }
    return header;
}

DecodeResult<Palette> ReadPalette(ByteReader& reader, const DibHeader& header,
                                  std::optional<std::uint64_t> pixelOffset) {
    DecodeResult<std::size_t> declared = DeclaredEntries(header);
    if (!declared.HasValue()) {
        return declared.Error();
    }
    std::size_t entries = declared.Value();
    const std::size_t entryBytes = header.paletteEntryBytes;
    if (pixelOffset) {
        const std::uint64_t paletteStart = reader.Position();
        if (*pixelOffset < paletteStart) {
            return BadFormat("pixel data starts inside the headers");
        }
        // With 256 declared 4-byte entries, a palette starting at 54 and pixels at 254, the gap of
        // 200 bytes holds 50 entries, so 50 are read. The minimum is taken in 64 bits, before
        // narrowing, so a huge offset cannot be truncated to a small count.
        entries = static_cast<std::size_t>(
            std::min<std::uint64_t>(entries, (*pixelOffset - paletteStart) / entryBytes));
        // A gap too small for even one entry is refused when the format needs a palette. Formats
        // that declare no entries pass with an empty gap.
        if (declared.Value() > 0 && entries == 0) {
            return BadFormat("palette missing");
        }
    }
    Palette palette;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::span<const BYTE> entry = reader.Bytes(entryBytes);
        if (reader.Failed()) {
            return BadFormat("file ends inside the palette");
        }
        // Entries are stored blue first while RGB takes red first; a fourth byte is ignored. Slots
        // past `entries` keep their initial zero, which is black.
        palette.colours_[i] = RGB(entry[2], entry[1], entry[0]);
    }
    return palette;
}

}  // namespace gdi
