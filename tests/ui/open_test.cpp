// The dialog from its start to a loaded picture: the start state, "Aç" and the Enter key, and
// the pictures "Aç" refuses, after which it stays ready for another try.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/afx_core/page_source.h"
#include "res/resource.h"
#include "tests/gdi/bmp_builder.h"
#include "tests/support/named_row.h"
#include "tests/ui/dialog_fixture.h"

namespace ui_test {
namespace {

using user::test::Key;

class Opening : public DialogTest {};

TEST_F(Opening, StartsWithNoPictureTheSlidersCentredAndTheFocusOnOpen) {
    RunDialog([this] {
        ExpectNoPicture();
        EXPECT_TRUE(StateOf(IDC_ABOUT).enabled);
        EXPECT_TRUE(StateOf(IDCANCEL).enabled);
        EXPECT_TRUE(StateOf(IDOK).focused);
        EXPECT_TRUE(StateOf(IDOK).isDefault);
        for (const int id : {IDC_RED, IDC_GREEN, IDC_BLUE, IDC_REFRESH}) {
            EXPECT_TRUE(StateOf(id).checked) << "checkbox " << id;
        }
        EXPECT_EQ(SliderPos(IDC_BRIGHTNESS_SLIDER), 100);
        EXPECT_EQ(StateOf(IDC_VALUE).text, "Değer 0");
        for (const int id : {IDC_RED_SLIDER, IDC_GREEN_SLIDER, IDC_BLUE_SLIDER}) {
            EXPECT_EQ(SliderPos(id), 10) << "slider " << id;
            EXPECT_EQ(SendMessageA(Item(id), TBM_GETRANGEMIN, 0, 0), 2);
            EXPECT_EQ(SendMessageA(Item(id), TBM_GETRANGEMAX, 0, 0), 50);
        }
        for (const int id : {IDC_RED_VALUE, IDC_GREEN_VALUE, IDC_BLUE_VALUE}) {
            EXPECT_EQ(StateOf(id).text, "1.0") << "label " << id;
        }
        EXPECT_EQ(user::test::State(Dialog()).text, "Image Processing");
        EXPECT_NE(SendMessageA(Dialog(), WM_QUERYDRAGICON, 0, 0), 0) << "the program's icon";
    });
}

TEST_F(Opening, ShowsThePicturePixelForPixelAtTheTopLeftAndEnablesTheEffects) {
    // A picture wider than the free area is drawn at its full size under the controls.
    constexpr int kWidth = 500;
    constexpr int kHeight = 5;
    std::vector<COLORREF> pixels;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        pixels.push_back(RGB(i % 256, (i / 7) % 256, (i * 13) % 256));
    }
    PutPicture(PictureFile(kWidth, kHeight, pixels));
    RunDialog([&] {
        Open();
        EXPECT_FALSE(StateOf(IDOK).enabled);
        EXPECT_TRUE(StateOf(IDC_GRAY).enabled);
        EXPECT_TRUE(StateOf(IDC_GAMMA).enabled);
        EXPECT_TRUE(StateOf(IDC_BRIGHTNESS).enabled);
        EXPECT_FALSE(StateOf(IDC_UNDO).enabled);
        EXPECT_EQ(Shown(kWidth, kHeight), pixels);
        const user::test::Grab grab = user::test::GrabClient(Dialog());
        EXPECT_NE(grab.At(0, kHeight), pixels[0]) << "nothing is drawn below the picture";
    });
}

// What the screen showed when the saved copy first asked the kernel for a large block: the
// moment the copy is well under way.
struct ScreenDuringCopy {
    HWND dialog = nullptr;
    bool seen = false;
    user::test::Grab grab;
    bool grayEnabled = true;
};
ScreenDuringCopy duringCopy;
afx::PageSource watchedPages;

void* MapWatchingTheScreen(std::size_t bytes) noexcept {
    if (!duringCopy.seen) {
        duringCopy.seen = true;
        duringCopy.grab = user::test::GrabClientUnpainted(duringCopy.dialog);
        duringCopy.grayEnabled = IsWindowEnabled(GetDlgItem(duringCopy.dialog, IDC_GRAY)) != FALSE;
    }
    return watchedPages.map(bytes);
}

// A large picture's copy takes most of a load's time, so the picture reaches the screen before
// it, and the effects wait for it.
TEST_F(Opening, ThePictureIsOnScreenWhileItsCopyIsMadeAndTheEffectsWaitForIt) {
    constexpr int kSide = 1000;  // a 40 MB copy, in the arenas' large blocks
    std::vector<COLORREF> pixels;
    for (int i = 0; i < kSide * kSide; ++i) {
        pixels.push_back(RGB(i % 251, (i / 3) % 256, 255 - i % 256));
    }
    PutPicture(PictureFile(kSide, kSide, pixels));
    RunDialog([&] {
        duringCopy = {};
        duringCopy.dialog = Dialog();
        watchedPages = afx::ExchangePageSource(
            {&MapWatchingTheScreen,
             [](void* block, std::size_t bytes) noexcept { watchedPages.unmap(block, bytes); }});
        Open();
        afx::ExchangePageSource(watchedPages);
        ASSERT_TRUE(duringCopy.seen) << "the copy took no large block";
        EXPECT_FALSE(duringCopy.grayEnabled);
        const user::test::Grab& grab = duringCopy.grab;
        constexpr int kChecked = 150;  // inside the free area, clear of the controls
        ASSERT_GE(grab.width, kChecked);
        ASSERT_GE(grab.height, kChecked);
        for (int y = 0; y < kChecked; ++y) {
            for (int x = 0; x < kChecked; ++x) {
                ASSERT_EQ(grab.At(x, y), pixels[static_cast<std::size_t>(y) * kSide + x])
                    << "at (" << x << ", " << y << ")";
            }
        }
        EXPECT_TRUE(StateOf(IDC_GRAY).enabled);
    });
}

// Minimised, the dialog draws its icon centred in the client area instead of the picture, and
// the picture comes back when the dialog does.
TEST_F(Opening, AMinimisedDialogDrawsItsIconCentredInsteadOfThePicture) {
    PutFixturePicture();
    RunDialog([this] {
        Open();
        ASSERT_TRUE(user::test::SetMinimized(Dialog(), true));
        ASSERT_TRUE(IsIconic(Dialog()));
        const user::test::Grab grab = user::test::GrabClient(Dialog());
        ASSERT_GT(grab.width, 0);
        const COLORREF background = grab.At(0, 0);
        EXPECT_NE(ShownFixtureArea(), FixturePixels()) << "no picture while minimised";

        const int size = GetSystemMetrics(SM_CXICON);
        const int left = (grab.width - size + 1) / 2;
        const int top = (grab.height - size + 1) / 2;
        // The free area, left of the "Parlaklık" group and above the "Ayarlar" group: the
        // controls stay drawn.
        RECT free{0, 0, 207, 186};
        ASSERT_TRUE(MapDialogRect(Dialog(), &free));
        int drawn = 0;
        for (int y = 0; y < free.bottom; ++y) {
            for (int x = 0; x < free.right; ++x) {
                if (grab.At(x, y) == background) {
                    continue;
                }
                const bool inIcon = x >= left && x < left + size && y >= top && y < top + size;
                EXPECT_TRUE(inIcon) << "drawn at (" << x << ", " << y << ")";
                drawn += inIcon ? 1 : 0;
                if (!inIcon) {
                    return;
                }
            }
        }
        EXPECT_GT(drawn, size * size / 2) << "most of the icon shows";

        ASSERT_TRUE(user::test::SetMinimized(Dialog(), false));
        EXPECT_EQ(ShownFixtureArea(), FixturePixels());
    });
}

TEST_F(Opening, EnterPressesOpenAtStartAndNothingOnceItIsDisabled) {
    PutFixturePicture();
    RunDialog([this] {
        ASSERT_TRUE(user::test::PressKey(Key::Enter));
        ExpectLoaded(FixturePixels());
        ASSERT_TRUE(user::test::PressKey(Key::Enter));
        EXPECT_TRUE(user::test::State(Dialog()).visible) << "Enter never closes the dialog";
        ExpectLoaded(FixturePixels());
    });
}

// Refused pictures: each is reported in Turkish, naming the file and why, and the dialog stays
// without a picture with "Aç" enabled, so that a good file put in place then loads.
enum class Placed { File, Folder, NamedPipe, LinkLoop };

struct RefusedCase : test_support::NamedRow {
    Placed placed;
    std::vector<BYTE> file;
    std::string reason;  // UTF-8, as shown
};

class Refused : public DialogTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, SaysWhyAndKeepsOpenReadyForAGoodFile) {
    const RefusedCase& row = GetParam();
    if (row.placed == Placed::File) {
        PutPicture(row.file);
    } else if (row.placed == Placed::Folder) {
        std::filesystem::create_directory(folder_ / "4.bmp");
    } else if (row.placed == Placed::NamedPipe) {
        ASSERT_EQ(::mkfifo((folder_ / "4.bmp").c_str(), 0600), 0);
    } else if (row.placed == Placed::LinkLoop) {
        std::filesystem::create_symlink("4.bmp", folder_ / "4.bmp");
    }
    RunDialog([&] {
        const user::test::MessageBoxState box = OpenRefused();
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.caption, "Image Processing");
        EXPECT_EQ(box.icon, MB_ICONERROR);
        EXPECT_NE(box.text.find("\"4.bmp\" açılamadı: " + row.reason), std::string::npos)
            << box.text;
        ExpectNoPicture();

        PutFixturePicture();
        Open();
        ExpectLoaded(FixturePixels());
    });
}

const std::vector<BYTE> kGoodFile = PictureFile(kFixtureWidth, kFixtureHeight, FixturePixels());

std::vector<BYTE> SixtyFourBitsAPixel() {
    gdi::test::BmpLayout layout;
    layout.bitCount = 64;
    layout.pixels = std::vector<BYTE>(8);
    return gdi::test::BuildBmp(layout);
}

// A few bytes of run-length data can declare more pixels than any picture may have.
std::vector<BYTE> OverThePixelCap() {
    gdi::test::BmpLayout layout;
    layout.width = 1 << 14;
    layout.height = (1 << 13) + 1;
    layout.bitCount = 8;
    layout.compression = gdi::BI_RLE8;
    layout.coloursUsed = 256;
    layout.palette = std::vector<COLORREF>(256);
    layout.pixels = {0, 1};
    return gdi::test::BuildBmp(layout);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Refused,
    testing::Values(
        RefusedCase{{"a_folder"}, Placed::Folder, {}, "bir klasör"},
        RefusedCase{{"a_named_pipe"}, Placed::NamedPipe, {}, "düzenli bir dosya değil"},
        RefusedCase{{"a_symbolic_link_loop"}, Placed::LinkLoop, {}, "sembolik bağlantı döngüsü"},
        RefusedCase{{"not_a_bitmap"},
                    Placed::File,
                    {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'},
                    "bu resim türü desteklenmiyor; okunan türler: BMP, PNG, JPEG"},
        RefusedCase{{"header_cut_short"},
                    Placed::File,
                    gdi::test::Truncated(kGoodFile, 30),
                    "resim dosyası bozuk"},
        RefusedCase{{"pixels_cut_short"},
                    Placed::File,
                    gdi::test::Truncated(kGoodFile, kGoodFile.size() - 3),
                    "resim dosyası bozuk"},
        RefusedCase{{"sixty_four_bits_a_pixel"},
                    Placed::File,
                    SixtyFourBitsAPixel(),
                    "bu resim türü desteklenmiyor"},
        RefusedCase{{"over_the_pixel_cap"}, Placed::File, OverThePixelCap(), "resim çok büyük"}),
    test_support::kRowName);

}  // namespace
}  // namespace ui_test
