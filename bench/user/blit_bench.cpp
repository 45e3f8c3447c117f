// Repainting a window through BitBlt in WM_PAINT, headless: a 6000 x 4000 memory surface against
// one of the window's own size (544 x 453, the main dialog's client area), into that window.
// Only the part of the bitmap inside the window is drawn and nothing is converted, so the goal
// is a "ratio" (large over small) of at most 1.5.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/timing.h"
#include "platform/user/resources.h"
#include "platform/user/user.h"
#include "tests/user_driver/user_driver.h"

namespace {

struct Picture {
    Picture(int width, int height)
        : surface(CreateCompatibleDC(nullptr)),
          bitmap(CreateBitmap(width, height, 1, 32, nullptr)) {
        SelectObject(surface, bitmap);
    }
    ~Picture() {
        DeleteDC(surface);
        DeleteObject(bitmap);
    }
    HDC surface;
    HBITMAP bitmap;
};

HDC shown = nullptr;

LRESULT PaintProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT || shown == nullptr) {
        return DefDlgProcA(window, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    const HDC surface = BeginPaint(window, &paint);
    BITMAP size{};
    GetObjectA(shown->selected, sizeof size, &size);
    BitBlt(surface, 0, 0, size.bmWidth, size.bmHeight, shown, 0, 0, SRCCOPY);
    EndPaint(window, &paint);
    return 0;
}

// A whole repaint of the window, without erasing, drawing `picture`.
void Repaint(HWND dialog, const Picture& picture) {
    shown = picture.surface;
    InvalidateRect(dialog, nullptr, FALSE);
    UpdateWindow(dialog);
}

// Runs `measure` inside the open dialog.
void InDialog(const std::function<void(HWND)>& measure) {
    user::test::OnNextModalWindow([&measure] {
        const HWND dialog = user::test::ActiveDialog();
        measure(dialog);
        EndDialog(dialog, 0);
    });
    DialogBoxIndirectParamA(GetModuleInstance(), user::FindDialog(1), nullptr, PaintProcedure, 0);
    shown = nullptr;
}

void Blit(benchmark::State& state, int width, int height) {
    const Picture picture(width, height);
    InDialog([&](HWND dialog) {
        for (auto _ : state) {
            Repaint(dialog, picture);
        }
    });
}

void LargeVersusSmall(benchmark::State& state) {
    const Picture large(6000, 4000);
    const Picture small(544, 453);
    InDialog([&](HWND dialog) {
        bench::TimeInTurn(
            state, "small", [&] { Repaint(dialog, small); }, "large",
            [&] { Repaint(dialog, large); });
    });
}

BENCHMARK_CAPTURE(Blit, window_sized_544x453, 544, 453)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Blit, large_6000x4000, 6000, 4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargeVersusSmall)->Unit(benchmark::kMicrosecond);

int argumentCount = 0;
char** arguments = nullptr;

}  // namespace

int main(int argc, char** argv) {
    user::test::UseHeadlessDefaults();
    argumentCount = argc;
    arguments = argv;
    return user::RunApplication(argc, argv, [] {
        benchmark::Initialize(&argumentCount, arguments);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
