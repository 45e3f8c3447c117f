// The EXIF orientation of JPEG streams made by hand: every value in both byte orders, and the
// ways the segments and the TIFF structure can be absent, cut short or wrong, which all read
// as upright.
#include "platform/gdi/picture/exif_orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gdi/picture_builder.h"
#include "tests/support/named_row.h"

namespace gdi::test {
namespace {

// A start of image, the parts, then a scan header and a little image data.
std::vector<BYTE> Stream(const std::vector<std::vector<BYTE>>& parts) {
    std::vector<BYTE> stream = {0xFF, 0xD8};
    for (const std::vector<BYTE>& part : parts) {
        stream.insert(stream.end(), part.begin(), part.end());
    }
    stream.insert(stream.end(), {0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34, 0xFF, 0xD9});
    return stream;
}

std::vector<BYTE> Exif(WORD orientation, TiffOrder order = TiffOrder::kLittle) {
    return JpegSegment(kApp1Marker, ExifPayload(orientation, order));
}

// ExifPayload's bytes: 0 "Exif\0\0", 6 byte order, 8 42, 10 IFD0's offset, 14 entry count,
// 16 the entry's tag, 18 type, 20 count, 24 value; all little-endian here.
std::vector<BYTE> ExifPatched(std::size_t at, const std::vector<BYTE>& bytes) {
    std::vector<BYTE> payload = ExifPayload(6);
    std::copy(bytes.begin(), bytes.end(), payload.begin() + static_cast<std::ptrdiff_t>(at));
    return JpegSegment(kApp1Marker, payload);
}

// An IFD0 of two entries, the manufacturer's name first.
std::vector<BYTE> ExifWithTwoEntries() {
    std::vector<BYTE> payload = ExifPayload(8);
    payload[14] = 2;
    const std::vector<BYTE> make = {0x0F, 0x01, 2, 0, 4, 0, 0, 0, 'A', 'B', 'C', 0};
    payload.insert(payload.begin() + 16, make.begin(), make.end());
    return JpegSegment(kApp1Marker, payload);
}

struct OrientationCase : test_support::NamedRow {
    std::vector<BYTE> jpeg;
    int orientation;
};

class ExifOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(ExifOrientation, IsReadOrUpright) {
    EXPECT_EQ(ReadExifOrientation(GetParam().jpeg), GetParam().orientation);
}

std::vector<OrientationCase> EveryValue() {
    std::vector<OrientationCase> rows;
    for (WORD value = 1; value <= 8; ++value) {
        rows.push_back({{"Intel" + std::to_string(value)}, Stream({Exif(value)}), value});
        rows.push_back(
            {{"Motorola" + std::to_string(value)}, Stream({Exif(value, TiffOrder::kBig)}), value});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Values, ExifOrientation, testing::ValuesIn(EveryValue()),
                         test_support::kRowName);

const std::vector<BYTE> kJfif = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
const std::vector<BYTE> kXmp = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 0, '<', 'x'};

std::vector<BYTE> CutShort(std::vector<BYTE> bytes, std::size_t remove) {
    bytes.resize(bytes.size() - remove);
    return bytes;
}

// A stream that has reached its scan, then an EXIF segment.
std::vector<BYTE> ExifAfterTheScan() {
    std::vector<BYTE> stream = CutShort(Stream({}), 2);
    const std::vector<BYTE> exif = Exif(6);
    stream.insert(stream.end(), exif.begin(), exif.end());
    return stream;
}

INSTANTIATE_TEST_SUITE_P(
    Structure, ExifOrientation,
    testing::Values(
        OrientationCase{{"Empty"}, {}, 1},
        OrientationCase{{"NotAJpeg"}, {'B', 'M', 0xFF, 0xE1, 0, 8}, 1},
        OrientationCase{{"NoExif"}, Stream({JpegSegment(0xE0, kJfif)}), 1},
        OrientationCase{{"AfterOtherSegments"},
                        Stream({JpegSegment(0xE0, kJfif),
                                JpegSegment(0xDB, std::vector<BYTE>{0, 1, 2}), Exif(3)}),
                        3},
        OrientationCase{{"AfterAnXmpPacket"}, Stream({JpegSegment(kApp1Marker, kXmp), Exif(5)}), 5},
        OrientationCase{{"AfterFillBytes"}, Stream({{0xFF, 0xFF}, Exif(7)}), 7},
        OrientationCase{{"AfterARestartMarker"}, Stream({{0xFF, 0xD0}, Exif(2)}), 2},
        OrientationCase{{"SecondEntry"}, Stream({ExifWithTwoEntries()}), 8},
        OrientationCase{{"AfterTheScan"}, ExifAfterTheScan(), 1},
        OrientationCase{{"FirstExifDecides"}, Stream({ExifPatched(8, {43, 0}), Exif(6)}), 1},
        OrientationCase{{"ZeroValue"}, Stream({Exif(0)}), 1},
        OrientationCase{{"NineValue"}, Stream({Exif(9)}), 1},
        OrientationCase{{"ValueAsLong"}, Stream({ExifPatched(18, {4, 0})}), 1},
        OrientationCase{{"TwoValues"}, Stream({ExifPatched(20, {2, 0, 0, 0})}), 1},
        OrientationCase{{"MixedByteOrder"}, Stream({ExifPatched(6, {'I', 'M'})}), 1},
        OrientationCase{{"UnknownByteOrder"}, Stream({ExifPatched(6, {'X', 'X'})}), 1},
        OrientationCase{{"WrongMagic"}, Stream({ExifPatched(8, {43, 0})}), 1},
        OrientationCase{{"DirectoryPastTheEnd"}, Stream({ExifPatched(10, {0, 1, 0, 0})}), 1},
        OrientationCase{{"DirectoryAtItsOwnEnd"}, Stream({ExifPatched(10, {26, 0, 0, 0})}), 1},
        // The entries that are there are whole: the first one is read.
        OrientationCase{{"EntryCountPastTheEnd"}, Stream({ExifPatched(14, {0xFF, 0xFF})}), 6},
        OrientationCase{
            {"IdentifierWithoutPadding"},
            Stream({JpegSegment(kApp1Marker, std::vector<BYTE>{'E', 'x', 'i', 'f', 'I', 'I'})}),
            1},
        OrientationCase{{"TiffCutInTheEntry"},
                        Stream({JpegSegment(kApp1Marker, CutShort(ExifPayload(6), 9))}),
                        1},
        OrientationCase{{"SegmentPastTheEnd"}, CutShort(Stream({Exif(6)}), 20), 1},
        OrientationCase{{"SegmentLengthOne"}, Stream({{0xFF, kApp1Marker, 0, 1}, Exif(6)}), 1},
        OrientationCase{{"NotAtAMarker"}, Stream({{0x00}, Exif(6)}), 1},
        OrientationCase{{"EndOfImageFirst"}, Stream({{0xFF, 0xD9}, Exif(6)}), 1}),
    test_support::kRowName);

}  // namespace
}  // namespace gdi::test
