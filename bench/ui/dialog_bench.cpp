// What the dialog adds to the image core's work. "Aç" is timed as a user pays for it: each
// measurement in a process of its own (bench/support/fresh_process.h), so that the picture,
// its saved copy and the window system's memory all come fresh from the kernel. A child clicks
// "Aç" once and reports click-to-picture (the end of the dialog's first paint after the click)
// and click-to-store-whole (the click handler returned); another child loads the same file
// with LoadPictureFileA alone, the floor. Both at 6 and 24 megapixels; x_load is the best
// click-to-picture over the best load.
//
// Each effect button is timed from the click to the end of the repaint it causes, against the
// core's own time for the same work (restore and pass, as "Yenile" asks), back to back in the
// same iterations, on the 24-megapixel picture; x_core is the dialog's time over the core's,
// of the best iterations. Repaint is a repaint of the whole window with the picture loaded.
//
// Runs headless inside the window system, driven through real clicks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/fresh_process.h"
#include "bench/support/timing.h"
#include "image/effects.h"
#include "image/pixel_store.h"
#include "platform/afx/afx.h"
#include "res/resource.h"
#include "tests/ui/bmp_file.h"
#include "tests/user_driver/user_driver.h"
#include "ui/image_dlg.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kPictureFile[] = "4.bmp";
// The argument that makes the program a child making one measurement of "Aç".
constexpr char kChildFlag[] = "--measure=";
constexpr char kLoadAlone[] = "load";
constexpr char kOpen[] = "open";

// The effects' pictures, and each size "Aç" is timed at, in a folder of its own.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

std::filesystem::path& PicturesFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path SizeFolder(int width, int height) {
    return PicturesFolder() / (std::to_string(width) + "x" + std::to_string(height));
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The best of each side's iterations, reported as counters.
class Comparison {
public:
    void Add(double dialog, double core) {
        bestDialog_ = std::min(bestDialog_, dialog);
        bestCore_ = std::min(bestCore_, core);
    }
    void Report(benchmark::State& state) const {
        state.counters["core_ms"] = bestCore_ * 1e3;
        state.counters["dialog_ms"] = bestDialog_ * 1e3;
        state.counters["x_core"] = bestDialog_ / bestCore_;
    }

private:
    double bestDialog_ = std::numeric_limits<double>::infinity();
    double bestCore_ = std::numeric_limits<double>::infinity();
};

// The picture as the core alone holds it after a load: surface, bitmap, saved copy.
class CorePicture {
public:
    CorePicture() : surface_(CreateCompatibleDC(nullptr)) {
        bitmap_ = static_cast<HBITMAP>(LoadImageA(nullptr, kPictureFile, IMAGE_BITMAP, 0, 0,
                                                  LR_LOADFROMFILE | LR_DEFAULTSIZE));
        GetObjectA(bitmap_, sizeof info_, &info_);
        SelectObject(surface_, bitmap_);
        SavePixels(Image(), store_);
    }
    ~CorePicture() {
        ReleasePixels(store_);
        DeleteDC(surface_);
        DeleteObject(bitmap_);
    }
    CorePicture(const CorePicture&) = delete;
    CorePicture& operator=(const CorePicture&) = delete;

    WorkImage Image() const { return WorkImage(surface_, info_); }
    void Restore() {
        WorkImage image = Image();
        RestorePixels(image, store_);
    }

private:
    HDC surface_;
    HBITMAP bitmap_ = nullptr;
    BITMAP info_{};
    CObList store_{10};
};

// The main dialog, noting when each of its paints ends once watched.
class WatchedDialog final : public CImageDlg {
public:
    void Watch() {
        paintEnds_.clear();
        watching_ = true;
    }
    const std::vector<Clock::time_point>& PaintEnds() const { return paintEnds_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const LRESULT result = CImageDlg::WindowProc(message, wParam, lParam);
        if (message == WM_PAINT && watching_) {
            paintEnds_.push_back(Clock::now());
        }
        return result;
    }

private:
    bool watching_ = false;
    std::vector<Clock::time_point> paintEnds_;
};

// Runs a main dialog modally and `inside` in its loop, then ends it.
void WithDialog(const std::function<void(HWND, WatchedDialog&)>& inside) {
    WatchedDialog dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    user::test::OnNextModalWindow([&inside, &dlg] {
        const HWND dialog = user::test::ActiveDialog();
        inside(dialog, dlg);
        EndDialog(dialog, IDCANCEL);
    });
    dlg.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
}

// A click on the control and the repaint it asks for.
double ClickAndRepaint(HWND dialog, int id) {
    return bench::Seconds([&] {
        user::test::Click(GetDlgItem(dialog, id));
        UpdateWindow(dialog);
    });
}

// ---- The children ------------------------------------------------------------------------

int MeasureLoadAlone() {
    const Clock::time_point start = Clock::now();
    const HBITMAP picture = LoadPictureFileA(kPictureFile, nullptr, nullptr);
    const Clock::time_point end = Clock::now();
    if (picture == nullptr) {
        return 1;
    }
    DeleteObject(picture);
    bench::WriteFigures({{"load_ms", Milliseconds(end - start)}});
    return 0;
}

// "Aç" once, with nothing pending before the click. A dialog that leaves its paint to the
// next loop iteration is asked for it as soon as the click returns, so that either order of
// painting and copying is timed alike. paints_in_click counts the paints before the click
// returned.
int MeasureOpen() {
    InitCommonControls();
    bench::Figures figures;
    WithDialog([&figures](HWND dialog, WatchedDialog& watched) {
        user::test::ProcessEvents();
        UpdateWindow(dialog);
        watched.Watch();
        const Clock::time_point start = Clock::now();
        user::test::Click(GetDlgItem(dialog, IDOK));
        const Clock::time_point whole = Clock::now();
        UpdateWindow(dialog);
        if (watched.PaintEnds().empty() || !IsWindowEnabled(GetDlgItem(dialog, IDC_GRAY))) {
            return;
        }
        figures["picture_ms"] = Milliseconds(watched.PaintEnds().front() - start);
        figures["whole_ms"] = Milliseconds(whole - start);
        figures["paints_in_click"] = static_cast<double>(
            std::count_if(watched.PaintEnds().begin(), watched.PaintEnds().end(),
                          [whole](Clock::time_point end) { return end <= whole; }));
    });
    if (figures.empty()) {
        return 1;
    }
    bench::WriteFigures(figures);
    return 0;
}

// ---- The benchmarks ----------------------------------------------------------------------

// state.range(0) x state.range(1) pixels; each iteration a child for the load alone and then
// one for "Aç", so that both meet the same state of the machine.
void BM_OpenFresh(benchmark::State& state) {
    const std::filesystem::path folder =
        SizeFolder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double load = std::numeric_limits<double>::infinity();
    double picture = load;
    double whole = load;
    double paints = 0;
    for (auto _ : state) {
        const bench::Figures alone =
            bench::RunFreshProcess({std::string(kChildFlag) + kLoadAlone}, folder);
        const bench::Figures open =
            bench::RunFreshProcess({std::string(kChildFlag) + kOpen}, folder);
        if (alone.empty() || open.empty()) {
            state.SkipWithError("a child measurement failed");
            return;
        }
        load = std::min(load, alone.at("load_ms"));
        picture = std::min(picture, open.at("picture_ms"));
        whole = std::min(whole, open.at("whole_ms"));
        paints = std::max(paints, open.at("paints_in_click"));
        state.SetIterationTime(open.at("picture_ms") / 1e3);
    }
    state.counters["load_ms"] = load;
    state.counters["picture_ms"] = picture;
    state.counters["whole_ms"] = whole;
    state.counters["x_load"] = picture / load;
    state.counters["whole_x_load"] = whole / load;
    state.counters["paints_in_click"] = paints;
    state.SetLabel("goal x_load <= 1.2 at 24 MP");
}
BENCHMARK(BM_OpenFresh)
    ->Args({3000, 2000})
    ->Args({kWidth, kHeight})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// With "Yenile" ticked, as at start, each effect restores the loaded picture, then passes.
// An effect comes first, so that "Geri Al" is enabled too.
void CompareButton(benchmark::State& state, int id, const std::function<void(WorkImage&)>& pass) {
    CorePicture reference;
    Comparison comparison;
    WithDialog([&](HWND dialog, WatchedDialog&) {
        ClickAndRepaint(dialog, IDOK);
        ClickAndRepaint(dialog, IDC_GRAY);
        for (auto _ : state) {
            const double core = bench::Seconds([&] {
                reference.Restore();
                WorkImage image = reference.Image();
                pass(image);
            });
            const double shown = ClickAndRepaint(dialog, id);
            state.SetIterationTime(shown);
            comparison.Add(shown, core);
        }
    });
    comparison.Report(state);
}

void BM_GreyScale(benchmark::State& state) {
    CompareButton(state, IDC_GRAY, ApplyGrayScale);
}
void BM_Gamma(benchmark::State& state) {
    CompareButton(state, IDC_GAMMA, [](WorkImage& image) { ApplyGamma(image, 1.0f, 1.0f, 1.0f); });
}
void BM_Brightness(benchmark::State& state) {
    CompareButton(state, IDC_BRIGHTNESS,
                  [](WorkImage& image) { ApplyBrightness(image, 0, TRUE, TRUE, TRUE); });
}
// "Geri Al": the restore alone.
void BM_Undo(benchmark::State& state) {
    CompareButton(state, IDC_UNDO, [](WorkImage&) {});
}
BENCHMARK(BM_GreyScale)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gamma)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brightness)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// state.range(0): 1 with the picture loaded, 0 without (the controls' own share).
void BM_RepaintWholeWindow(benchmark::State& state) {
    WithDialog([&state](HWND dialog, WatchedDialog&) {
        if (state.range(0) != 0) {
            ClickAndRepaint(dialog, IDOK);
        }
        for (auto _ : state) {
            state.SetIterationTime(bench::Seconds([dialog] {
                InvalidateRect(dialog, nullptr, FALSE);
                UpdateWindow(dialog);
            }));
        }
    });
}
BENCHMARK(BM_RepaintWholeWindow)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A picture of every size in a folder of its own, under a folder for the run.
void PutPictures() {
    PicturesFolder() =
        std::filesystem::temp_directory_path() / ("ui_bench_" + std::to_string(getpid()));
    for (const auto& [width, height] : {std::pair{3000, 2000}, std::pair{kWidth, kHeight}}) {
        std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * height);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<COLORREF>(i * 2654435761u) & 0x00FFFFFF;
        }
        const std::filesystem::path folder = SizeFolder(width, height);
        std::filesystem::create_directories(folder);
        ui_test::WriteFile(folder / kPictureFile, ui_test::PictureFile(width, height, pixels));
    }
}

// The measurement a child was started for; null when this is no child.
const char* ChildMeasurement(int argc, char** argv) {
    const std::size_t flagLength = std::strlen(kChildFlag);
    if (argc == 2 && std::strncmp(argv[1], kChildFlag, flagLength) == 0) {
        return argv[1] + flagLength;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    user::test::UseHeadlessDefaults();
    if (const char* measurement = ChildMeasurement(argc, argv)) {
        if (std::strcmp(measurement, kLoadAlone) == 0) {
            return MeasureLoadAlone();
        }
        if (std::strcmp(measurement, kOpen) == 0) {
            return user::RunApplication(argc, argv, MeasureOpen);
        }
        std::fprintf(stderr, "unknown measurement %s\n", measurement);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    PutPictures();
    std::filesystem::current_path(SizeFolder(kWidth, kHeight));
    const int status = user::RunApplication(argc, argv, [] {
        InitCommonControls();
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    std::filesystem::current_path(PicturesFolder().parent_path());
    std::filesystem::remove_all(PicturesFolder());
    return status;
}
