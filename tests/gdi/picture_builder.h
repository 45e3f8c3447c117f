// PNG and JPEG files built in memory for tests, with the libraries' own encoders, and the pieces
// made by hand that damaged or unusual files need: PNG chunks with their CRCs, JPEG segments,
// EXIF data. Encoder failures are reported as test failures and give an empty file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi::test {

// Every pixel of `bitmap`, rows top first: what a decode is compared by.
std::vector<COLORREF> Pixels(const Bitmap& bitmap);

// ---- PNG -----------------------------------------------------------------------------------

enum class PngColour : BYTE { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

struct PngOptions {
    PngColour colour = PngColour::kRgb;
    BYTE bitDepth = 8;
    bool interlaced = false;
    std::vector<COLORREF> palette;   // PLTE, for kPalette
    std::vector<BYTE> paletteAlpha;  // tRNS for kPalette: the alpha of the first entries
    // tRNS for kGrey (the first value) or kRgb: the sample values shown transparent.
    std::optional<std::array<WORD, 3>> colourKey;
};

// `samples` are the rows top first as the PNG stores them: samples below 8 bits packed from the
// high bits, each row starting on a byte, 16-bit samples in the machine's byte order.
std::vector<BYTE> EncodePng(std::uint32_t width, std::uint32_t height,
                            std::span<const BYTE> samples, const PngOptions& options = {});

// An 8-bit RGB file of `topRowFirst`: the plain picture a test of a caller wants.
std::vector<BYTE> RgbPng(std::uint32_t width, std::uint32_t height,
                         const std::vector<COLORREF>& topRowFirst);

// Length, type, data and CRC. `type` has four letters.
std::vector<BYTE> PngChunk(std::string_view type, std::span<const BYTE> data);

// IHDR's 13 bytes.
std::vector<BYTE> PngHeaderData(std::uint32_t width, std::uint32_t height, BYTE bitDepth,
                                PngColour colour, BYTE interlace = 0);

struct PngChunkPlace {
    std::size_t offset;  // of the length field
    std::uint32_t length;
    std::array<char, 4> type;
};

// The chunks after the signature, as far as their lengths fit the file.
std::vector<PngChunkPlace> ListPngChunks(std::span<const BYTE> png);

// `png` with `chunk` (whole, from PngChunk) right after the IHDR chunk.
std::vector<BYTE> WithChunkAfterHeader(std::vector<BYTE> png, std::span<const BYTE> chunk);

// ---- JPEG ----------------------------------------------------------------------------------

enum class JpegSampling { k444, k422, k420, kGrey };

struct JpegOptions {
    JpegSampling sampling = JpegSampling::k420;
    int quality = 90;
    bool progressive = false;
};

std::vector<BYTE> EncodeJpeg(std::uint32_t width, std::uint32_t height,
                             const std::vector<COLORREF>& topRowFirst,
                             const JpegOptions& options = {});

// Four channels a pixel, as TurboJPEG's encoder makes them: a YCCK file with Adobe's APP14.
std::vector<BYTE> EncodeYcckJpeg(std::uint32_t width, std::uint32_t height,
                                 std::span<const BYTE> cmyk);

// Where the segment of `marker` starts (at its FF), before the first scan; none when absent.
std::optional<std::size_t> FindJpegSegment(std::span<const BYTE> jpeg, BYTE marker);

// FF, the marker, the big-endian length (which counts itself), the payload.
std::vector<BYTE> JpegSegment(BYTE marker, std::span<const BYTE> payload);

// `jpeg` with a segment of `marker` and `payload` right after its start-of-image marker.
std::vector<BYTE> WithSegmentAfterStart(std::vector<BYTE> jpeg, BYTE marker,
                                        std::span<const BYTE> payload);

enum class TiffOrder { kLittle, kBig };

// An APP1 payload: "Exif\0\0", a TIFF header and an IFD0 that holds only the orientation tag.
std::vector<BYTE> ExifPayload(WORD orientation, TiffOrder order = TiffOrder::kLittle);

inline constexpr BYTE kApp1Marker = 0xE1;

// ---- Files that only declare a size ---------------------------------------------------------

// Small files whose headers say `width` x `height`, for the size checks made before any pixel
// is decoded: a run-length bitmap of 8 bits that ends at once (60 bytes), an RGBA PNG with a
// little image data that is never reached, and a 5 x 3 JPEG with its frame header changed.
std::vector<BYTE> BmpDeclaring(LONG width, LONG height);
std::vector<BYTE> PngDeclaring(std::uint32_t width, std::uint32_t height);
std::vector<BYTE> JpegDeclaring(WORD width, WORD height);

}  // namespace gdi::test
