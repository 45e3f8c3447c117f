#include "platform/gdi/picture/exif_orientation.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/gdi/dib/byte_source.h"

namespace gdi {

namespace {

constexpr BYTE kMarkerStart = 0xFF;
constexpr BYTE kStartOfImage = 0xD8;
constexpr BYTE kEndOfImage = 0xD9;
constexpr BYTE kStartOfScan = 0xDA;
constexpr BYTE kApp1 = 0xE1;
constexpr BYTE kTemporary = 0x01;  // TEM: no length follows, nor after RST0..RST7
constexpr BYTE kFirstRestart = 0xD0;
constexpr BYTE kLastRestart = 0xD7;

constexpr std::array<BYTE, 6> kExifIdentifier = {'E', 'x', 'i', 'f', 0, 0};
constexpr WORD kTiffMagic = 42;
constexpr WORD kOrientationTag = 0x0112;
constexpr WORD kShortType = 3;

enum class ByteOrder { kLittle, kBig };

// ByteReader reads little-endian only; JPEG lengths and "MM" TIFF fields are big-endian.
WORD ReadU16(ByteReader& reader, ByteOrder order) {
    const std::span<const BYTE> b = reader.Bytes(2);
    if (b.empty()) {
        return 0;
    }
    return order == ByteOrder::kBig ? static_cast<WORD>(b[0] << 8 | b[1])
                                    : static_cast<WORD>(b[0] | b[1] << 8);
}

DWORD ReadU32(ByteReader& reader, ByteOrder order) {
    const DWORD first = ReadU16(reader, order);
    const DWORD second = ReadU16(reader, order);
    return order == ByteOrder::kBig ? first << 16 | second : first | second << 16;
}

// The TIFF structure after "Exif\0\0". Offsets count from the TIFF header's first byte.
//   0  byte order "II" or "MM"    2  42    4  offset of IFD0
// IFD: a 2-byte entry count, then 12-byte entries: tag, type, count (4), value or offset (4).
int OrientationFromTiff(std::span<const BYTE> tiff) {
    ByteReader header(tiff);
    const std::span<const BYTE> orderMark = header.Bytes(2);
    if (orderMark.empty() || orderMark[0] != orderMark[1] ||
        (orderMark[0] != 'I' && orderMark[0] != 'M')) {
        return kExifUpright;
    }
    const ByteOrder order = orderMark[0] == 'M' ? ByteOrder::kBig : ByteOrder::kLittle;
    if (ReadU16(header, order) != kTiffMagic) {
        return kExifUpright;
    }
    const DWORD ifdOffset = ReadU32(header, order);
    ByteReader ifd(tiff);
    ifd.Skip(ifdOffset);
    const WORD entries = ReadU16(ifd, order);
    for (WORD i = 0; i < entries && !ifd.Failed(); ++i) {
        const WORD tag = ReadU16(ifd, order);
        const WORD type = ReadU16(ifd, order);
        const DWORD count = ReadU32(ifd, order);
        // A single SHORT sits in the first two bytes of the 4-byte value field.
        ByteReader value(ifd.Bytes(4));
        if (tag != kOrientationTag || ifd.Failed()) {
            continue;
        }
        const WORD orientation = ReadU16(value, order);
        const bool valid = type == kShortType && count == 1 && orientation >= kExifUpright &&
                           orientation <= kExifLastOrientation;
        return valid ? orientation : kExifUpright;
    }
    return kExifUpright;
}

}  // namespace

// Walks the segments between the start of the image and the first scan: FF, the marker (any
// number of FF fill bytes may come first), then, except for standalone markers, a big-endian
// length that counts itself.
int ReadExifOrientation(std::span<const BYTE> jpeg) {
    ByteReader reader(jpeg);
    if (reader.U8() != kMarkerStart || reader.U8() != kStartOfImage) {
        return kExifUpright;
    }
    while (true) {
        if (reader.U8() != kMarkerStart) {
            return kExifUpright;  // not at a marker, or at the end
        }
        BYTE marker = reader.U8();
        while (marker == kMarkerStart && !reader.Failed()) {
            marker = reader.U8();
        }
        if (reader.Failed() || marker == kStartOfScan || marker == kEndOfImage) {
            return kExifUpright;
        }
        if (marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart)) {
            continue;
        }
        const WORD length = ReadU16(reader, ByteOrder::kBig);
        if (length < 2) {
            return kExifUpright;
        }
        ByteReader segment(reader.Bytes(length - 2u));
        if (reader.Failed()) {
            return kExifUpright;
        }
        if (marker != kApp1) {
            continue;
        }
        const std::span<const BYTE> identifier = segment.Bytes(kExifIdentifier.size());
        if (!segment.Failed() && std::ranges::equal(identifier, kExifIdentifier)) {
            return OrientationFromTiff(segment.Bytes(segment.Remaining()));
        }
    }
}

}  // namespace gdi
