// Painting: WM_PAINT after InvalidateRect, erasing or keeping what is on screen, and the exact
// pixels BitBlt and DrawIcon put there, read back from the screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>

#include "platform/gdi/dib/dib_decoder.h"
#include "platform/user/resources.h"
#include "tests/support/named_row.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::GrabClient;
using user::test::State;
using user_test::DialogTest;

// A test paints a known picture from the dialog's WM_PAINT handler, reads the screen back with
// GrabClient and counts the pixels that are not as expected, so a failure gives one number instead
// of thousands of lines. Pattern tells the colour of a picture coordinate, Picture holds such
// colours in a memory surface, and PaintTest's BlitOnPaint installs the handler that copies it.
// Turning drawing_ off leaves later paints to default processing, which is how erased pixels are
// told from kept ones. Handlers are installed before Run, so the first paint already uses them.
constexpr int kWidth = 600;
constexpr int kHeight = 500;

// Red follows x and green follows y, so a shift of less than 256 pixels either way changes the
// colour. Pattern(10, 20) has red 10, green 20 and blue 70 ^ 60 = 122; Pattern(0, 0) is black.
COLORREF Pattern(int x, int y) {
    return RGB(static_cast<BYTE>(x), static_cast<BYTE>(y), static_cast<BYTE>((x * 7) ^ (y * 3)));
}

// A memory surface holding a bitmap of the pattern, by default larger than the test dialog's
// 544 x 453 client area. Its padding bytes are 0, as the picture readers leave them.
class Picture {
public:
    // Builds the pixels row by row from the top. Any function without captures can supply the
    // colours, as the tests do for an all-black picture.
    explicit Picture(int width = kWidth, int height = kHeight,
                     COLORREF (*colourAt)(int, int) = Pattern)
        : surface_(CreateCompatibleDC(nullptr)) {
        std::vector<BYTE> bits;
        bits.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const COLORREF colour = colourAt(x, y);
                // A 32-bit pixel lies in memory as blue, green, red and padding, the reverse of
                // RGB's arguments. At four bytes each, the rows need no filling up.
                bits.insert(bits.end(),
                            {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0});
            }
        }
        // The vector ends with the constructor, so the bitmap must hold the pixels itself from
        // here on.
        bitmap_ = CreateBitmap(width, height, 1, 32, bits.data());
        SelectObject(surface_, bitmap_);
    }
    ~Picture() {
        // The surface goes first: a bitmap cannot be deleted properly while it is selected into a
        // surface.
        DeleteDC(surface_);
        DeleteObject(bitmap_);
    }
    HDC Surface() const { return surface_; }

private:
    HDC surface_;
    HBITMAP bitmap_;
};

// The right and bottom edges do not belong to the rectangle: {70, 30, 71, 31} holds the single
// pixel (70, 30).
bool Inside(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The visible controls but `except`: what is drawn under them is hidden.
std::vector<RECT> ControlAreas(HWND dialog, int except = 0) {
    std::vector<RECT> areas;
    for (const int id : {IDOK, IDCANCEL, IDC_OTHER, IDC_LABEL, IDC_GROUP, IDC_VSLIDER, IDC_CHECK,
                         IDC_HSLIDER, IDC_TEXT, IDC_DISABLED}) {
        // Leaving out the group box lets a caller look at the pixels inside its frame while the
        // other controls are still skipped.
        if (id != except) {
            areas.push_back(State(GetDlgItem(dialog, id)).geometry);
        }
    }
    return areas;
}

bool UnderAControl(const std::vector<RECT>& areas, int x, int y) {
    return std::ranges::any_of(areas, [x, y](const RECT& area) { return Inside(area, x, y); });
}

class PaintTest : public DialogTest {
protected:
    // Each WM_PAINT blits the picture at (x, y) while `drawing`; otherwise default processing.
    void BlitOnPaint(int x, int y) {
        // The position is captured by value because the handler runs long after this call has
        // returned.
        Answer([this, x, y](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT || !drawing_) {
                return std::nullopt;
            }
            // A WM_PAINT answered here needs BeginPaint: that call marks the area as painted, and
            // without it Windows would keep sending the message. EndPaint must follow with the
            // same structure.
            PAINTSTRUCT paint{};
            const HDC surface = BeginPaint(dialog, &paint);
            // Keeps the structure as BeginPaint filled it, so that a test can check the area and
            // the erase flag afterwards.
            painted_.push_back(paint);
            BitBlt(surface, x, y, kWidth, kHeight, picture_.Surface(), 0, 0, SRCCOPY);
            EndPaint(dialog, &paint);
            return 0;
        });
    }

    // Each WM_PAINT blits `picture` at (0, 0) while `drawing`; otherwise default processing.
    void BlitOnPaint(const Picture& picture) {
        // The picture is captured by reference, so it must live until Run has returned. This
        // version does not add to painted_.
        Answer(
            [this, &picture](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (message != WM_PAINT || !drawing_) {
                    return std::nullopt;
                }
                PAINTSTRUCT paint{};
                const HDC surface = BeginPaint(dialog, &paint);
                BitBlt(surface, 0, 0, kWidth, kHeight, picture.Surface(), 0, 0, SRCCOPY);
                EndPaint(dialog, &paint);
                return 0;
            });
    }

    Picture picture_;
    // Read at each WM_PAINT, so a test can switch it in the middle of Run; the change shows at the
    // next paint.
    bool drawing_ = true;
    // One entry for each paint done by the handler with a position, those from opening the dialog
    // included, so a test clears it before counting.
    std::vector<PAINTSTRUCT> painted_;
};

TEST_F(PaintTest, BlittedPixelsAppearExactlyUnderTheControlsClippedAtTheEdges) {
    // From (10, 20) the 600 x 500 picture would reach to (610, 520), beyond the 544 x 453 client
    // area, so it is cut at the right and the bottom.
    BlitOnPaint(10, 20);
    Run(IDD_TEST, [](HWND dialog) {
        const user::test::Grab grab = GrabClient(dialog);
        ASSERT_EQ(grab.width, 544);
        ASSERT_EQ(grab.height, 453);
        const auto controls = ControlAreas(dialog);
        // The picture starts at (10, 20), so this corner still shows the dialog's own colour.
        const COLORREF background = grab.At(0, 0);
        int wrong = 0;
        for (int y = 0; y < grab.height; ++y) {
            for (int x = 0; x < grab.width; ++x) {
                if (UnderAControl(controls, x, y)) {
                    continue;
                }
                const bool picture = x >= 10 && y >= 20;
                const COLORREF expected = picture ? Pattern(x - 10, y - 20) : background;
                // The comparison adds 1 for each wrong pixel and 0 for a right one, as do the
                // counters in the tests below.
                wrong += grab.At(x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels off the picture, the right and bottom edges included";
        // The controls are drawn over the picture.
        const RECT button = State(GetDlgItem(dialog, IDC_OTHER)).geometry;
        int covered = 0;
        // Samples one row across the button's middle, two pixels in from either side. A column may
        // match the pattern by chance, so more than half of them have to differ, not all.
        for (int x = button.left + 2; x < button.right - 2; ++x) {
            covered += grab.At(x, (button.top + button.bottom) / 2) !=
                       Pattern(x - 10, (button.top + button.bottom) / 2 - 20);
        }
        EXPECT_GT(covered, (button.right - button.left) / 2);
    });
}

TEST_F(PaintTest, AOnePixelPictureIsDrawnExactly) {
    const Picture dot(1, 1);
    Answer([&dot](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) {
            return std::nullopt;
        }
        PAINTSTRUCT paint{};
        const HDC surface = BeginPaint(dialog, &paint);
        BitBlt(surface, 30, 40, 1, 1, dot.Surface(), 0, 0, SRCCOPY);
        EndPaint(dialog, &paint);
        return 0;
    });
    Run(IDD_TEST, [](HWND dialog) {
        const auto grab = GrabClient(dialog);
        EXPECT_EQ(grab.At(30, 40), Pattern(0, 0));
        // The pixels to the right and below must not have the dot's colour, which shows that it
        // was not stretched.
        EXPECT_NE(grab.At(31, 40), Pattern(0, 0)) << "the background around it";
        EXPECT_NE(grab.At(30, 41), Pattern(0, 0));
    });
}

// A picture as long as Qt's images cannot be in one direction (2^26 pixels: rows of 32-bit
// pixels over 2^31 bits), one pixel across: what BitBlt takes from far inside it shows.
struct LongCase : test_support::NamedRow {
    int width;
    int height;
};

class LongPicture : public PaintTest, public testing::WithParamInterface<LongCase> {};

TEST_P(LongPicture, ShowsWhatIsBlittedFromItsFarEnd) {
    const LongCase& row = GetParam();
    // Picks the axis for the whole test: the long side runs along x for the wide picture and along
    // y for the tall one, and the other coordinate stays 0.
    const bool wide = row.width > 1;
    constexpr int kShown = 100;
    // Clear of the test dialog's controls: a row and a column of its free area.
    const int left = wide ? 20 : 70;
    const int top = wide ? 90 : 30;
    // No pixels are passed in, so the contents are not to be relied on. The test sets the last
    // hundred itself and looks at those alone.
    const HBITMAP bitmap = CreateBitmap(row.width, row.height, 1, 32, nullptr);
    ASSERT_NE(bitmap, nullptr);
    const HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);
    // The long side is 1 << 26 = 67108864, so the hundred pixels set and blitted start at
    // 67108764.
    const int far = (wide ? row.width : row.height) - kShown;
    for (int i = 0; i < kShown; ++i) {
        SetPixel(memory, wide ? far + i : 0, wide ? 0 : far + i, Pattern(i, 3));
    }
    // Capturing locals by reference works because Run, and so the last paint, is over before this
    // function returns.
    Answer([&](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) {
            return std::nullopt;
        }
        PAINTSTRUCT paint{};
        const HDC surface = BeginPaint(dialog, &paint);
        BitBlt(surface, left, top, wide ? kShown : 1, wide ? 1 : kShown, memory, wide ? far : 0,
               wide ? 0 : far, SRCCOPY);
        EndPaint(dialog, &paint);
        return 0;
    });
    Run(IDD_TEST, [wide, left, top](HWND dialog) {
        const auto grab = GrabClient(dialog);
        int wrong = 0;
        for (int i = 0; i < kShown; ++i) {
            // Pixel i on screen must be the one set at far + i, so a wrong offset into the picture
            // would show as a wrong colour.
            wrong += grab.At(wide ? left + i : left, wide ? top : top + i) != Pattern(i, 3);
        }
        EXPECT_EQ(wrong, 0);
    });
    // These wait until after Run, since the handler blits from the surface; it goes before the
    // bitmap selected into it.
    DeleteDC(memory);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Picture, LongPicture,
                         testing::Values(LongCase{{"Wide"}, 1 << 26, 1},
                                         LongCase{{"Tall"}, 1, 1 << 26}),
                         test_support::kRowName);

// The threads this process runs, from /proc/self/status.
int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Threads:")) {
            // "Threads:" has eight characters, and stoi skips the blank space after them:
            // "Threads:\t5" gives 5.
            return std::stoi(line.substr(8));
        }
    }
    // Reached when the file cannot be read or has no such line. A running process has at least one
    // thread, so 0 is never a real count.
    return 0;
}

// Qt spreads a conversion of a large area over worker threads and waits for them without end
// when one cannot be started, as happens once a large picture has taken the address space: a
// paint must need no thread at all. Read before any grab, which converts on Qt's threads.
TEST_F(PaintTest, PaintingALargePictureStartsNoThread) {
    // Far larger than the client area: the blit takes 600 x 500 of its 2000 x 1500 pixels.
    const Picture large(2000, 1500);
    BlitOnPaint(large);
    // Counted before Run, so threads started by opening the dialog or by its first paint would be
    // noticed as well.
    const int before = ThreadCount();
    Run(IDD_TEST, [before](HWND dialog) {
        InvalidateRect(dialog, nullptr, FALSE);
        // Paints at once, so the painting is done when the threads are counted on the next line.
        // The grab has to stay behind that count.
        UpdateWindow(dialog);
        EXPECT_EQ(ThreadCount(), before);
        EXPECT_EQ(GrabClient(dialog).At(50, 40), Pattern(50, 40));
    });
}

// An area of the picture exposed again after it was erased: its own pixels come back.
struct Exposed : test_support::NamedRow {
    // In client coordinates, with the right and bottom edges outside. It must lie clear of the
    // controls, as each of its pixels is compared with the pattern.
    RECT area;
};

class ExposedArea : public PaintTest, public testing::WithParamInterface<Exposed> {};

TEST_P(ExposedArea, ShowsThePictureExactly) {
    BlitOnPaint(0, 0);
    Run(IDD_TEST, [](HWND dialog) {
        // Brings the whole picture on screen first, so the second grab tests a repaint of the
        // small area and not the first paint.
        GrabClient(dialog);
        const RECT area = GetParam().area;
        // With TRUE the area is erased before the paint, so its pixels have to come from the new
        // blit and cannot be left over.
        InvalidateRect(dialog, &area, TRUE);
        const auto grab = GrabClient(dialog);
        int wrong = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                wrong += grab.At(x, y) != Pattern(x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    });
}

// The sizes go down to one pixel in each direction. (543, 452) is the last pixel of the 544 x 453
// client area.
INSTANTIATE_TEST_SUITE_P(Strips, ExposedArea,
                         testing::Values(Exposed{{"one_pixel"}, {70, 30, 71, 31}},
                                         Exposed{{"column"}, {70, 30, 71, 130}},
                                         Exposed{{"row"}, {20, 90, 220, 91}},
                                         Exposed{{"two_by_two"}, {70, 30, 72, 32}},
                                         Exposed{{"bottom_right_corner"}, {543, 452, 544, 453}}),
                         test_support::kRowName);

TEST_F(PaintTest, InvalidateWithoutEraseKeepsTheScreenAndWithEraseFillsTheBackground) {
    BlitOnPaint(0, 0);
    Run(IDD_TEST, [this](HWND dialog) {
        ASSERT_EQ(GrabClient(dialog).At(50, 40), Pattern(50, 40));
        // From here on the paints draw nothing, so a pattern pixel seen later is one that was
        // kept, and a background pixel one that was erased.
        drawing_ = false;
        Forget();
        RECT area{0, 0, 100, 80};
        InvalidateRect(dialog, &area, FALSE);
        auto grab = GrabClient(dialog);
        EXPECT_EQ(Received(WM_PAINT).size(), 1u);
        EXPECT_TRUE(Received(WM_ERASEBKGND).empty());
        EXPECT_EQ(grab.At(50, 40), Pattern(50, 40)) << "what was on screen stays";
        // The last pixel inside the area of 100 x 80.
        EXPECT_EQ(grab.At(99, 79), Pattern(99, 79));

        // Drops the messages of the first paint, so that the counts of 1 below belong to the
        // erasing one.
        Forget();
        InvalidateRect(dialog, &area, TRUE);
        grab = GrabClient(dialog);
        EXPECT_EQ(Received(WM_PAINT).size(), 1u);
        EXPECT_EQ(Received(WM_ERASEBKGND).size(), 1u);
        // Taken from inside the erased area. The check after it makes sure that this is not the
        // picture's own first pixel, or the comparison in the loop would mean little.
        const COLORREF background = grab.At(0, 0);
        EXPECT_NE(background, Pattern(0, 0));
        int notErased = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 100; ++x) {
                notErased += grab.At(x, y) != background;
            }
        }
        EXPECT_EQ(notErased, 0);
        // Columns 0 to 99 and rows 0 to 79 are erased, so (100, 40) and (50, 80) are the nearest
        // pixels beyond the right and bottom edges.
        EXPECT_EQ(grab.At(100, 40), Pattern(100, 40)) << "outside the area nothing changes";
        EXPECT_EQ(grab.At(50, 80), Pattern(50, 80));
    });
}

// Over a black picture each control looks exactly as over the dialog's own colour: it fills
// its rectangle first. A group box draws only its frame and title, so the picture shows inside.
TEST_F(PaintTest, ControlsFillTheirBackgroundAndAGroupBoxShowsThePictureInside) {
    const Picture black(kWidth, kHeight, [](int, int) { return RGB(0, 0, 0); });
    // Off before the dialog opens, so the first grab shows the controls over the dialog's own
    // colour, as the reference for the second.
    drawing_ = false;
    BlitOnPaint(black);
    Run(IDD_TEST, [this](HWND dialog) {
        const auto plain = GrabClient(dialog);
        drawing_ = true;
        // The whole client area is erased and painted again, now with the black picture, because
        // changing drawing_ does not cause a paint by itself.
        InvalidateRect(dialog, nullptr, TRUE);
        const auto over = GrabClient(dialog);
        for (const auto& [id, name] : {std::pair{IDOK, "default button"},
                                       {IDC_OTHER, "button"},
                                       {IDC_LABEL, "label"},
                                       {IDC_TEXT, "empty label"},
                                       {IDC_CHECK, "check box"},
                                       {IDC_HSLIDER, "slider"},
                                       {IDC_VSLIDER, "vertical slider"},
                                       {IDC_DISABLED, "disabled button"}}) {
            const RECT area = State(GetDlgItem(dialog, id)).geometry;
            int changed = 0;
            for (int y = area.top; y < area.bottom; ++y) {
                for (int x = area.left; x < area.right; ++x) {
                    // Both grabs are compared at the same place, so a control that let the picture
                    // through would differ from its look on the plain dialog.
                    changed += over.At(x, y) != plain.At(x, y);
                }
            }
            EXPECT_EQ(changed, 0) << name << ": pixels of the picture inside it";
        }
        const RECT box = State(GetDlgItem(dialog, IDC_GROUP)).geometry;
        // The other controls, some of which may lie within the group box; their pixels are skipped
        // when its inside is examined.
        const auto framed = ControlAreas(dialog, IDC_GROUP);
        int inside = 0;
        int black = 0;
        // Inside the frame and the title's line.
        for (int y = box.top + 20; y < box.bottom - 4; ++y) {
            for (int x = box.left + 4; x < box.right - 4; ++x) {
                if (UnderAControl(framed, x, y)) {
                    continue;
                }
                ++inside;
                black += over.At(x, y) == RGB(0, 0, 0);
            }
        }
        // Without a minimum, the comparison below would also hold with no pixel looked at, 0 being
        // equal to 0.
        ASSERT_GT(inside, 1000);
        EXPECT_EQ(black, inside) << "the group box's inside shows the picture";
    });
}

// WCAG's contrast of two colours: 1 for equal ones, 21 for black on white.
double Contrast(COLORREF a, COLORREF b) {
    // Turns the sRGB bytes into linear light, then weighs them by how bright each colour looks.
    // The weights add up to 1, so a grey keeps its linear value: 128 becomes about 0.216, not 0.5.
    const auto luminance = [](COLORREF colour) {
        const auto linear = [](BYTE channel) {
            const double value = channel / 255.0;
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
               0.0722 * linear(GetBValue(colour));
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21. The added 0.05 keeps the divisor above
    // zero, and the brighter colour is always on top, so the order of the arguments does not
    // matter.
    return (lighter + 0.05) / (darker + 0.05);
}

struct Focused : test_support::NamedRow {
    // The control under test. It must not be the vertical slider, where the test parks the focus.
    int id;
};

class FocusRectangle : public DialogTest, public testing::WithParamInterface<Focused> {};

// Taking the focus adds a line of dots that stand out plainly from what was there.
TEST_P(FocusRectangle, ShowsPlainlyOnTheFocusedControlOnly) {
    Run(IDD_TEST, [](HWND dialog) {
        const HWND control = GetDlgItem(dialog, GetParam().id);
        // Moves the focus elsewhere first, since the dialog opens with it on IDOK and that row
        // needs a picture of the button without it.
        SetFocus(GetDlgItem(dialog, IDC_VSLIDER));
        const auto unfocused = GrabClient(dialog);
        SetFocus(control);
        ASSERT_TRUE(State(control).focused);
        const auto focused = GrabClient(dialog);
        const RECT area = State(control).geometry;
        int marked = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                // Counts the pixels that changed strongly, not all that changed, so a faint mark
                // would not pass.
                marked += Contrast(focused.At(x, y), unfocused.At(x, y)) > 3.0;
            }
        }
        EXPECT_GT(marked, 20) << "focus-rectangle pixels";
        SetFocus(GetDlgItem(dialog, IDC_VSLIDER));
        const auto again = GrabClient(dialog);
        // Counts what remains of the mark after the focus has gone. The control must look as in
        // the first grab, down to the pixel.
        int left = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                left += again.At(x, y) != unfocused.At(x, y);
            }
        }
        EXPECT_EQ(left, 0) << "it goes with the focus";
    });
}

INSTANTIATE_TEST_SUITE_P(Controls, FocusRectangle,
                         testing::Values(Focused{{"push_button"}, IDOK},
                                         Focused{{"check_box"}, IDC_CHECK},
                                         Focused{{"slider"}, IDC_HSLIDER}),
                         test_support::kRowName);

// An etched frame: a dark line with a light one inside it on every edge, and the title set
// into the top edge, where the frame's line gives way to the text.
TEST_F(DialogTest, AGroupBoxDrawsAnEtchedFrameWithItsTitleInTheTopEdge) {
    Run(IDD_TEST, [](HWND dialog) {
        const RECT box = State(GetDlgItem(dialog, IDC_GROUP)).geometry;
        const user::test::Grab grab = GrabClient(dialog);
        // Five pixels in from the bottom left corner, which is past the two lines of the frame.
        const COLORREF background = grab.At(box.left + 5, box.bottom - 5);
        const int middleY = (box.top + box.bottom) / 2;
        const int middleX = (box.left + box.right) / 2;
        // Each entry is the dark pixel of an edge and the step to the light one beside it. At the
        // right these are columns right - 2 and right - 1, the last two in the rectangle, and at
        // the bottom the last two rows.
        for (const auto& [x, y, inwardX, inwardY, edge] :
             {std::tuple{box.left, middleY, 1, 0, "left"},
              std::tuple{box.right - 2, middleY, 1, 0, "right"},
              std::tuple{middleX, box.bottom - 2, 0, 1, "bottom"}}) {
            const COLORREF dark = grab.At(x, y);
            const COLORREF light = grab.At(x + inwardX, y + inwardY);
            EXPECT_NE(dark, background) << edge;
            EXPECT_NE(light, background) << edge;
            EXPECT_NE(dark, light) << edge;
        }
        // The top line runs where the title is not, and the title's letters are drawn on it.
        int topLine = box.top;
        // Goes down near the right end, where there is no title, to the first pixel that is not
        // background. It gives up at half the height, so a missing line is reported by the check
        // below.
        while (topLine < middleY && grab.At(box.right - 10, topLine) == background) {
            ++topLine;
        }
        ASSERT_LT(topLine, middleY) << "a top edge";
        int titleInk = 0;
        // A band as deep below the line as above it: with the box's top at 100 and the line at
        // 107, rows 100 to 113.
        for (int y = box.top; y < topLine * 2 - box.top; ++y) {
            for (int x = box.left; x < box.left + 40; ++x) {
                // Counts as ink what is neither background nor the colour of the frame's line, so
                // the line itself does not pass for a title.
                titleInk += grab.At(x, y) != background &&
                            grab.At(x, y) != grab.At(box.right - 10, topLine);
            }
        }
        EXPECT_GT(titleInk, 20) << "the title \"Ayarlar\" shows";
    });
}

// Marked to be erased, then marked again without erasing before the paint: the erase stands,
// and only the part marked without it keeps what is on screen.
TEST_F(PaintTest, AnEraseStillPendingSurvivesALaterInvalidateWithoutErase) {
    BlitOnPaint(0, 0);
    Run(IDD_TEST, [this](HWND dialog) {
        // The picture has to be on screen before drawing stops, as this is what the kept pixels
        // are compared with.
        GrabClient(dialog);
        drawing_ = false;
        Forget();
        const RECT erased{20, 30, 60, 70};
        const RECT kept{0, 0, 100, 100};
        // The second call covers just the part to be erased and the third a larger area around it.
        // Neither may cancel the erase, nor spread it to the rest of the 100 x 100 square.
        InvalidateRect(dialog, &erased, TRUE);
        InvalidateRect(dialog, &erased, FALSE);
        InvalidateRect(dialog, &kept, FALSE);
        const auto grab = GrabClient(dialog);
        EXPECT_EQ(Received(WM_PAINT).size(), 1u) << "one paint for both";
        EXPECT_EQ(Received(WM_ERASEBKGND).size(), 1u);
        // The top left corner of the erased part gives the background; the check after it stops
        // the test if the picture is still there.
        const COLORREF background = grab.At(erased.left, erased.top);
        ASSERT_NE(background, Pattern(erased.left, erased.top));
        int wrong = 0;
        for (int y = kept.top; y < kept.bottom; ++y) {
            for (int x = kept.left; x < kept.right; ++x) {
                const bool inErased = Inside(erased, x, y);
                // Inside columns 20 to 59 and rows 30 to 69 the background is expected, elsewhere
                // in the square the old picture.
                wrong += grab.At(x, y) != (inErased ? background : Pattern(x, y));
            }
        }
        EXPECT_EQ(wrong, 0);
    });
}

TEST_F(PaintTest, PaintStructTellsTheAreaAndWhetherItWasErased) {
    BlitOnPaint(0, 0);
    Run(IDD_TEST, [this](HWND dialog) {
        GrabClient(dialog);
        // Removes the paints from opening the dialog, so the one entry expected below is from
        // UpdateWindow.
        painted_.clear();
        RECT area{30, 40, 130, 90};
        InvalidateRect(dialog, &area, TRUE);
        UpdateWindow(dialog);
        ASSERT_EQ(painted_.size(), 1u) << "UpdateWindow paints at once";
        EXPECT_EQ(painted_[0].rcPaint.left, 30);
        EXPECT_EQ(painted_[0].rcPaint.top, 40);
        EXPECT_EQ(painted_[0].rcPaint.right, 130);
        EXPECT_EQ(painted_[0].rcPaint.bottom, 90);
        EXPECT_FALSE(painted_[0].fErase) << "default processing erased it";
        // The picture is drawn from (0, 0) again, so the repainted part shows its own pixels.
        EXPECT_EQ(GrabClient(dialog).At(60, 50), Pattern(60, 50));
    });
}

TEST_F(PaintTest, DrawingOutsidePaintingReachesNothing) {
    Run(IDD_TEST, [this](HWND dialog) {
        // No handler is installed in this test, so this is the dialog's background and the picture
        // is never painted.
        const COLORREF before = GrabClient(dialog).At(20, 20);
        const HDC surface = GetDC(dialog);
        ASSERT_NE(surface, nullptr);
        const HDC memory = CreateCompatibleDC(surface);
        EXPECT_NE(memory, nullptr);
        DeleteDC(memory);
        // The call reports success although nothing reaches the screen, so its result does not
        // tell whether anything was drawn.
        EXPECT_TRUE(BitBlt(surface, 0, 0, kWidth, kHeight, picture_.Surface(), 0, 0, SRCCOPY));
        EXPECT_EQ(GrabClient(dialog).At(20, 20), before);
        EXPECT_EQ(ReleaseDC(dialog, surface), 1);
        EXPECT_EQ(ReleaseDC(dialog, surface), 0) << "released once";
        PAINTSTRUCT paint{};
        // Called without a WM_PAINT in progress. It still gives a surface, and EndPaint succeeds,
        // but what is drawn in between does not show.
        const HDC outside = BeginPaint(dialog, &paint);
        EXPECT_NE(outside, nullptr);
        EXPECT_TRUE(BitBlt(outside, 0, 0, kWidth, kHeight, picture_.Surface(), 0, 0, SRCCOPY));
        EXPECT_TRUE(EndPaint(dialog, &paint));
        EXPECT_EQ(GrabClient(dialog).At(20, 20), before);
    });
}

// A dialog procedure that paints as a minimised dialog does: the icon's background, then
// `icon` at (x, y). Other paints, and every other message, go to default processing.
enum class Painted { Always, WhileMinimised };
auto IconPainter(HICON icon, int x, int y, Painted when) {
    // Everything is captured by value, because the handler is used after IconPainter has returned.
    return [=](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT || (when == Painted::WhileMinimised && !IsIconic(dialog))) {
            return std::nullopt;
        }
        PAINTSTRUCT paint{};
        BeginPaint(dialog, &paint);
        // Asks the dialog to fill the background on the surface passed in wParam. It has to come
        // before DrawIcon, or the fill would cover the icon.
        SendMessageA(dialog, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.hdc), 0);
        DrawIcon(paint.hdc, x, y, icon);
        EndPaint(dialog, &paint);
        return 0;
    };
}

TEST_F(PaintTest, DrawIconPutsTheSameImageOnScreenAsInAMemorySurface) {
    const HICON icon = LoadIconA(GetModuleInstance(), MAKEINTRESOURCEA(IDI_TEST));
    ASSERT_NE(icon, nullptr);
    // An id without an icon gives null, not some substitute.
    EXPECT_EQ(LoadIconA(GetModuleInstance(), MAKEINTRESOURCEA(4242)), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    Answer(IconPainter(icon, 50, 60, Painted::Always));
    Run(IDD_TEST, [icon](HWND dialog) {
        const auto grab = GrabClient(dialog);
        const COLORREF background = grab.At(0, 0);
        // The same icon drawn into a bitmap of the background colour.
        const HDC memory = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateBitmap(40, 40, 1, 32, nullptr);
        SelectObject(memory, bitmap);
        // The bitmap was made without contents, so all 1600 pixels are set before the icon's
        // transparent parts can show them.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                SetPixel(memory, x, y, background);
            }
        }
        ASSERT_TRUE(DrawIcon(memory, 4, 4, icon));
        int drawn = 0;
        int differ = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const COLORREF pixel = GetPixel(memory, x, y);
                // Drawn at (4, 4) with 32 pixels each way, the icon covers 4 to 35, which leaves a
                // border of four on every side.
                const bool inIcon = x >= 4 && x < 36 && y >= 4 && y < 36;
                if (!inIcon) {
                    EXPECT_EQ(pixel, background) << "outside the icon at " << x << "," << y;
                }
                drawn += pixel != background;
                // The icon is at (50, 60) on screen and at (4, 4) in the bitmap, so the offsets
                // are 50 - 4 = 46 and 60 - 4 = 56.
                differ += grab.At(46 + x, 56 + y) != pixel;
            }
        }
        // Makes sure that an icon was drawn at all; two empty images would also be equal.
        EXPECT_GT(drawn, 100);
        EXPECT_EQ(differ, 0);
        DeleteDC(memory);
        DeleteObject(bitmap);
        // WM_SETICON returns the icon set before: none at first, then the one just set, which the
        // second call takes away again.
        EXPECT_EQ(SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
        EXPECT_EQ(SendMessageA(dialog, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
        EXPECT_FALSE(IsIconic(dialog));
    });
}

// The image of the test icon of `size` pixels at `bitCount` bits, as the screen shows it over
// `background`; empty when the icon has none such.
std::vector<COLORREF> IconPixels(int size, WORD bitCount, COLORREF background) {
    const user::IconGroup* group = user::FindIconGroup(IDI_TEST);
    if (group == nullptr) {
        return {};
    }
    for (const user::IconImage& image : group->images) {
        // All three must match, as the group holds several images of the same size that differ in
        // depth.
        if (image.width != size || image.height != size || image.bitCount != bitCount) {
            continue;
        }
        const auto decoded = gdi::DecodeIconDib(image.dib);
        if (!decoded.HasValue()) {
            return {};
        }
        const std::vector<BYTE> rgba = gdi::IconToRgba(decoded.Value());
        std::vector<COLORREF> pixels;
        // Four bytes for each pixel: red, green, blue and alpha. The bound i + 3 keeps an
        // incomplete last pixel from being read.
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // Alpha is treated as on or off: 128 and more shows the icon's colour, anything less
            // the background. There is no blending.
            pixels.push_back(rgba[i + 3] >= 128 ? RGB(rgba[i], rgba[i + 1], rgba[i + 2])
                                                : background);
        }
        return pixels;
    }
    return {};
}

// The icon group holds 4, 8 and 24-bit images of each size: a minimised dialog's DrawIcon
// shows the 24-bit one of the size asked.
TEST_F(DialogTest, AMinimisedDialogDrawsTheIconsTwentyFourBitImageOfTheSizeAsked) {
    const HICON icon = LoadIconA(GetModuleInstance(), MAKEINTRESOURCEA(IDI_TEST));
    ASSERT_NE(icon, nullptr);
    const int size = GetSystemMetrics(SM_CXICON);
    Answer(IconPainter(icon, 50, 60, Painted::WhileMinimised));
    Run(IDD_TEST, [size](HWND dialog) {
        // The painter leaves the dialog alone until it is minimised, so this has to come before
        // the grab.
        ASSERT_TRUE(user::test::SetMinimized(dialog, true));
        const auto grab = GrabClient(dialog);
        ASSERT_GT(grab.width, 0);
        const COLORREF background = grab.At(0, 0);
        const auto deepest = IconPixels(size, 24, background);
        // An empty result, from a missing image or a failed decoding, stops the test here before
        // the loop below indexes the vector.
        ASSERT_EQ(deepest.size(), static_cast<std::size_t>(size * size));
        // If a shallower image looked the same as the 24-bit one, the match below would not tell
        // which of them was drawn.
        for (const WORD shallower : {4, 8}) {
            const auto other = IconPixels(size, shallower, background);
            ASSERT_EQ(other.size(), deepest.size()) << shallower << "-bit image";
            EXPECT_NE(other, deepest) << "the " << shallower << "-bit image tells itself apart";
        }
        int differ = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The pixels lie row after row: with 32 to a row, (3, 2) is at index 2 * 32 + 3 =
                // 67.
                differ +=
                    grab.At(50 + x, 60 + y) != deepest[static_cast<std::size_t>(y * size + x)];
            }
        }
        EXPECT_EQ(differ, 0);
    });
}

// Run once more at QT_SCALE_FACTOR=2 on a real X server (see CMakeLists.txt): everything grows
// together.
TEST_F(PaintTest, ScalingGrowsTheDialogItsControlsAndTheBitmapTogether) {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    // The scale is 1 when the variable is not set. atoi gives 0 for text that is no number, which
    // the next check refuses.
    const int scale = factor == nullptr ? 1 : std::atoi(factor);
    ASSERT_GE(scale, 1);
    BlitOnPaint(0, 0);
    Run(IDD_TEST, [scale](HWND dialog) {
        const auto grab = GrabClient(dialog);
        ASSERT_EQ(grab.width, 544 * scale);
        ASSERT_EQ(grab.height, 453 * scale);
        for (const auto& [x, y] : {std::pair{0, 0}, {100, 50}, {300, 120}}) {
            // Each picture pixel must fill a whole block on screen: at scale 2, (100, 50) covers
            // columns 200 and 201 and rows 100 and 101, with no mixing between neighbours.
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    EXPECT_EQ(grab.At(x * scale + dx, y * scale + dy), Pattern(x, y))
                        << "pixel " << x << "," << y;
                }
            }
        }
        const RECT button = State(GetDlgItem(dialog, IDOK)).geometry;
        // The same number at each scale, whereas the grab is in device pixels; hence the
        // multiplication in the check below.
        EXPECT_EQ(button.left, 443) << "controls keep their place in logical pixels";
        // The button's face, in device pixels, is no longer the picture.
        EXPECT_NE(grab.At((button.left + 10) * scale, (button.top + 8) * scale),
                  Pattern(button.left + 10, button.top + 8));
    });
}

TEST_F(DialogTest, BusyCursorComesAndGoes) {
    const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(arrow, nullptr);
    // The standard cursors belong to the system and are found with a null instance; the program's
    // own module has none of that name.
    EXPECT_EQ(LoadCursorA(GetModuleInstance(), IDC_WAIT), nullptr);
    // Sets a known starting cursor. The result is ignored, since it depends on what was shown
    // before.
    SetCursor(arrow);
    // SetCursor returns the cursor it replaces, so each call here also checks that the one before
    // it took effect.
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_TRUE(user::test::BusyCursorShown());
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_FALSE(user::test::BusyCursorShown());
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(0x1234)), arrow)
        << "a foreign handle changes nothing";
}

}  // namespace
