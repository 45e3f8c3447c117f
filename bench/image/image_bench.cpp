// The image core's passes on a 24-megapixel picture, each against a plain pass over memory
// timed in the same iterations, back to back, so that other work on the machine weighs on
// both alike. x_in_place is a pass's time over an in-place pass that reads and writes every
// 32-bit pixel of a buffer of the same size; x_first_touch is SavePixels's time over
// allocating and writing 40 bytes a pixel for the first time. Ratios compare the best
// iterations.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "bench/support/timing.h"
#include "image/effects.h"
#include "image/pixel_store.h"
#include "image/work_image.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;
constexpr std::size_t kStoreWordsPerPixel = 40 / sizeof(std::uint64_t);

void InPlacePass() {
    static const std::unique_ptr<COLORREF[]> pixels = std::make_unique<COLORREF[]>(kPixels);
    for (std::size_t i = 0; i < kPixels; ++i) {
        pixels[i] ^= 0x00808080;
    }
    benchmark::DoNotOptimize(pixels.get());
    benchmark::ClobberMemory();
}

// The system hands out fresh memory, as to the program's one save after a load: large blocks
// are mapped and unmapped each time instead of kept by the C library for reuse.
void AskForFreshMemory() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
}

void FirstTouchPass() {
    const std::size_t words = kPixels * kStoreWordsPerPixel;
    const std::unique_ptr<std::uint64_t[]> memory(new std::uint64_t[words]);
    for (std::size_t i = 0; i < words; ++i) {
        memory[i] = i;
    }
    benchmark::DoNotOptimize(memory.get());
    benchmark::ClobberMemory();
}

// A picture with every channel value in use, in a surface, as the dialog holds it.
class Picture {
public:
    Picture()
        : bitmap_(CreateBitmap(kWidth, kHeight, 1, 32, nullptr)),
          surface_(CreateCompatibleDC(nullptr)) {
        SelectObject(surface_, bitmap_);
        GetObjectA(bitmap_, sizeof info_, &info_);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto mix = static_cast<std::uint32_t>(x) * 2654435761u ^
                                 static_cast<std::uint32_t>(y) * 40503u;
                SetPixel(surface_, x, y, mix & 0x00FFFFFF);
            }
        }
    }
    ~Picture() {
        DeleteDC(surface_);
        DeleteObject(bitmap_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    WorkImage Image() const { return WorkImage(surface_, info_); }

private:
    HBITMAP bitmap_;
    HDC surface_;
    BITMAP info_{};
};

WorkImage SharedImage() {
    static const Picture picture;
    return picture.Image();
}

// Times `reference` and then `pass` in every iteration and reports the best of each;
// `prepare`, untimed, runs before each pass.
template <typename Reference, typename Pass, typename Prepare = void (*)()>
void Measure(
    benchmark::State& state, const char* ratioName, Reference&& reference, Pass&& pass,
    Prepare&& prepare = [] {}) {
    double bestReference = std::numeric_limits<double>::infinity();
    double bestPass = bestReference;
    for (auto _ : state) {
        bestReference = std::min(bestReference, bench::Seconds(reference));
        prepare();
        const double seconds = bench::Seconds(pass);
        state.SetIterationTime(seconds);
        bestPass = std::min(bestPass, seconds);
    }
    state.counters["ns_per_pixel"] = bestPass * 1e9 / kPixels;
    state.counters["reference_ns_per_pixel"] = bestReference * 1e9 / kPixels;
    state.counters[ratioName] = bestPass / bestReference;
}

void BM_Brightness(benchmark::State& state) {
    WorkImage image = SharedImage();
    int offset = 10;
    Measure(state, "x_in_place", InPlacePass, [&] {
        ApplyBrightness(image, offset, TRUE, TRUE, TRUE);
        offset = -offset;  // brighten and darken in turn, so the picture does not saturate
    });
    state.SetLabel("goal x_in_place <= 2");
}

// Each pass starts from the colour picture: a second pass over a grey one is another case.
void BM_GrayScale(benchmark::State& state) {
    WorkImage image = SharedImage();
    CObList colours(10);
    SavePixels(image, colours);
    Measure(
        state, "x_in_place", InPlacePass, [&] { ApplyGrayScale(image); },
        [&] { RestorePixels(image, colours); });
    RestorePixels(image, colours);
    ReleasePixels(colours);
    state.SetLabel("goal x_in_place <= 1.5");
}

// Every pixel of a grey picture is a tie the doubles decide.
void BM_GrayScaleOfGrey(benchmark::State& state) {
    WorkImage image = SharedImage();
    CObList colours(10);
    SavePixels(image, colours);
    ApplyGrayScale(image);
    Measure(state, "x_in_place", InPlacePass, [&] { ApplyGrayScale(image); });
    RestorePixels(image, colours);
    ReleasePixels(colours);
    state.SetLabel("the slowest case");
}

void BM_Gamma(benchmark::State& state) {
    WorkImage image = SharedImage();
    Measure(state, "x_in_place", InPlacePass, [&] { ApplyGamma(image, 2.0f, 0.5f, 1.5f); });
    state.SetLabel("goal x_in_place <= 2");
}

void BM_RestorePixels(benchmark::State& state) {
    WorkImage image = SharedImage();
    CObList store(10);
    SavePixels(image, store);
    Measure(state, "x_in_place", InPlacePass, [&] { RestorePixels(image, store); });
    ReleasePixels(store);
    state.SetLabel("goal x_in_place <= 4");
}

// What any walk over a 40-byte-a-pixel store pays at least: reading it once, in order.
void BM_ReadFortyBytesAPixel(benchmark::State& state) {
    const std::size_t words = kPixels * kStoreWordsPerPixel;
    const auto memory = std::make_unique<std::uint64_t[]>(words);
    Measure(state, "x_in_place", InPlacePass, [&] {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < words; ++i) {
            sum += memory[i];
        }
        benchmark::DoNotOptimize(sum);
    });
    state.SetLabel("floor for RestorePixels");
}

std::size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_SavePixels(benchmark::State& state) {
    const WorkImage image = SharedImage();
    AskForFreshMemory();
    std::size_t storeBytes = 0;
    Measure(state, "x_first_touch", FirstTouchPass, [&] {
        CObList store(10);
        const std::size_t before = HeapBytesInUse();
        SavePixels(image, store);
        storeBytes = HeapBytesInUse() - before;
        ReleasePixels(store);
    });
    state.counters["store_bytes_per_pixel"] = static_cast<double>(storeBytes) / kPixels;
    state.SetLabel("goal x_first_touch <= 2, store_bytes_per_pixel <= 40");
}

}  // namespace

BENCHMARK(BM_Brightness)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrayScale)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrayScaleOfGrey)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gamma)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestorePixels)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFortyBytesAPixel)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePixels)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
