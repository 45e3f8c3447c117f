// What the dialog adds to the image core's work, on a 6000 x 4000 "4.bmp": for "Aç" and each
// effect button, the time from the click to the end of the repaint it causes, against the
// core's own time for the same work (load and save; restore and pass, as "Yenile" asks),
// timed back to back in the same iterations. x_core is the dialog's time over the core's, of
// the best iterations. Repaint is a repaint of the whole window with the picture loaded.
//
// Runs headless inside the window system, driven through real clicks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "bench/support/timing.h"
#include "image/effects.h"
#include "image/pixel_store.h"
#include "platform/afx/afx.h"
#include "platform/user/test_input.h"
#include "res/resource.h"
#include "tests/ui/bmp_file.h"
#include "ui/image_dlg.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr char kPictureFile[] = "4.bmp";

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

// Runs a main dialog modally and `inside` in its loop, then ends it.
void WithDialog(const std::function<void(HWND)>& inside) {
    CImageDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    user::test::OnNextModalWindow([&inside] {
        const HWND dialog = user::test::ActiveDialog();
        inside(dialog);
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

void BM_Open(benchmark::State& state) {
    Comparison comparison;
    for (auto _ : state) {
        std::optional<CorePicture> picture;
        const double core = bench::Seconds([&picture] { picture.emplace(); });
        picture.reset();  // as the dialog's picture goes after its timing
        double dialog = 0;
        WithDialog([&dialog](HWND window) { dialog = ClickAndRepaint(window, IDOK); });
        state.SetIterationTime(dialog);
        comparison.Add(dialog, core);
    }
    comparison.Report(state);
}
BENCHMARK(BM_Open)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// With "Yenile" ticked, as at start, each effect restores the loaded picture, then passes.
// An effect comes first, so that "Geri Al" is enabled too.
void CompareButton(benchmark::State& state, int id, const std::function<void(WorkImage&)>& pass) {
    CorePicture reference;
    Comparison comparison;
    WithDialog([&](HWND dialog) {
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
    WithDialog([&state](HWND dialog) {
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

// The picture in a folder of its own, made the working directory, for the run.
std::filesystem::path PutPicture() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ui_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<COLORREF> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<COLORREF>(i * 2654435761u) & 0x00FFFFFF;
    }
    ui_test::WriteFile(folder / kPictureFile, ui_test::PictureFile(kWidth, kHeight, pixels));
    std::filesystem::current_path(folder);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    user::test::UseHeadlessDefaults();
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder = PutPicture();
    const int status = user::RunApplication(argc, argv, [] {
        InitCommonControls();
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
    return status;
}
