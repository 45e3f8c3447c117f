// Loading 24-megapixel bitmap files from the page cache into new bitmaps.
//
// "Load/<format>" reports the time a pixel ("per_pixel") of 24-, 8- and 4-bit files and an
// RLE8 one. Two benchmarks run a pair in turn, so that both see the same machine state, and
// report their ratio as the counter "ratio":
// - "LoadVersusRead": the 24-bit load against reading the file's bytes into a new buffer (both
//   pay for touching fresh memory); the goal is at most 2.5.
// - "FourBitVersusEightBit": a 4-bit load against an 8-bit one; the goal is at most 1.2.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/timing.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kPixels = double{kWidth} * kHeight;

enum class Format { k24Bit, k8Bit, k4Bit, kRle8 };

void Put32(std::vector<char>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    }
}

// One stored row, `y` from the bottom: values that vary along the row and between rows,
// so that no decoder meets only one value.
std::vector<char> StoredRow(Format format, int y) {
    const auto shade = [y](int x) { return static_cast<char>(x * 7 + y * 13); };
    std::vector<char> row;
    switch (format) {
        case Format::k24Bit:
            for (int i = 0; i < kWidth * 3; ++i) {
                row.push_back(shade(i));
            }
            break;
        case Format::k8Bit:
            for (int x = 0; x < kWidth; ++x) {
                row.push_back(shade(x));
            }
            break;
        case Format::k4Bit:
            for (int x = 0; x < kWidth; x += 2) {
                row.push_back(shade(x));
            }
            break;
        case Format::kRle8:
            // Runs of 8 and literal runs of 8, then an end of line.
            for (int x = 0; x < kWidth; x += 16) {
                row.insert(row.end(), {8, shade(x), 0, 8});
                for (int i = 0; i < 8; ++i) {
                    row.push_back(shade(x + i));
                }
            }
            row.insert(row.end(), {0, 0});
            break;
    }
    return row;  // 6000 pixels fill whole words at every depth: no padding
}

// A picture file, written on first use and removed at exit.
class PictureFile {
public:
    explicit PictureFile(Format format)
        : path_(std::filesystem::temp_directory_path() /
                ("bmp_bench_" + std::to_string(::getpid()) + "_" +
                 std::to_string(static_cast<int>(format)) + ".bmp")) {
        const bool paletted = format != Format::k24Bit;
        const std::uint32_t paletteBytes = paletted ? 256 * 4 : 0;
        const std::uint32_t offset = 14 + 40 + paletteBytes;
        std::vector<char> headers(offset, 0);
        headers[0] = 'B';
        headers[1] = 'M';
        Put32(headers, 10, offset);
        Put32(headers, 14, 40);
        Put32(headers, 18, kWidth);
        Put32(headers, 22, kHeight);
        const std::uint32_t bitCount = format == Format::k24Bit  ? 24
                                       : format == Format::k4Bit ? 4
                                                                 : 8;
        Put32(headers, 26, 1 | bitCount << 16);  // planes, bit count
        Put32(headers, 30, format == Format::kRle8 ? 1 : 0);
        for (std::uint32_t i = 0; i < paletteBytes / 4; ++i) {
            Put32(headers, 54 + 4 * i, i * 0x010203);
        }
        std::ofstream out(path_, std::ios::binary);
        out.write(headers.data(), static_cast<std::streamsize>(headers.size()));
        for (int y = 0; y < kHeight; ++y) {
            const std::vector<char> row = StoredRow(format, y);
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
        if (format == Format::kRle8) {
            out.write("\0\1", 2);
        }
    }
    ~PictureFile() { std::filesystem::remove(path_); }

    const char* Path() const { return path_.c_str(); }

private:
    std::filesystem::path path_;
};

const char* PicturePath(Format format) {
    static const PictureFile files[] = {PictureFile(Format::k24Bit), PictureFile(Format::k8Bit),
                                        PictureFile(Format::k4Bit), PictureFile(Format::kRle8)};
    return files[static_cast<int>(format)].Path();
}

void ReadIntoNewBuffer(const char* path) {
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    const auto size = static_cast<std::size_t>(::lseek(descriptor, 0, SEEK_END));
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(descriptor, buffer.get() + done, size - done, static_cast<off_t>(done));
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    benchmark::DoNotOptimize(buffer.get());
    benchmark::ClobberMemory();
}

void LoadIntoNewBitmap(const char* path, benchmark::State& state) {
    HANDLE bitmap = LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
    if (bitmap == nullptr) {
        state.SkipWithError("LoadImageA refused the picture");
        return;
    }
    benchmark::DoNotOptimize(static_cast<HBITMAP>(bitmap)->pixels.get());
    DeleteObject(static_cast<HBITMAP>(bitmap));
}

void PlainRead(benchmark::State& state) {
    const char* path = PicturePath(Format::k24Bit);
    for (auto _ : state) {
        ReadIntoNewBuffer(path);
    }
}

void Load(benchmark::State& state, Format format) {
    const char* path = PicturePath(format);
    for (auto _ : state) {
        LoadIntoNewBitmap(path, state);
    }
    state.counters["per_pixel"] = benchmark::Counter(
        kPixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LoadVersusRead(benchmark::State& state) {
    const char* path = PicturePath(Format::k24Bit);
    bench::TimeInTurn(
        state, "first", [&] { ReadIntoNewBuffer(path); }, "second",
        [&] { LoadIntoNewBitmap(path, state); });
}

void FourBitVersusEightBit(benchmark::State& state) {
    const char* eightBit = PicturePath(Format::k8Bit);
    const char* fourBit = PicturePath(Format::k4Bit);
    bench::TimeInTurn(
        state, "first", [&] { LoadIntoNewBitmap(eightBit, state); }, "second",
        [&] { LoadIntoNewBitmap(fourBit, state); });
}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, 24bit, Format::k24Bit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, 8bit, Format::k8Bit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, rle8, Format::kRle8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, 4bit, Format::k4Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadVersusRead)->Unit(benchmark::kMillisecond);
BENCHMARK(FourBitVersusEightBit)->Unit(benchmark::kMillisecond);

}  // namespace
