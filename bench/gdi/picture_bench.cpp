// Decoding 24-megapixel PNG and JPEG files, made in memory at start from one photo-like
// picture, through DecodePicture into a new bitmap, against the library's own decode of the same
// bytes into new plain memory (libspng to RGBA8, TurboJPEG to RGBX): both pay for touching
// fresh memory. "PngVersusLibrary" and "JpegVersusLibrary" time the two in turn and report
// "ratio", ours over the library's; the goal is at most 1.15.
#include <benchmark/benchmark.h>
#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/timing.h"
#include "platform/gdi/picture/picture_reader.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr std::size_t kRgbxBytes = std::size_t{kWidth} * kHeight * 4;

// Smooth shading with a few soft edges and a little sensor-like noise: what a camera gives, so
// that neither codec meets only flat colour or only noise.
std::vector<BYTE> PhotoRgb() {
    std::vector<BYTE> rgb(std::size_t{kWidth} * kHeight * 3);
    std::uint32_t noise = 12345;
    BYTE* out = rgb.data();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525 + 1013904223;
            const int grain = static_cast<int>(noise >> 29) - 4;
            const double light = 0.5 + 0.4 * std::sin(x * 0.0021) * std::cos(y * 0.0017);
            const bool sky = y < kHeight / 3 + 300 * std::sin(x * 0.001);
            const int red = static_cast<int>(sky ? 90 + 60 * light : 40 + 150 * light);
            const int green = static_cast<int>(sky ? 140 + 50 * light : 90 + 110 * light);
            const int blue = static_cast<int>(sky ? 200 + 50 * light : 30 + 60 * light);
            for (const int channel : {red, green, blue}) {
                *out++ = static_cast<BYTE>(std::clamp(channel + grain, 0, 255));
            }
        }
    }
    return rgb;
}

std::vector<BYTE> EncodePng(const std::vector<BYTE>& rgb) {
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{kWidth, kHeight, 8, SPNG_COLOR_TYPE_TRUECOLOR, 0, 0, 0};
    spng_set_ihdr(context, &header);
    spng_encode_image(context, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    int error = 0;
    auto* buffer = static_cast<BYTE*>(spng_get_png_buffer(context, &size, &error));
    std::vector<BYTE> png(buffer, buffer + size);
    std::free(buffer);
    spng_ctx_free(context);
    return png;
}

std::vector<BYTE> EncodeJpeg(const std::vector<BYTE>& rgb) {
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &buffer, &size, TJSAMP_420, 90,
                0);
    std::vector<BYTE> jpeg(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(handle);
    return jpeg;
}

struct Files {
    std::vector<BYTE> png;
    std::vector<BYTE> jpeg;
};

const Files& PictureFiles() {
    static const Files files = [] {
        const std::vector<BYTE> rgb = PhotoRgb();
        return Files{EncodePng(rgb), EncodeJpeg(rgb)};
    }();
    return files;
}

void DecodeIntoNewBitmap(const std::vector<BYTE>& file, benchmark::State& state) {
    gdi::DecodeResult<std::unique_ptr<gdi::Bitmap>> bitmap = gdi::DecodePicture(file, {});
    if (!bitmap.HasValue()) {
        state.SkipWithError(bitmap.Error().message.c_str());
        return;
    }
    benchmark::DoNotOptimize(bitmap.Value()->pixels.get());
}

void LibraryPng(const std::vector<BYTE>& png) {
    auto rgba = std::make_unique_for_overwrite<BYTE[]>(kRgbxBytes);
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_buffer(context, png.data(), png.size());
    spng_decode_image(context, rgba.get(), kRgbxBytes, SPNG_FMT_RGBA8, 0);
    spng_ctx_free(context);
    benchmark::DoNotOptimize(rgba.get());
    benchmark::ClobberMemory();
}

void LibraryJpeg(const std::vector<BYTE>& jpeg) {
    auto rgbx = std::make_unique_for_overwrite<BYTE[]>(kRgbxBytes);
    tjhandle handle = tjInitDecompress();
    tjDecompress2(handle, jpeg.data(), jpeg.size(), rgbx.get(), kWidth, 0, kHeight, TJPF_RGBX, 0);
    tjDestroy(handle);
    benchmark::DoNotOptimize(rgbx.get());
    benchmark::ClobberMemory();
}

void PngVersusLibrary(benchmark::State& state) {
    const std::vector<BYTE>& png = PictureFiles().png;
    bench::TimeInTurn(
        state, "library", [&] { LibraryPng(png); }, "ours",
        [&] { DecodeIntoNewBitmap(png, state); });
    state.counters["file_mb"] = static_cast<double>(png.size()) / 1e6;
}

void JpegVersusLibrary(benchmark::State& state) {
    const std::vector<BYTE>& jpeg = PictureFiles().jpeg;
    bench::TimeInTurn(
        state, "library", [&] { LibraryJpeg(jpeg); }, "ours",
        [&] { DecodeIntoNewBitmap(jpeg, state); });
    state.counters["file_mb"] = static_cast<double>(jpeg.size()) / 1e6;
}

BENCHMARK(PngVersusLibrary)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(JpegVersusLibrary)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
