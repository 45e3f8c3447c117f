// The preview window "Önizleme" as a user meets it: it opens by itself beside the dialog for a
// picture larger than the dialog's free area, F9 and the system menu show and hide it, Escape
// and its close button hide it; it shows the whole picture fitted, follows the effects and
// "Geri Al", fits again when resized, goes to 100 % on a double click, where a drag and the
// keys pan it; and it never changes what is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/effects.h"
#include "res/resource.h"
#include "tests/image/test_picture.h"
#include "tests/support/named_row.h"
#include "tests/ui/dialog_fixture.h"

namespace ui_test {
namespace {

using user::test::Grab;
using user::test::Key;

constexpr char kTitle[] = "Önizleme";
constexpr char kMenuText[] = "Önizleme";

// A picture whose every pixel tells where it is: red and green are the low bytes of x and y,
// blue holds their high nibbles.
COLORREF PositionColour(int x, int y) {
    return RGB(static_cast<BYTE>(x), static_cast<BYTE>(y),
               static_cast<BYTE>(((x >> 8) & 0x0F) | ((y >> 8) << 4)));
}
POINT PositionOf(COLORREF colour) {
    const int blue = GetBValue(colour);
    return {GetRValue(colour) | ((blue & 0x0F) << 8), GetGValue(colour) | ((blue >> 4) << 8)};
}

std::vector<COLORREF> PositionPixels(int width, int height) {
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(PositionColour(x, y));
        }
    }
    return pixels;
}

// Four quarters of one colour each, so that any averaging keeps each quarter's colour inside it.
constexpr COLORREF kQuarters[] = {RGB(200, 30, 40), RGB(20, 180, 60), RGB(30, 60, 220),
                                  RGB(250, 250, 250)};
std::vector<COLORREF> QuarterPixels(int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(kQuarters[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
        }
    }
    return pixels;
}

constexpr int kLargeWidth = 1200;
constexpr int kDragSteps = 5;
constexpr int kLargeHeight = 900;

int Width(const RECT& rect) {
    return rect.right - rect.left;
}
int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

class Preview : public DialogTest {
protected:
    void PutLargePicture() {
        PutPicture(
            PictureFile(kLargeWidth, kLargeHeight, PositionPixels(kLargeWidth, kLargeHeight)));
    }

    HWND PreviewWindow() const { return user::test::OwnedWindow(Dialog(), kTitle); }
    bool PreviewShown() const {
        const HWND preview = PreviewWindow();
        return preview != nullptr && IsWindowVisible(preview);
    }
    RECT PreviewClient() const {
        RECT client{};
        GetClientRect(PreviewWindow(), &client);
        return client;
    }
    Grab PreviewGrab() const { return user::test::GrabClient(PreviewWindow()); }

    // The preview's entry in the system menu of `window` (the dialog's unless named), opened
    // with a right click in it, which needs it to be the active window no more than the
    // platform does.
    user::test::MenuItemState MenuEntry() { return MenuEntryOf(Dialog()); }
    static user::test::MenuItemState MenuEntryOf(HWND window) {
        user::test::MenuItemState entry;
        EXPECT_TRUE(user::test::RightClickAt(window, 2, 2));
        for (const user::test::MenuItemState& item : user::test::OpenMenuItemStates()) {
            if (item.text == kMenuText) {
                entry = item;
            }
        }
        user::test::PressKey(Key::Escape);
        return entry;
    }
    void ChooseMenuEntry() { ChooseMenuEntryOf(Dialog()); }
    static void ChooseMenuEntryOf(HWND window) {
        ASSERT_TRUE(user::test::RightClickAt(window, 2, 2));
        ASSERT_TRUE(user::test::ChooseMenuItem(kMenuText));
    }
};

// ---- Opening by itself ---------------------------------------------------------------------

struct OpenCase : test_support::NamedRow {
    int width;
    int height;
    bool opens;
};

class OpenedByItself : public Preview, public testing::WithParamInterface<OpenCase> {};

// The free area is a little over 300 x 300 pixels; a picture wider or taller than it opens the
// preview, beside the dialog, showing the picture at a whole fraction of its size.
TEST_P(OpenedByItself, ForAPictureThatDoesNotFitTheFreeArea) {
    const OpenCase& row = GetParam();
    PutPicture(PictureFile(row.width, row.height, QuarterPixels(row.width, row.height)));
    RunDialog([&] {
        Open();
        ASSERT_NE(PreviewWindow(), nullptr) << "made with the dialog";
        EXPECT_EQ(PreviewShown(), row.opens);
        EXPECT_EQ(MenuEntry().checked, row.opens);
        if (!row.opens) {
            return;
        }
        EXPECT_EQ(user::test::State(PreviewWindow()).text, kTitle);
        EXPECT_TRUE(user::test::State(PreviewWindow()).resizable);
        EXPECT_EQ(GetWindow(PreviewWindow(), GW_OWNER), Dialog());

        const RECT work = user::test::WorkArea();
        const RECT client = PreviewClient();
        EXPECT_LE(Width(client), Width(work) * 2 / 3);
        EXPECT_LE(Height(client), Height(work) * 2 / 3);
        // The side that bounds the fit is the picture's at 1/n, the other at least that.
        const auto atFraction = [](int side, int fraction) {
            return (side + fraction - 1) / fraction;
        };
        const int byWidth = atFraction(row.width, Width(client));
        const int byHeight = atFraction(row.height, Height(client));
        const bool widthBounds = Width(client) == atFraction(row.width, byWidth) &&
                                 Height(client) >= atFraction(row.height, byWidth);
        const bool heightBounds = Height(client) == atFraction(row.height, byHeight) &&
                                  Width(client) >= atFraction(row.width, byHeight);
        EXPECT_TRUE(widthBounds || heightBounds)
            << Width(client) << " x " << Height(client) << " shows " << row.width << " x "
            << row.height << " at no whole fraction";

        RECT dialog{};
        RECT preview{};
        GetWindowRect(Dialog(), &dialog);
        GetWindowRect(PreviewWindow(), &preview);
        EXPECT_GE(preview.left, work.left);
        EXPECT_LE(preview.right, work.right);
        if (dialog.right + Width(preview) <= work.right) {
            EXPECT_EQ(preview.left, dialog.right) << "right of the dialog";
        } else if (dialog.left - Width(preview) >= work.left) {
            EXPECT_EQ(preview.right, dialog.left) << "left of the dialog";
        }
        if (Width(dialog) + Width(preview) <= Width(work)) {
            EXPECT_TRUE(preview.left >= dialog.right || preview.right <= dialog.left)
                << "the dialog moves aside rather than be covered: dialog " << dialog.left << ".."
                << dialog.right << ", preview " << preview.left << ".." << preview.right;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Rows, OpenedByItself,
                         testing::Values(OpenCase{{"small"}, 4, 3, false},
                                         OpenCase{{"fitting"}, 200, 150, false},
                                         OpenCase{{"wide"}, 1000, 20, true},
                                         OpenCase{{"tall"}, 20, 800, true},
                                         OpenCase{{"large"}, kLargeWidth, kLargeHeight, true}),
                         test_support::kRowName);

// ---- Showing and hiding --------------------------------------------------------------------

// F9 from the dialog and from the preview, and the menu entry, each turn it over; the entry is
// checked while it shows.
TEST_F(Preview, F9AndTheMenuEntryShowAndHideItFromEitherWindow) {
    PutFixturePicture();
    RunDialog([&] {
        Open();
        ASSERT_FALSE(PreviewShown());
        EXPECT_EQ(MenuEntry().keyText, "F9");
        EXPECT_FALSE(MenuEntry().checked);

        ASSERT_TRUE(user::test::PressKeyIn(Dialog(), Key::F9));
        EXPECT_TRUE(PreviewShown());
        EXPECT_EQ(GetActiveWindow(), PreviewWindow()) << "asked for, it takes the keys";
        EXPECT_TRUE(MenuEntry().checked);
        ASSERT_TRUE(user::test::PressKeyIn(PreviewWindow(), Key::F9));
        EXPECT_FALSE(PreviewShown());
        EXPECT_FALSE(MenuEntry().checked);
        ASSERT_TRUE(user::test::PressKeyIn(Dialog(), Key::F9));
        ASSERT_TRUE(PreviewShown());
        ASSERT_TRUE(user::test::PressKeyIn(Dialog(), Key::F9));
        EXPECT_FALSE(PreviewShown());

        ChooseMenuEntry();
        EXPECT_TRUE(PreviewShown());
        EXPECT_TRUE(MenuEntry().checked);
        ChooseMenuEntry();
        EXPECT_FALSE(PreviewShown());
        EXPECT_FALSE(MenuEntry().checked);
        EXPECT_TRUE(user::test::State(Dialog()).visible) << "F9 and the entry never end it";
    });
}

// The preview's own system menu has the entry too, checked while it shows, as the dialog's is;
// choosing it there hides the preview, and both marks follow each way of showing and hiding.
TEST_F(Preview, ItsOwnMenuEntryHidesItAndBothMarksFollow) {
    PutLargePicture();
    RunDialog([&] {
        Open();
        ASSERT_TRUE(PreviewShown());
        const HWND preview = PreviewWindow();
        const user::test::MenuItemState own = MenuEntryOf(preview);
        EXPECT_EQ(own.keyText, "F9");
        EXPECT_TRUE(own.enabled);
        EXPECT_TRUE(own.checked);
        EXPECT_TRUE(MenuEntry().checked);
        EXPECT_EQ(user::test::TransientFor(preview), Dialog()) << "kept above the dialog";

        ChooseMenuEntryOf(preview);
        EXPECT_FALSE(PreviewShown());
        EXPECT_TRUE(IsWindow(preview));
        EXPECT_FALSE(MenuEntry().checked);
        EXPECT_EQ(
            CheckMenuItem(GetSystemMenu(preview, FALSE), IDM_PREVIEW, MF_BYCOMMAND | MF_UNCHECKED),
            MF_UNCHECKED)
            << "its own mark follows while it is hidden";
        EXPECT_TRUE(user::test::State(Dialog()).visible);

        ChooseMenuEntry();
        ASSERT_TRUE(PreviewShown());
        EXPECT_TRUE(MenuEntryOf(preview).checked);
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::F9));
        ASSERT_FALSE(PreviewShown());
        ASSERT_TRUE(user::test::PressKeyIn(Dialog(), Key::F9));
        ASSERT_TRUE(PreviewShown());
        EXPECT_TRUE(MenuEntryOf(preview).checked) << "shown again, checked again";
        EXPECT_TRUE(MenuEntry().checked);
    });
}

enum class Hiding { Escape, CloseButton };
struct HideCase : test_support::NamedRow {
    Hiding way;
};

class HiddenBy : public Preview, public testing::WithParamInterface<HideCase> {};

// Hidden, not gone: F9 shows it again where it was, and the dialog stays.
TEST_P(HiddenBy, EscapeOrCloseHidesIt) {
    PutLargePicture();
    RunDialog([&] {
        Open();
        ASSERT_TRUE(PreviewShown());
        const HWND preview = PreviewWindow();
        RECT before{};
        GetWindowRect(preview, &before);
        ASSERT_TRUE(GetParam().way == Hiding::Escape ? user::test::PressKeyIn(preview, Key::Escape)
                                                     : user::test::CloseWindow(preview));
        EXPECT_FALSE(PreviewShown());
        EXPECT_TRUE(IsWindow(preview));
        EXPECT_FALSE(MenuEntry().checked);
        EXPECT_TRUE(user::test::State(Dialog()).visible);

        ASSERT_TRUE(user::test::PressKeyIn(Dialog(), Key::F9));
        EXPECT_TRUE(PreviewShown());
        RECT after{};
        GetWindowRect(preview, &after);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(Width(after), Width(before));
    });
}

INSTANTIATE_TEST_SUITE_P(Rows, HiddenBy,
                         testing::Values(HideCase{{"escape"}, Hiding::Escape},
                                         HideCase{{"close_button"}, Hiding::CloseButton}),
                         test_support::kRowName);

// ---- What it shows -------------------------------------------------------------------------

// Where each quarter of the fitted picture has its middle, in a client area the picture fills
// along one side and is centred along the other.
COLORREF QuarterShown(const Grab& grab, const RECT& shown, int quarter) {
    const int x = shown.left + Width(shown) * (quarter % 2 == 0 ? 1 : 3) / 4;
    const int y = shown.top + Height(shown) * (quarter < 2 ? 1 : 3) / 4;
    return grab.At(x, y);
}

std::vector<COLORREF> QuartersShown(const Grab& grab, const RECT& shown) {
    std::vector<COLORREF> colours;
    for (int quarter = 0; quarter < 4; ++quarter) {
        colours.push_back(QuarterShown(grab, shown, quarter));
    }
    return colours;
}

std::vector<COLORREF> QuartersAfter(const std::function<void(WorkImage&)>& pass) {
    std::vector<COLORREF> colours;
    for (const COLORREF colour : kQuarters) {
        colours.push_back(TestPicture::OnePixelAfter(colour, pass));
    }
    return colours;
}

// The whole picture, with the window's background around it only where it does not reach.
TEST_F(Preview, ShowsTheWholePictureFittedAndFitsItAgainWhenResized) {
    PutPicture(PictureFile(kLargeWidth, kLargeHeight, QuarterPixels(kLargeWidth, kLargeHeight)));
    RunDialog([&] {
        Open();
        ASSERT_TRUE(PreviewShown());
        Grab grab = PreviewGrab();
        const RECT whole{0, 0, grab.width, grab.height};
        EXPECT_EQ(QuartersShown(grab, whole), QuartersAfter([](WorkImage&) {}));
        EXPECT_EQ(grab.At(0, 0), kQuarters[0]) << "the first size leaves no background";
        EXPECT_EQ(grab.At(grab.width - 1, grab.height - 1), kQuarters[3]);

        // 600 x 200: the picture fits the height, 267 wide, centred.
        ASSERT_TRUE(user::test::ResizeWindow(PreviewWindow(), 600, 200));
        grab = PreviewGrab();
        ASSERT_EQ(grab.width, 600);
        ASSERT_EQ(grab.height, 200);
        const RECT fitted{166, 0, 433, 200};
        EXPECT_EQ(QuartersShown(grab, fitted), QuartersAfter([](WorkImage&) {}));
        const COLORREF background = GetSysColor(COLOR_BTNFACE);
        for (const int x : {0, 160, 440, 599}) {
            EXPECT_EQ(grab.At(x, 100), background) << "at x " << x;
        }
        EXPECT_EQ(grab.At(170, 5), kQuarters[0]);
        EXPECT_EQ(grab.At(430, 195), kQuarters[3]);
    });
}

// Reduced, each pixel shown is the mean of those it covers: a fine black-and-white pattern
// greys, where picking pixels would show black or white.
TEST_F(Preview, AveragesThePictureItReduces) {
    std::vector<COLORREF> checks;
    for (int y = 0; y < kLargeHeight; ++y) {
        for (int x = 0; x < kLargeWidth; ++x) {
            checks.push_back((x + y) % 2 == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        }
    }
    PutPicture(PictureFile(kLargeWidth, kLargeHeight, checks));
    RunDialog([&] {
        Open();
        ASSERT_TRUE(PreviewShown());
        const Grab grab = PreviewGrab();
        ASSERT_LT(grab.width, kLargeWidth / 2);
        for (const POINT probe : {POINT{grab.width / 2, grab.height / 2}, POINT{1, 1}}) {
            const BYTE grey = GetRValue(grab.At(probe.x, probe.y));
            EXPECT_GT(grey, 90) << "at " << probe.x << ", " << probe.y;
            EXPECT_LT(grey, 165) << "at " << probe.x << ", " << probe.y;
        }
    });
}

TEST_F(Preview, FollowsGreyScaleAndUndoInTheSamePaintAsTheDialog) {
    PutPicture(PictureFile(kLargeWidth, kLargeHeight, QuarterPixels(kLargeWidth, kLargeHeight)));
    RunDialog([&] {
        Open();
        ASSERT_TRUE(PreviewShown());
        const RECT whole = PreviewClient();
        Click(IDC_GRAY);
        EXPECT_EQ(QuartersShown(PreviewGrab(), whole), QuartersAfter(ApplyGrayScale));
        Click(IDC_UNDO);
        EXPECT_EQ(QuartersShown(PreviewGrab(), whole), QuartersAfter([](WorkImage&) {}));
    });
}

// Not larger than the window, a picture shows at 100 %, centred, double click or not.
TEST_F(Preview, ASmallPictureShowsAtFullSizeCentred) {
    PutFixturePicture();
    RunDialog([&] {
        Open();
        ASSERT_TRUE(user::test::PressKeyIn(Dialog(), Key::F9));
        ASSERT_TRUE(PreviewShown());
        const auto centred = [this] {
            const Grab grab = PreviewGrab();
            const int left = (grab.width - kFixtureWidth) / 2;
            const int top = (grab.height - kFixtureHeight) / 2;
            std::vector<COLORREF> pixels;
            for (int y = top; y < top + kFixtureHeight; ++y) {
                for (int x = left; x < left + kFixtureWidth; ++x) {
                    pixels.push_back(grab.At(x, y));
                }
            }
            return pixels;
        };
        EXPECT_EQ(centred(), FixturePixels());
        const RECT client = PreviewClient();
        ASSERT_TRUE(
            user::test::DoubleClickAt(PreviewWindow(), Width(client) / 2, Height(client) / 2));
        EXPECT_EQ(centred(), FixturePixels());
    });
}

// ---- 100 % ---------------------------------------------------------------------------------

// The picture point the pixel (x, y) of the client area shows.
POINT ShownAt(const Grab& grab, int x, int y) {
    return PositionOf(grab.At(x, y));
}

// At 100 % each pixel of the client area is one of the picture: the view's top-left moved by
// (x, y) shows the picture point moved by as much.
void ExpectActualSize(const Grab& grab) {
    const POINT origin = ShownAt(grab, 0, 0);
    for (const POINT probe : {POINT{grab.width - 1, 0}, POINT{0, grab.height - 1},
                              POINT{grab.width / 2, grab.height / 3}}) {
        const POINT shown = ShownAt(grab, probe.x, probe.y);
        EXPECT_EQ(shown.x, origin.x + probe.x);
        EXPECT_EQ(shown.y, origin.y + probe.y);
    }
}

TEST_F(Preview, DoubleClickShowsFullSizeUnderThePointerWhereDragAndKeysPan) {
    PutLargePicture();
    RunDialog([&] {
        Open();
        ASSERT_TRUE(PreviewShown());
        const HWND preview = PreviewWindow();
        const Grab fitted = PreviewGrab();
        const int width = fitted.width;
        const int height = fitted.height;
        ASSERT_LT(width, kLargeWidth);

        // The picture point under the pointer, fitted, stays under it at 100 %, within the
        // picture pixels one client pixel covered.
        const int x = width * 2 / 5;
        const int y = height * 3 / 5;
        ASSERT_TRUE(user::test::DoubleClickAt(preview, x, y));
        Grab grab = PreviewGrab();
        ExpectActualSize(grab);
        const int scale = (kLargeWidth + width - 1) / width;
        EXPECT_LE(std::abs(ShownAt(grab, x, y).x - x * kLargeWidth / width), scale);
        EXPECT_LE(std::abs(ShownAt(grab, x, y).y - y * kLargeHeight / height), scale);

        // The picture follows the pointer.
        const POINT before = ShownAt(grab, 0, 0);
        ASSERT_TRUE(user::test::Drag(preview, {x, y}, {x + 30, y - 20}, kDragSteps));
        grab = PreviewGrab();
        ExpectActualSize(grab);
        EXPECT_EQ(ShownAt(grab, 0, 0).x, before.x - 30);
        EXPECT_EQ(ShownAt(grab, 0, 0).y, before.y + 20);

        // Home and End reach the corners; a drag past them stops there.
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::Home));
        grab = PreviewGrab();
        EXPECT_EQ(ShownAt(grab, 0, 0).x, 0);
        EXPECT_EQ(ShownAt(grab, 0, 0).y, 0);
        ASSERT_TRUE(user::test::Drag(preview, {10, 10}, {width - 1, height - 1}, kDragSteps));
        EXPECT_EQ(ShownAt(PreviewGrab(), 0, 0).x, 0) << "clamped at the left";
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::End));
        grab = PreviewGrab();
        EXPECT_EQ(ShownAt(grab, width - 1, height - 1).x, kLargeWidth - 1);
        EXPECT_EQ(ShownAt(grab, width - 1, height - 1).y, kLargeHeight - 1);

        // A step is a tenth of the view, a page its height.
        const POINT end = ShownAt(grab, 0, 0);
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::Left));
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::Up));
        grab = PreviewGrab();
        EXPECT_EQ(ShownAt(grab, 0, 0).x, end.x - width / 10);
        EXPECT_EQ(ShownAt(grab, 0, 0).y, end.y - height / 10);
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::PageUp));
        EXPECT_EQ(ShownAt(PreviewGrab(), 0, 0).y, std::max(0, end.y - height / 10 - height));
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::Right));
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::PageDown));
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::Down));
        ExpectActualSize(PreviewGrab());
        EXPECT_EQ(ShownAt(PreviewGrab(), 0, 0).x, end.x);

        // Another double click fits it again.
        ASSERT_TRUE(user::test::DoubleClickAt(preview, x, y));
        EXPECT_EQ(PreviewGrab().pixels, fitted.pixels);
    });
}

// ---- What is saved -------------------------------------------------------------------------

TEST_F(Preview, NeverChangesWhatIsSavedNorThePictureAsLoaded) {
    PutLargePicture();
    const std::string first = (folder_ / "first.png").string();
    const std::string second = (folder_ / "second.png").string();
    RunDialog([&] {
        const auto save = [this](const std::string& path) {
            user::test::OnNextModalWindow([path] { EXPECT_TRUE(user::test::ChooseFile(path)); });
            ASSERT_TRUE(user::test::PressKeyIn(Dialog(), Key::CtrlS));
        };
        Open();
        ASSERT_TRUE(PreviewShown());
        Click(IDC_GRAY);
        save(first);

        const HWND preview = PreviewWindow();
        ASSERT_TRUE(user::test::DoubleClickAt(preview, 50, 50));
        ASSERT_TRUE(user::test::Drag(preview, {60, 60}, {10, 20}, kDragSteps));
        for (const Key key : {Key::End, Key::Left, Key::PageUp, Key::Home}) {
            ASSERT_TRUE(user::test::PressKeyIn(preview, key));
        }
        ASSERT_TRUE(user::test::ResizeWindow(preview, 500, 300));
        ASSERT_TRUE(user::test::DoubleClickAt(preview, 100, 100));
        ASSERT_TRUE(user::test::PressKeyIn(preview, Key::F9));
        ASSERT_TRUE(user::test::PressKeyIn(Dialog(), Key::F9));
        save(second);

        Click(IDC_UNDO);
        EXPECT_EQ(Shown(kLargeWidth / 4, kLargeHeight / 8), [] {
            std::vector<COLORREF> pixels;
            for (int y = 0; y < kLargeHeight / 8; ++y) {
                for (int x = 0; x < kLargeWidth / 4; ++x) {
                    pixels.push_back(PositionColour(x, y));
                }
            }
            return pixels;
        }()) << "the saved copy is the picture as loaded";
    });
    const std::vector<std::uint8_t> firstBytes = test_support::ReadBytes(first);
    EXPECT_FALSE(firstBytes.empty());
    EXPECT_EQ(test_support::ReadBytes(second), firstBytes);
}

}  // namespace
}  // namespace ui_test
