#include "platform/gdi/dib/dib_header.h"

#include <string>

namespace gdi {

namespace {

constexpr std::size_t kCorePaletteEntryBytes = 3;
constexpr std::size_t kPaletteEntryBytes = 4;
constexpr ChannelMasks kDefault16BitMasks{0x7C00, 0x03E0, 0x001F};
constexpr ChannelMasks kDefault32BitMasks{0x00FF0000, 0x0000FF00, 0x000000FF};

DecodeError Truncated() {
    return BadFormat("file ends inside the bitmap header");
}

void ReadCoreFields(ByteReader& fields, DibHeader& header, WORD& planes) {
    header.width = fields.U16();            // 4
    header.rows = fields.U16();             // 6
    planes = fields.U16();                  // 8
    header.format.bitCount = fields.U16();  // 10
    header.paletteEntryBytes = kCorePaletteEntryBytes;
}

void ReadInfoFields(ByteReader& fields, DibHeader& header, WORD& planes) {
    header.width = fields.S32();               // 4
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
    fields.Skip(4);                            // 36 important colours
}

// The masks sit inside the header from version 2 on (OS/2's 64-byte header has none there), or
// right after a 40-byte header.
ChannelMasks ReadMasks(ByteReader& fields, ByteReader& after, const DibHeader& header) {
    ByteReader& source = header.headerSize == kInfoHeaderSize ? after : fields;
    ChannelMasks masks{};
    masks.red = source.U32();    // 40
    masks.green = source.U32();  // 44
    masks.blue = source.U32();   // 48
    if (header.headerSize == kInfoHeaderSize && header.format.compression == BI_ALPHABITFIELDS) {
        source.Skip(4);  // the alpha mask
    }
    return masks;
}

}  // namespace

DecodeResult<DibHeader> ReadDibHeader(ByteReader& reader) {
    DibHeader header{};
    header.headerSize = reader.U32();  // 0
    if (reader.Failed()) {
        return Truncated();
    }
    if (!IsHeaderSize(header.headerSize)) {
        return BadFormat("unknown bitmap header size " + std::to_string(header.headerSize));
    }
    ByteReader fields(reader.Bytes(header.headerSize - 4));
    if (reader.Failed()) {
        return Truncated();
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
    if (DecodeStatus status = CheckPixelFormat(header.headerSize, header.format)) {
        return *status;
    }
    if (HasMasks(header.format.compression)) {
        const bool inHeader =
            header.headerSize >= kV2HeaderSize && header.headerSize != kOs2HeaderSize;
        if (!inHeader && header.headerSize != kInfoHeaderSize) {
            return BadFormat("bit-field compression without room for the masks");
        }
        header.masks = ReadMasks(fields, reader, header);
        if (reader.Failed()) {
            return Truncated();
        }
    } else {
        header.masks = header.format.bitCount == 16 ? kDefault16BitMasks : kDefault32BitMasks;
    }
    return header;
}

}  // namespace gdi
