// Saving a 24-megapixel picture through SavePictureFileA, to a folder in the system's temporary
// folder, each save flushed to disk as SavePictureFileA always does.
//
// - "SaveBmpVersusWrite": the BMP save against writing the same file's bytes, already in
//   memory, with one write() and an fsync to a file in the same folder, timed in turn; the
//   goal for "ratio" is at most 1.3.
// - "PlainWrite/fsync" and "PlainWrite/no_fsync": that write alone, with and without the
//   flush, so that the flush's share shows.
// - "Save/<format>": each format's save, for information.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/timing.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A folder of the benchmark's own, with the picture and its BMP file's bytes, made on first
// use and removed at exit.
class SaveFolder {
public:
    SaveFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("save_bench_" + std::to_string(::getpid()))),
          picture_(CreateBitmap(kWidth, kHeight, 1, 32, nullptr)) {
        std::filesystem::create_directories(path_);
        // Values that vary along rows and between them, so that PNG and JPEG meet detail.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                picture_->Row(y)[x] = RGB(static_cast<BYTE>(x * 7 + y), static_cast<BYTE>(y * 3),
                                          static_cast<BYTE>(x ^ y));
            }
        }
        // Without the file the plain writes have nothing to write, and say so.
        if (SavePictureFileA(picture_, Path("bytes.bmp").c_str())) {
            std::ifstream in(Path("bytes.bmp"), std::ios::binary);
            bmpBytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    ~SaveFolder() {
        DeleteObject(picture_);
        std::filesystem::remove_all(path_);
    }

    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    HBITMAP Picture() const { return picture_; }
    const std::vector<char>& BmpBytes() const { return bmpBytes_; }

private:
    std::filesystem::path path_;
    HBITMAP picture_;
    std::vector<char> bmpBytes_;
};

const SaveFolder& Folder() {
    static const SaveFolder folder;
    return folder;
}

enum class Flush { kYes, kNo };

void PlainWriteOnce(const std::string& path, const std::vector<char>& bytes, Flush flush,
                    benchmark::State& state) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written =
        ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool flushed = flush == Flush::kNo || ::fsync(descriptor) == 0;
    if (::close(descriptor) != 0 || !written || !flushed) {
        state.SkipWithError("the plain write failed");
    }
}

void SaveOnce(const std::string& path, benchmark::State& state) {
    if (!SavePictureFileA(Folder().Picture(), path.c_str())) {
        state.SkipWithError(("SavePictureFileA failed: " + std::to_string(GetLastError())).c_str());
    }
}

void PlainWrite(benchmark::State& state, Flush flush) {
    const std::string path = Folder().Path("plain.bmp");
    if (Folder().BmpBytes().empty()) {
        state.SkipWithError("the BMP file to write could not be made");
        return;
    }
    for (auto _ : state) {
        PlainWriteOnce(path, Folder().BmpBytes(), flush, state);
    }
}

void Save(benchmark::State& state, const char* name) {
    const std::string path = Folder().Path(name);
    for (auto _ : state) {
        SaveOnce(path, state);
    }
}

void SaveBmpVersusWrite(benchmark::State& state) {
    const std::string plain = Folder().Path("plain.bmp");
    const std::string saved = Folder().Path("saved.bmp");
    bench::TimeInTurn(
        state, "write", [&] { PlainWriteOnce(plain, Folder().BmpBytes(), Flush::kYes, state); },
        "save", [&] { SaveOnce(saved, state); });
}

BENCHMARK(SaveBmpVersusWrite)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(PlainWrite, fsync, Flush::kYes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, no_fsync, Flush::kNo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, bmp, "saved.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, png, "saved.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, jpeg, "saved.jpg")->Unit(benchmark::kMillisecond);

}  // namespace
