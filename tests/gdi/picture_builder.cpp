/*
 * Makes PNG, JPEG and BMP files in memory for tests, in two ways. Ordinary pictures go through
 * libspng and TurboJPEG, where a failed step is recorded as a test failure and yields an empty
 * vector. Odd ones are put together from single chunks and segments, or made by changing an
 * encoded file at offsets found by walking its structure. PNG and JPEG store numbers high byte
 * first, so sizes and lengths are written that way whatever the host's order.
 */
#include "tests/gdi/picture_builder.h"

#include <gtest/gtest.h>
#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/gdi/picture/png_reader.h"
#include "tests/gdi/bmp_builder.h"

namespace gdi::test {

namespace {

// Shifts by 24, 16, 8 and 0, so 0x301 is stored as 0, 0, 3, 1. The span must hold at least four
// bytes.
void PutBig32(std::span<BYTE> out, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = static_cast<BYTE>(value >> (24 - 8 * i));
    }
}

// The caller makes sure that four bytes are there. Widening to unsigned before the shift keeps a
// high first byte out of an int's sign bit.
std::uint32_t Big32(std::span<const BYTE> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The CRC of PNG chunks (ISO 3309), bit by bit: test files are small.
std::uint32_t Crc32(std::span<const BYTE> bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const BYTE byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied just for set bits, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// Lets a unique_ptr free the context on each early return of the encoder.
struct SpngDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

struct TurboDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// Records a failure without ending the test and returns false, so the caller can stop; step tells
// which call failed.
bool SpngOk(int error, const char* step) {
    if (error != SPNG_OK) {
        ADD_FAILURE() << step << ": " << spng_strerror(error);
    }
    return error == SPNG_OK;
}

int TurboSampling(JpegSampling sampling) {
    switch (sampling) {
        case JpegSampling::k444:
            return TJSAMP_444;
        case JpegSampling::k422:
            return TJSAMP_422;
        case JpegSampling::k420:
            return TJSAMP_420;
        case JpegSampling::kGrey:
            return TJSAMP_GRAY;
    }
    // Reached only by a value outside the enumerators.
    return TJSAMP_420;
}

std::vector<BYTE> Compress(std::uint32_t width, std::uint32_t height, const BYTE* pixels,
                           int pixelFormat, int sampling, int quality, int flags) {
    const std::unique_ptr<void, TurboDeleter> handle(tjInitCompress());
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer with size zero makes TurboJPEG allocate the output, which must go back through
    // tjFree on both paths. The zero after the width is the pitch and means rows without padding.
    if (tjCompress2(handle.get(), pixels, static_cast<int>(width), 0, static_cast<int>(height),
                    pixelFormat, &buffer, &size, sampling, quality, flags) != 0) {
        ADD_FAILURE() << "tjCompress2: " << tjGetErrorStr2(handle.get());
        tjFree(buffer);
        return {};
    }
    std::vector<BYTE> jpeg(buffer, buffer + size);
    tjFree(buffer);
    return jpeg;
}

}  // namespace

// Copies the pixels, so the result stays usable after the bitmap is deleted.
std::vector<COLORREF> Pixels(const Bitmap& bitmap) {
    return {bitmap.pixels.get(), bitmap.pixels.get() + bitmap.width * bitmap.height};
}

// The header comes first, then palette and transparency, then the image, as libspng needs the
// header to check the rest. The samples must already be laid out as the options' colour type and
// bit depth demand.
std::vector<BYTE> EncodePng(std::uint32_t width, std::uint32_t height,
                            std::span<const BYTE> samples, const PngOptions& options) {
    const std::unique_ptr<spng_ctx, SpngDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
    spng_ctx* png = context.get();
    spng_ihdr header{width,
                     height,
                     options.bitDepth,
                     static_cast<std::uint8_t>(options.colour),
                     0,
                     0,
                     static_cast<std::uint8_t>(options.interlaced ? 1 : 0)};
    // Has libspng collect the file in memory, from where it is fetched at the end.
    if (!SpngOk(spng_set_option(png, SPNG_ENCODE_TO_BUFFER, 1), "buffer") ||
        !SpngOk(spng_set_ihdr(png, &header), "IHDR")) {
        return {};
    }
    if (!options.palette.empty()) {
        spng_plte palette{};
        // The entries array has room for 256 colours, so the palette must not be longer.
        palette.n_entries = static_cast<std::uint32_t>(options.palette.size());
        for (std::size_t i = 0; i < options.palette.size(); ++i) {
            const COLORREF colour = options.palette[i];
            palette.entries[i] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
        }
        if (!SpngOk(spng_set_plte(png, &palette), "PLTE")) {
            return {};
        }
    }
    if (!options.paletteAlpha.empty() || options.colourKey) {
        spng_trns transparency{};
        // May be fewer than the palette's entries; PNG treats those without an alpha value as
        // opaque.
        transparency.n_type3_entries = static_cast<std::uint32_t>(options.paletteAlpha.size());
        std::ranges::copy(options.paletteAlpha, transparency.type3_alpha);
        if (options.colourKey) {
            const std::array<WORD, 3>& key = *options.colourKey;
            // The first key value serves as grey or as red, since the colour type decides which
            // fields count.
            transparency.gray = key[0];
            transparency.red = key[0];
            transparency.green = key[1];
            transparency.blue = key[2];
        }
        if (!SpngOk(spng_set_trns(png, &transparency), "tRNS")) {
            return {};
        }
    }
    if (!SpngOk(spng_encode_image(png, samples.data(), samples.size(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE),
                "encode")) {
        return {};
    }
    std::size_t size = 0;
    int error = SPNG_OK;
    // Fetching the buffer passes its ownership to the caller, hence the free after the copy.
    auto* buffer = static_cast<BYTE*>(spng_get_png_buffer(png, &size, &error));
    if (!SpngOk(error, "buffer")) {
        return {};
    }
    std::vector<BYTE> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

// Drops the fourth byte of each COLORREF and passes three samples a pixel.
std::vector<BYTE> RgbPng(std::uint32_t width, std::uint32_t height,
                         const std::vector<COLORREF>& topRowFirst) {
    std::vector<BYTE> samples;
    samples.reserve(topRowFirst.size() * 3);
    for (const COLORREF colour : topRowFirst) {
        samples.insert(samples.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
    }
    return EncodePng(width, height, samples);
}

// The 12 extra bytes are length, type and CRC, four each. The type must have at least four
// characters.
std::vector<BYTE> PngChunk(std::string_view type, std::span<const BYTE> data) {
    std::vector<BYTE> chunk(12 + data.size());
    const std::span<BYTE> bytes(chunk);
    PutBig32(bytes, static_cast<std::uint32_t>(data.size()));
    std::copy_n(type.begin(), 4, chunk.begin() + 4);
    std::ranges::copy(data, chunk.begin() + 8);
    // The length counts the data alone, while the CRC covers type and data. With 13 data bytes it
    // is taken over bytes 4 to 20 and stored at 21.
    PutBig32(bytes.subspan(8 + data.size()), Crc32(bytes.subspan(4, 4 + data.size())));
    return chunk;
}

std::vector<BYTE> PngHeaderData(std::uint32_t width, std::uint32_t height, BYTE bitDepth,
                                PngColour colour, BYTE interlace) {
    std::vector<BYTE> data = {0, 0, 0,        0, 0, 0, 0, 0, bitDepth, static_cast<BYTE>(colour),
                              0, 0, interlace};
    // Width and height replace the first eight zeros of the 13 bytes.
    PutBig32(data, width);
    PutBig32(std::span<BYTE>(data).subspan(4), height);
    return data;
}

// Walks from chunk to chunk by their lengths, without checking any CRC. It stops at a chunk that
// claims more than is left, so each listed place lies wholly inside the file.
std::vector<PngChunkPlace> ListPngChunks(std::span<const BYTE> png) {
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kFraming = 12;  // length, type, CRC
    std::vector<PngChunkPlace> chunks;
    std::size_t at = kSignatureSize;
    while (at + kFraming <= png.size()) {
        const std::uint32_t length = Big32(png, at);
        // The loop condition keeps this subtraction from going below zero, and comparing this way
        // avoids a sum that could overflow.
        if (length > png.size() - at - kFraming) {
            break;
        }
        PngChunkPlace place{at, length, {}};
        std::copy_n(png.begin() + static_cast<std::ptrdiff_t>(at + 4), 4, place.type.begin());
        chunks.push_back(place);
        at += kFraming + length;
    }
    return chunks;
}

std::vector<BYTE> WithChunkAfterHeader(std::vector<BYTE> png, std::span<const BYTE> chunk) {
    // Signature, framing and IHDR data: 33 bytes. The file must start with these, and offsets
    // listed before the insertion no longer fit the later chunks.
    constexpr std::ptrdiff_t kAfterHeader = 8 + 12 + 13;
    png.insert(png.begin() + kAfterHeader, chunk.begin(), chunk.end());
    return png;
}

// The encoder gets a bare pointer, so the vector must hold width * height colours.
std::vector<BYTE> EncodeJpeg(std::uint32_t width, std::uint32_t height,
                             const std::vector<COLORREF>& topRowFirst, const JpegOptions& options) {
    // A COLORREF's bytes are R, G, B and a zero.
    return Compress(width, height, reinterpret_cast<const BYTE*>(topRowFirst.data()), TJPF_RGBX,
                    TurboSampling(options.sampling), options.quality,
                    options.progressive ? TJFLAG_PROGRESSIVE : 0);
}

// Takes four bytes a pixel; TurboJPEG stores CMYK input as YCCK.
std::vector<BYTE> EncodeYcckJpeg(std::uint32_t width, std::uint32_t height,
                                 std::span<const BYTE> cmyk) {
    return Compress(width, height, cmyk.data(), TJPF_CMYK, TJSAMP_444, 90, 0);
}

// Starts after the two-byte start marker and returns the offset of the segment's 0xFF byte, or
// nothing if the chain of segments ends first.
std::optional<std::size_t> FindJpegSegment(std::span<const BYTE> jpeg, BYTE marker) {
    constexpr BYTE kStartOfScan = 0xDA;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        if (jpeg[at + 1] == marker) {
            return at;
        }
        // Compressed data without lengths follows the scan header, so the walk cannot go on. The
        // marker is compared before this, so the scan header itself can still be found.
        if (jpeg[at + 1] == kStartOfScan) {
            break;
        }
        // The stored length includes its own two bytes but not the marker's: a length of 16 at
        // offset 2 leads to offset 20.
        at += 2 + (std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
    }
    return std::nullopt;
}

std::vector<BYTE> JpegSegment(BYTE marker, std::span<const BYTE> payload) {
    // The length counts itself and has 16 bits, so a payload can have at most 65533 bytes. A
    // payload of 32 gives 34, stored as 0 and 34.
    const std::size_t length = payload.size() + 2;
    std::vector<BYTE> segment(2 + length);
    segment[0] = 0xFF;
    segment[1] = marker;
    segment[2] = static_cast<BYTE>(length >> 8);
    segment[3] = static_cast<BYTE>(length);
    std::ranges::copy(payload, segment.begin() + 4);
    return segment;
}

std::vector<BYTE> WithSegmentAfterStart(std::vector<BYTE> jpeg, BYTE marker,
                                        std::span<const BYTE> payload) {
    const std::vector<BYTE> segment = JpegSegment(marker, payload);
    // Puts the segment directly after the start marker, ahead of those the encoder wrote.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

std::vector<BYTE> ExifPayload(WORD orientation, TiffOrder order) {
    const bool big = order == TiffOrder::kBig;
    std::vector<BYTE> payload = {'E', 'x', 'i', 'f', 0, 0};
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // As four bytes, 8 becomes 0, 0, 0, 8 in big order and 8, 0, 0, 0 in little.
            const int shift = 8 * (big ? bytes - 1 - i : i);
            payload.push_back(static_cast<BYTE>(value >> shift));
        }
    };
    // Both bytes are equal, so the mark reads the same in either order.
    put(big ? 0x4D4D : 0x4949, 2);  // "MM" or "II"
    put(42, 2);
    // Offsets count from the byte order mark, not from "Exif": 2 + 2 + 4 = 8.
    put(8, 4);  // IFD0 right after the header
    put(1, 2);  // one entry:
    put(0x0112, 2);
    put(3, 2);  // SHORT
    put(1, 4);
    // A SHORT fills the first two bytes of the four-byte value field in both orders. Writing it as
    // one four-byte number would misplace it in big order.
    put(orientation, 2);
    put(0, 2);  // the rest of the value field
    put(0, 4);  // no IFD1
    return payload;
}

// Run-length data may end the picture early, so the same two bytes go with any declared size.
std::vector<BYTE> BmpDeclaring(LONG width, LONG height) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = 8;
    layout.compression = BI_RLE8;
    layout.palette = {RGB(0, 0, 0)};
    layout.pixels = {0, 1};  // the end of the picture
    return BuildBmp(layout);
}

// The chunks are well formed with matching CRCs, but the image data stays four bytes long whatever
// size the header declares.
std::vector<BYTE> PngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::vector<BYTE> png(kPngSignature.begin(), kPngSignature.end());
    for (const std::vector<BYTE>& chunk :
         {PngChunk("IHDR", PngHeaderData(width, height, 8, PngColour::kRgba)),
          PngChunk("IDAT", std::vector<BYTE>{0x78, 0x9C, 0x03, 0x00}), PngChunk("IEND", {})}) {
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    return png;
}

std::vector<BYTE> JpegDeclaring(WORD width, WORD height) {
    std::vector<BYTE> jpeg = EncodeJpeg(5, 3, std::vector<COLORREF>(15, RGB(90, 60, 30)));
    // Marker, length and precision take five bytes, so height is at 5 and width at 7. Only these
    // change: the scan still holds the 5 by 3 picture.
    const std::size_t frame = FindJpegSegment(jpeg, 0xC0).value_or(0);
    jpeg[frame + 5] = static_cast<BYTE>(height >> 8);
    jpeg[frame + 6] = static_cast<BYTE>(height);
    jpeg[frame + 7] = static_cast<BYTE>(width >> 8);
    jpeg[frame + 8] = static_cast<BYTE>(width);
    return jpeg;
}

}  // namespace gdi::test
