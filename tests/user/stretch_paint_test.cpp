// StretchBlt onto a window while it paints: what reaches the screen, read back, is what the same
// stretch makes in memory, where the window shows it.
#include <algorithm>
#include <random>

#include "tests/gdi/canvas.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::GrabClient;
using user::test::State;
using user_test::DialogTest;

using gdi::test::Canvas;

// A canvas of random colours.
Canvas RandomCanvas(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    return Canvas(width, height, [&random](int, int) { return random() & 0x00FFFFFF; });
}

struct Placement {
    int x, y, width, height;
};

bool Inside(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

class StretchPaintTest : public DialogTest {
protected:
    // Each WM_PAINT stretches the whole picture onto `to` in `mode`.
    void StretchOnPaint(const Canvas& picture, int width, int height, const Placement& to,
                        int mode) {
        Answer([&picture, width, height, to, mode](HWND dialog, UINT message, WPARAM,
                                                   LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT) {
                return std::nullopt;
            }
            PAINTSTRUCT paint{};
            const HDC surface = BeginPaint(dialog, &paint);
            SetStretchBltMode(surface, mode);
            StretchBlt(surface, to.x, to.y, to.width, to.height, picture.dc(), 0, 0, width, height,
                       SRCCOPY);
            EndPaint(dialog, &paint);
            return 0;
        });
    }
};

// A 900 x 700 picture reduced into a rectangle that runs past the client area's right edge,
// in each mode: every pixel of it the window shows, outside its one button, is the memory's.
TEST_F(StretchPaintTest, ShowsWhatTheSameStretchMakesInMemory) {
    const Canvas picture = RandomCanvas(900, 700, 1);
    const Placement to{70, 25, 400, 130};
    for (const int mode : {HALFTONE, COLORONCOLOR}) {
        StretchOnPaint(picture, 900, 700, to, mode);
        Run(IDD_PLACED, [&](HWND dialog) {
            const user::test::Grab shown = GrabClient(dialog);
            ASSERT_LT(shown.width, to.x + to.width) << "the stretch must run past the edge";
            const Canvas memory = RandomCanvas(shown.width, shown.height, 2);
            SetStretchBltMode(memory.dc(), mode);
            ASSERT_TRUE(StretchBlt(memory.dc(), to.x, to.y, to.width, to.height, picture.dc(), 0, 0,
                                   900, 700, SRCCOPY));
            const RECT button = State(GetDlgItem(dialog, IDOK)).geometry;
            int compared = 0;
            for (int y = to.y; y < std::min(shown.height, to.y + to.height); ++y) {
                for (int x = to.x; x < shown.width; ++x) {
                    if (Inside(button, x, y)) {
                        continue;
                    }
                    ASSERT_EQ(shown.At(x, y), GetPixel(memory.dc(), x, y))
                        << x << "," << y << " in mode " << mode;
                    ++compared;
                }
            }
            EXPECT_GT(compared, 0);
        });
    }
}

}  // namespace
