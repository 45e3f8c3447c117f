// Loading a 24-megapixel 24-bit bitmap file from the page cache into a new bitmap, against
// reading the same file's bytes into a newly allocated buffer. Both pay for touching fresh
// memory; the goal is a load at most 2.5 times the plain read. "LoadVersusRead" runs both in
// turn, so they see the same machine state, and reports their ratio as the counter "ratio".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// The picture file, written once and removed at exit.
class PictureFile {
public:
    PictureFile()
        : path_(std::filesystem::temp_directory_path() /
                ("bmp_bench_" + std::to_string(::getpid()) + ".bmp")) {
        const std::uint32_t stride = kWidth * 3;  // a multiple of 4: no padding
        const std::uint32_t offset = 14 + 40;
        const std::uint32_t size = offset + stride * kHeight;
        std::vector<char> header(offset, 0);
        auto put32 = [&](std::size_t at, std::uint32_t value) {
            for (int i = 0; i < 4; ++i) {
                header[at + i] = static_cast<char>(value >> (8 * i));
            }
        };
        header[0] = 'B';
        header[1] = 'M';
        put32(2, size);
        put32(10, offset);
        put32(14, 40);
        put32(18, kWidth);
        put32(22, kHeight);
        put32(26, 1 | 24 << 16);  // planes, bit count
        std::ofstream out(path_, std::ios::binary);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        std::vector<char> row(stride);
        for (int y = 0; y < kHeight; ++y) {
            for (std::uint32_t i = 0; i < stride; ++i) {
                row[i] = static_cast<char>(i * 7 + static_cast<std::uint32_t>(y) * 13);
            }
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
    }
    ~PictureFile() { std::filesystem::remove(path_); }

    const char* Path() const { return path_.c_str(); }

private:
    std::filesystem::path path_;
};

const PictureFile& Picture() {
    static const PictureFile picture;
    return picture;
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
    const char* path = Picture().Path();
    for (auto _ : state) {
        ReadIntoNewBuffer(path);
    }
}

void LoadImage(benchmark::State& state) {
    const char* path = Picture().Path();
    for (auto _ : state) {
        LoadIntoNewBitmap(path, state);
    }
}

void LoadVersusRead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const char* path = Picture().Path();
    Clock::duration reading{};
    Clock::duration loading{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ReadIntoNewBuffer(path);
        const Clock::time_point read = Clock::now();
        LoadIntoNewBitmap(path, state);
        loading += Clock::now() - read;
        reading += read - start;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["read_ms"] =
        std::chrono::duration<double, std::milli>(reading).count() / iterations;
    state.counters["load_ms"] =
        std::chrono::duration<double, std::milli>(loading).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(loading).count() /
                              std::chrono::duration<double>(reading).count();
}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadImage)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadVersusRead)->Unit(benchmark::kMillisecond);

}  // namespace
