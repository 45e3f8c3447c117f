// The image core's passes on a 24-megapixel picture, each against a plain pass over memory
// timed in the same iterations, back to back, so that other work on the machine weighs on
// both alike. x_in_place is a pass's time over an in-place pass that reads and writes every
// 32-bit pixel of a buffer of the same size; x_first_touch is SavePixels's time into fresh
// memory over first-touching the store's bytes in a fresh huge-page mapping. Ratios compare
// the best iterations.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>

#include "bench/support/timing.h"
#include "image/effects.h"
#include "image/pixel_store.h"
#include "image/work_image.h"
#include "platform/afx_core/page_source.h"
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

// The least the kernel can take to hand out the store's bytes: a fresh huge-page mapping of
// that size, one byte written per 4 KiB page, the best of three mappings.
double HugePageFirstTouchSeconds() {
    const afx::PageSource kernel = afx::SystemPageSource();
    constexpr std::size_t kBytes =
        (StoreBytes(kPixels) / afx::kHugePageBytes + 1) * afx::kHugePageBytes;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 3; ++i) {
        auto* memory = static_cast<volatile unsigned char*>(kernel.map(kBytes));
        if (memory == nullptr) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        best = std::min(best, bench::Seconds([memory] {
                            for (std::size_t offset = 0; offset < kBytes; offset += 4096) {
                                memory[offset] = 1;
                            }
                        }));
        kernel.unmap(const_cast<unsigned char*>(memory), kBytes);
    }
    return best;
}

// A DIB section of top-down rows, as the loaders make pictures.
HBITMAP TopDownSection() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

// A picture with every channel value in use, in a surface, as the dialog holds it.
class Picture {
public:
    Picture() : bitmap_(TopDownSection()), surface_(CreateCompatibleDC(nullptr)) {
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
    HDC Surface() const { return surface_; }

private:
    HBITMAP bitmap_;
    HDC surface_;
    BITMAP info_{};
};

const Picture& SharedPicture() {
    static const Picture picture;
    return picture;
}

WorkImage SharedImage() {
    return SharedPicture().Image();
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

// The preview redrawn: the whole picture fitted into a 1000 x 750 area, keeping its proportions
// as the preview does (the short side rounded to nearest: 1000 x 667), by its area mean,
// against the grey pass over the colour picture.
void BM_FittedPreview(benchmark::State& state) {
    WorkImage image = SharedImage();
    CObList colours(10);
    SavePixels(image, colours);
    constexpr int kAreaWidth = 1000;
    constexpr int kAreaHeight = 750;
    constexpr int kFittedHeight = (2 * kHeight * kAreaWidth + kWidth) / (2 * kWidth);
    const HBITMAP area = CreateBitmap(kAreaWidth, kAreaHeight, 1, 32, nullptr);
    const HDC preview = CreateCompatibleDC(nullptr);
    SelectObject(preview, area);
    SetStretchBltMode(preview, HALFTONE);
    const HDC picture = SharedPicture().Surface();
    Measure(
        state, "x_grey", [&] { ApplyGrayScale(image); },
        [&] {
            StretchBlt(preview, 0, (kAreaHeight - kFittedHeight) / 2, kAreaWidth, kFittedHeight,
                       picture, 0, 0, kWidth, kHeight, SRCCOPY);
            benchmark::ClobberMemory();
        },
        [&] { RestorePixels(image, colours); });
    state.counters["stretch_ms"] = state.counters["ns_per_pixel"] * kPixels / 1e6;
    state.counters["grey_ms"] = state.counters["reference_ns_per_pixel"] * kPixels / 1e6;
    RestorePixels(image, colours);
    ReleasePixels(colours);
    DeleteDC(preview);
    DeleteObject(area);
    state.SetLabel("goal x_grey <= 2");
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

// What the process holds in memory, its heap and its mappings alike.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    statm >> total >> resident;
    return resident * 4096;
}

void BM_SavePixels(benchmark::State& state) {
    const WorkImage image = SharedImage();
    AskForFreshMemory();
    const double floorSeconds = HugePageFirstTouchSeconds();
    double best = std::numeric_limits<double>::infinity();
    std::size_t storeBytes = 0;
    for (auto _ : state) {
        CObList store(10);
        const std::size_t before = ResidentBytes();
        const double seconds = bench::Seconds([&] { SavePixels(image, store); });
        storeBytes = ResidentBytes() - before;
        // Every chunk goes back to the system, so the next iteration faults its memory in anew.
        ReleasePixels(store);
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
    }
    state.counters["floor_ms"] = floorSeconds * 1e3;
    state.counters["store_ms"] = best * 1e3;
    state.counters["x_first_touch"] = best / floorSeconds;
    state.counters["store_bytes_per_pixel"] = static_cast<double>(storeBytes) / kPixels;
    state.SetLabel("goal x_first_touch <= 2, store_bytes_per_pixel <= 40");
}

}  // namespace

BENCHMARK(BM_Brightness)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrayScale)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrayScaleOfGrey)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gamma)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestorePixels)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FittedPreview)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFortyBytesAPixel)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePixels)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
