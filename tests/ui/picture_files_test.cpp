// The user's own pictures: one named at start, one asked for when "Aç" has nothing to open,
// another chosen with Ctrl+O or the system menu or dropped on the dialog in place of the
// current one, refusals that keep the current picture, and saving what the dialog shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "res/resource.h"
#include "tests/gdi/bmp_builder.h"
#include "tests/gdi/picture_builder.h"
#include "tests/gdi/save_calls_override.h"
#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"
#include "tests/ui/dialog_fixture.h"

namespace ui_test {
namespace {

using user::test::Key;

// A second picture, of another size, that no test mistakes for the fixture.
constexpr int kOtherWidth = 5;
constexpr int kOtherHeight = 2;
// Five colours to a row, two rows, the top row first. The builders get the size and the pixels
// separately, so a change to kOtherWidth or kOtherHeight needs a matching change here. None of the
// ten is a grey, which ExpectUndoGives relies on.
const std::vector<COLORREF> kOtherPixels = {
    RGB(1, 2, 3),     RGB(40, 50, 60),   RGB(70, 80, 90),   RGB(100, 110, 120), RGB(130, 140, 150),
    RGB(160, 170, 5), RGB(190, 200, 15), RGB(220, 230, 25), RGB(250, 3, 35),    RGB(9, 99, 199),
};

// PNG is lossless, so what the dialog shows can be compared with the same pixels exactly.
std::vector<BYTE> FixturePng() {
    return gdi::test::RgbPng(kFixtureWidth, kFixtureHeight, FixturePixels());
}
std::vector<BYTE> OtherPng() {
    return gdi::test::RgbPng(kOtherWidth, kOtherHeight, kOtherPixels);
}

// The pixels of a picture file as the program reads it; empty when it cannot.
std::vector<COLORREF> ReadBack(const std::string& path) {
    // The bitmap is this function's to delete. Its pixels are copied into a vector first, so the
    // result does not depend on the handle.
    const HBITMAP bitmap = LoadPictureFileA(path.c_str(), nullptr, nullptr);
    if (bitmap == nullptr) {
        // An empty result equals no real picture's pixels, so a failed load turns up as a failed
        // comparison in the caller.
        return {};
    }
    const std::vector<COLORREF> pixels = gdi::test::Pixels(*bitmap);
    DeleteObject(bitmap);
    return pixels;
}

// The helpers share one order of work: the answer to a modal window is queued first, then the key
// or click that opens the window is sent. By the time that call returns the window has been
// answered, so a test can check the result on the next line.
class PictureFiles : public DialogTest {
protected:
    // The next chooser that opens: what it shows goes into `shown`, then `path` is chosen in
    // it, or it is cancelled when `path` is empty.
    static void AnswerNextChooser(const std::string& path,
                                  user::test::FileDialogState* shown = nullptr) {
        // This runs after AnswerNextChooser has returned, so `path` and the pointer are captured
        // by value. What `shown` points to belongs to the caller and must still exist when the
        // chooser opens.
        user::test::OnNextModalWindow([path, shown] {
            // The state is read before the answer, because choosing or cancelling closes the
            // chooser.
            if (shown != nullptr) {
                *shown = user::test::ActiveFileDialog();
            }
            EXPECT_TRUE(path.empty() ? user::test::CancelFileDialog()
                                     : user::test::ChooseFile(path))
                << path;
        });
    }

    void OpenWithKeys(const std::string& path) {
        AnswerNextChooser(path);
        // A fatal assertion leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(user::test::PressKey(Key::CtrlO));
    }

    // Saves with Ctrl+S as `name` in the chooser; returns the message box shown, if any.
    user::test::MessageBoxState SaveWithKeys(const std::string& name) {
        // Stays as constructed when no box opens; callers tell the two cases apart by `box.shown`.
        user::test::MessageBoxState box;
        // The chooser comes up first and a message box can follow only once a name is chosen, so
        // the answers are queued in that order.
        AnswerNextChooser(name);
        user::test::AnswerNextMessageBox(box);
        // EXPECT rather than ASSERT: GoogleTest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(user::test::PressKey(Key::CtrlS));
        // An answer left in the queue would be spent on a window some later step opens, and would
        // write into `box` after this function has ended.
        user::test::ForgetModalWindowActions();  // the answer, when no box opened
        return box;
    }

    // Opens the system menu and reads its items.
    std::vector<user::test::MenuItemState> SystemMenu() {
        std::vector<user::test::MenuItemState> items;
        user::test::ProcessEvents();
        EXPECT_TRUE(user::test::PressKey(Key::AltSpace));
        // The states are copied while the menu is open. Escape then closes it, so the next key a
        // test presses goes to the dialog and not to the menu.
        items = user::test::OpenMenuItemStates();
        EXPECT_FALSE(items.empty()) << "the menu opened";
        user::test::PressKey(Key::Escape);
        return items;
    }

    // "Gri Ölçek" then "Geri Al": the picture comes back only from a copy of exactly its pixels.
    void ExpectUndoGives(const std::vector<COLORREF>& pixels, int width, int height) {
        Click(IDC_GRAY);
        EXPECT_NE(Shown(width, height), pixels);
        Click(IDC_UNDO);
        EXPECT_EQ(Shown(width, height), pixels);
    }
};

TEST_F(PictureFiles, AFileNamedAtStartIsShownAsTheDialogOpens) {
    const std::string path = PutFile("deniz.png", FixturePng());
    // The body never calls Open(): the path given to RunDialog is what loads the picture.
    RunDialog([this] { ExpectLoaded(FixturePixels()); }, Ending::ByFixture, path.c_str());
}

TEST_F(PictureFiles, AFileNamedAtStartThatCannotBeOpenedIsReportedOnceTheDialogShows) {
    user::test::MessageBoxState box;
    bool dialogShown = false;
    // Queued before RunDialog because the box opens by itself, with no key or click in the body
    // leading to it. `dialogShown` is read while the box is up, so it tells whether the dialog was
    // already visible at that moment, not merely later.
    ThenOnModalWindow([this, &box, &dialogShown] {
        dialogShown = user::test::State(Dialog()).visible;
        box = user::test::ActiveMessageBox();
        user::test::PressMessageBoxOk();
    });
    RunDialog(
        [&] {
            // Lets the box open and be answered before the values it fills in are checked.
            user::test::ProcessEvents();
            EXPECT_TRUE(dialogShown);
            EXPECT_EQ(box.text, "\"yok.png\" açılamadı: dosya bulunamadı.");
            ExpectNoPicture();
        },
        Ending::ByFixture, "yok.png");
}

TEST_F(PictureFiles, OpenWithNothingToOpenAsksForAPictureInTheWorkingDirectory) {
    PutFile("deniz.png", FixturePng());
    RunDialog([this] {
        user::test::FileDialogState chooser;
        // An empty path cancels the chooser, after its state has been copied into `chooser`. The
        // deniz.png put in the folder is not a file Open() takes by itself, so the chooser still
        // opens.
        AnswerNextChooser("", &chooser);
        Open();
        EXPECT_TRUE(chooser.shown);
        EXPECT_FALSE(chooser.save);
        EXPECT_EQ(chooser.title, "Resim Aç");
        EXPECT_EQ(std::filesystem::path(chooser.folder), folder_.Path());
        // Fatal, because front() and back() on an empty vector are undefined.
        ASSERT_FALSE(chooser.filters.empty());
        EXPECT_EQ(chooser.filters.front(), "Resimler (*.bmp *.png *.jpg *.jpeg)");
        EXPECT_EQ(chooser.filters.back(), "Tüm dosyalar (*)");
        ExpectNoPicture();  // cancelled: nothing changes

        // A bare name is enough, since the chooser already stands in the folder that holds the
        // file.
        AnswerNextChooser("deniz.png");
        Open();
        ExpectLoaded(FixturePixels());
    });
}

TEST_F(PictureFiles, ControlOReplacesThePictureAndUndoThenGivesTheNewOneWithTheSettingsKept) {
    PutFixturePicture();
    const std::string other = PutFile("diger.png", OtherPng());
    RunDialog([&] {
        Open();
        // Both settings are moved off their starting values, so finding them unchanged after the
        // second picture loads means they were kept and not merely reset.
        Perform({ClickOn(IDC_RED), DragTo(IDC_BRIGHTNESS_SLIDER, 40)});
        // Leaves an edit of the fixture to undo. Undo being disabled after the load then shows
        // that the old picture's history went with it.
        Click(IDC_GRAY);
        OpenWithKeys(other);
        EXPECT_EQ(Shown(kOtherWidth, kOtherHeight), kOtherPixels);
        EXPECT_FALSE(StateOf(IDC_UNDO).enabled);
        EXPECT_FALSE(StateOf(IDOK).enabled);
        EXPECT_FALSE(StateOf(IDC_RED).checked) << "the check boxes keep what the user set";
        EXPECT_EQ(SliderPos(IDC_BRIGHTNESS_SLIDER), 40);
        // The label gives the slider's position less 100: 40 - 100 = -60.
        EXPECT_EQ(StateOf(IDC_VALUE).text, BrightnessLabel(-60));
        // The fixture was taller: below the new picture the background shows again.
        const user::test::Grab grab = user::test::GrabClient(Dialog());
        // (0, 2) is the first point under the new picture, and index 2 * kFixtureWidth is the
        // fixture's pixel at that same point. If the old picture were not cleared away, the two
        // would be equal.
        EXPECT_NE(grab.At(0, kOtherHeight), FixturePixels()[kOtherHeight * kFixtureWidth]);
        ExpectUndoGives(kOtherPixels, kOtherWidth, kOtherHeight);
    });
}

TEST_F(PictureFiles, TheSystemMenuOpensAndSavesAndShowsTheKeysOnlySavingWaitsForAPicture) {
    PutFixturePicture();
    const std::string other =
        PutFile("diger.bmp", PictureFile(kOtherWidth, kOtherHeight, kOtherPixels));
    RunDialog([&] {
        // Returns a copy, so it can also be used on the temporary list that SystemMenu() gives. A
        // missing item yields a default state, and the checks on its text or enabled flag fail
        // without reading past the end.
        auto item = [](const std::vector<user::test::MenuItemState>& items, const char* text) {
            const auto found = std::find_if(items.begin(), items.end(),
                                            [text](const auto& i) { return i.text == text; });
            return found == items.end() ? user::test::MenuItemState{} : *found;
        };
        std::vector<user::test::MenuItemState> items = SystemMenu();
        // Items are read with the "&" that marks the access key, but ChooseMenuItem below takes
        // the text without it.
        EXPECT_EQ(item(items, "Resim &Aç...").keyText, "Ctrl+O");
        EXPECT_TRUE(item(items, "Resim &Aç...").enabled);
        EXPECT_EQ(item(items, "&Farklı Kaydet...").keyText, "Ctrl+S");
        EXPECT_FALSE(item(items, "&Farklı Kaydet...").enabled);

        // With no picture, Ctrl+S opens no chooser.
        ASSERT_TRUE(user::test::PressKey(Key::CtrlS));
        EXPECT_FALSE(user::test::ActiveFileDialog().shown);

        AnswerNextChooser(other);
        ASSERT_TRUE(user::test::PressKey(Key::AltSpace));
        ASSERT_TRUE(user::test::ChooseMenuItem("Resim Aç..."));
        EXPECT_EQ(Shown(kOtherWidth, kOtherHeight), kOtherPixels);
        EXPECT_TRUE(item(SystemMenu(), "&Farklı Kaydet...").enabled);

        user::test::FileDialogState chooser;
        AnswerNextChooser("", &chooser);
        ASSERT_TRUE(user::test::PressKey(Key::AltSpace));
        ASSERT_TRUE(user::test::ChooseMenuItem("Farklı Kaydet..."));
        EXPECT_TRUE(chooser.save);
        EXPECT_EQ(chooser.title, "Farklı Kaydet");
        EXPECT_EQ(std::filesystem::path(chooser.folder), folder_.Path());
        // The suffix goes between the stem and the extension: "diger.bmp" gives
        // "diger-düzenlenmiş.bmp", so accepting the proposal does not overwrite the picture that
        // was opened.
        EXPECT_EQ(chooser.fileName, "diger-düzenlenmiş.bmp") << "never the loaded file itself";
    });
}

// The save chooser proposes a new name in the format of the picture shown, under its filter.
struct ProposedCase : test_support::NamedRow {
    std::string loaded;
    // The bytes decide how the file is read, the name only what is proposed: "deniz.resim" holds a
    // PNG and loads like one.
    std::vector<BYTE> file;
    std::string proposed;
    std::string filter;
};

class Proposed : public PictureFiles, public testing::WithParamInterface<ProposedCase> {};

TEST_P(Proposed, NameAndFilter) {
    const std::string path = PutFile(GetParam().loaded, GetParam().file);
    RunDialog(
        [] {
            // AnswerNextChooser and GetParam are static, so this body captures nothing.
            user::test::FileDialogState chooser;
            AnswerNextChooser("", &chooser);
            ASSERT_TRUE(user::test::PressKey(Key::CtrlS));
            EXPECT_EQ(chooser.fileName, GetParam().proposed);
            EXPECT_EQ(chooser.selectedFilter, GetParam().filter);
        },
        Ending::ByFixture, path.c_str());
}

// The upper-case row keeps its extension as typed, "DENIZ.JPG" to "DENIZ-düzenlenmiş.JPG", while
// ".resim", which cannot be saved to, is replaced and not added to.
INSTANTIATE_TEST_SUITE_P(
    Rows, Proposed,
    testing::Values(
        ProposedCase{{"png"}, "deniz.png", FixturePng(), "deniz-düzenlenmiş.png", "PNG (*.png)"},
        ProposedCase{{"upper_case_jpeg"},
                     "DENIZ.JPG",
                     gdi::test::EncodeJpeg(kFixtureWidth, kFixtureHeight, FixturePixels()),
                     "DENIZ-düzenlenmiş.JPG",
                     "JPEG (*.jpg *.jpeg)"},
        ProposedCase{{"a_name_not_saved_to_takes_png"},
                     "deniz.resim",
                     FixturePng(),
                     "deniz-düzenlenmiş.png",
                     "PNG (*.png)"}),
    test_support::kRowName);

TEST_F(PictureFiles, AFileDroppedOnTheDialogReplacesThePicture) {
    PutFixturePicture();
    const std::string other = PutFile("diger.png", OtherPng());
    RunDialog([&] {
        Open();
        // A drop opens no chooser, so nothing is queued. The Undo check after it makes sure this
        // way in renews the copy too, as Ctrl+O does.
        ASSERT_TRUE(user::test::DropFiles(Dialog(), {other}));
        EXPECT_EQ(Shown(kOtherWidth, kOtherHeight), kOtherPixels);
        ExpectUndoGives(kOtherPixels, kOtherWidth, kOtherHeight);
    });
}

// Each refusal names the file and why, and keeps the current picture, its copy and the screen.
struct KeptCase : test_support::NamedRow {
    std::vector<BYTE> file;
    // Only the part between "açılamadı: " and the closing full stop, both of which the test adds.
    std::string reason;  // UTF-8, as shown
};

class Kept : public PictureFiles, public testing::WithParamInterface<KeptCase> {};

TEST_P(Kept, ARefusedPictureLeavesTheCurrentOneAsItWas) {
    PutFixturePicture();
    const std::string refused = PutFile("bozuk.png", GetParam().file);
    RunDialog([&] {
        Open();
        Perform({ClickOn(IDC_REFRESH), ClickOn(IDC_GRAY)});  // an edit on screen, stacking
        // Taken after the edit and before the refusal: comparing with the loaded pixels instead
        // would miss a refusal that quietly undid the edit.
        const std::vector<COLORREF> edited = ShownFixtureArea();
        user::test::MessageBoxState box;
        // Two windows open in turn from the one key press, the chooser and then the refusal, and
        // the answers are queued in the same order.
        AnswerNextChooser(refused);
        user::test::AnswerNextMessageBox(box);
        ASSERT_TRUE(user::test::PressKey(Key::CtrlO));
        EXPECT_EQ(box.text, "\"" + refused + "\" açılamadı: " + GetParam().reason + ".");
        EXPECT_EQ(ShownFixtureArea(), edited);
        EXPECT_FALSE(StateOf(IDOK).enabled);
        EXPECT_TRUE(StateOf(IDC_UNDO).enabled);
        Click(IDC_UNDO);
        EXPECT_EQ(ShownFixtureArea(), FixturePixels()) << "the copy is the loaded picture's";
    });
}

std::vector<BYTE> CutShort() {
    std::vector<BYTE> png = FixturePng();
    // A PNG ends with a 12-byte IEND chunk, so 20 bytes take that and the last 8 of the chunk
    // before it. The signature and header survive, so the file is still known as a PNG and is
    // refused as damaged, not as another format.
    png.resize(png.size() - 20);
    return png;
}

// A hundred bytes that declare 60000 x 60000 pixels.
std::vector<BYTE> Bomb() {
    // 60000 x 60000 is 3.6 thousand million pixels, or 10.8 GB at three bytes each, declared in 8
    // + 25 + 52 + 12 = 97 bytes of file.
    const std::vector<BYTE> header =
        gdi::test::PngHeaderData(60000, 60000, 8, gdi::test::PngColour::kRgb);
    std::vector<BYTE> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The header chunk must come first and IEND last. The forty zero bytes between them are no
    // valid compressed data, so "resim çok büyük" in place of "bozuk" means the declared size
    // alone was enough to refuse.
    for (const std::vector<BYTE>& chunk :
         {gdi::test::PngChunk("IHDR", header), gdi::test::PngChunk("IDAT", std::vector<BYTE>(40)),
          gdi::test::PngChunk("IEND", {})}) {
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    return png;
}

// Each row is written as "bozuk.png", so the GIF and JPEG rows also show that the content, not the
// extension, decides the format. The JPEG has 2 x 2 pixels of four channels, hence 16 bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, Kept,
    testing::Values(KeptCase{{"damaged"}, CutShort(), "resim dosyası bozuk"},
                    KeptCase{{"another_format"},
                             {'G', 'I', 'F', '8', '9', 'a', 0, 0},
                             "bu resim türü desteklenmiyor; okunan türler: BMP, PNG, JPEG"},
                    KeptCase{{"cmyk_jpeg"},
                             gdi::test::EncodeYcckJpeg(2, 2, std::vector<BYTE>(16, 128)),
                             "bu resim türü desteklenmiyor; okunan türler: BMP, PNG, JPEG"},
                    KeptCase{{"a_bomb"}, Bomb(), "resim çok büyük"}),
    test_support::kRowName);

// Saving: the format follows the extension, and what is saved is what the dialog shows.
struct SaveCase : test_support::NamedRow {
    std::string typed;
    // Differs from `typed` only where an extension is added: "gri" is saved as "gri.png".
    std::string file;
    int tolerance;  // per channel: 0 for the lossless formats
};

class Saved : public PictureFiles, public testing::WithParamInterface<SaveCase> {};

TEST_P(Saved, WhatTheDialogShowsIsWhatIsReadBack) {
    PutFixturePicture();
    RunDialog([&] {
        Open();
        Click(IDC_GRAY);
        const std::vector<COLORREF> shown = ShownFixtureArea();
        const user::test::MessageBoxState box = SaveWithKeys(GetParam().typed);
        EXPECT_FALSE(box.shown) << box.text;
        const std::vector<COLORREF> saved = ReadBack((folder_ / GetParam().file).string());
        // Fatal, because the loop indexes both vectors with one counter, and ReadBack returns an
        // empty one when the file is missing or unreadable.
        ASSERT_EQ(saved.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // A COLORREF keeps red in its lowest byte, then green, then blue. The bytes are
            // unsigned, so they become int before the subtraction; otherwise 3 - 5 would wrap to a
            // huge value.
            for (int shift : {0, 8, 16}) {
                const int difference = std::abs(static_cast<int>((saved[i] >> shift) & 0xFF) -
                                                static_cast<int>((shown[i] >> shift) & 0xFF));
                EXPECT_LE(difference, GetParam().tolerance) << "pixel " << i;
            }
        }
    });
}

// With a tolerance of 12, a channel shown as 100 may come back from a JPEG as anything from 88 to
// 112.
INSTANTIATE_TEST_SUITE_P(Rows, Saved,
                         testing::Values(SaveCase{{"png"}, "gri.png", "gri.png", 0},
                                         SaveCase{{"bmp"}, "gri.bmp", "gri.bmp", 0},
                                         SaveCase{{"jpeg"}, "gri.jpg", "gri.jpg", 12},
                                         SaveCase{{"upper_case_jpeg"}, "GRI.JPEG", "GRI.JPEG", 12},
                                         SaveCase{{"no_extension_takes_png"}, "gri", "gri.png", 0}),
                         test_support::kRowName);

TEST_F(PictureFiles, SavingOntoAFileAsksFirstAndNoLeavesItUntouched) {
    PutFixturePicture();
    // Not a picture, so ReadBack can succeed on this file only after the save has really replaced
    // it.
    const std::vector<BYTE> old = {'e', 's', 'k', 'i'};
    const std::string target = PutFile("hedef.png", old);
    RunDialog([&] {
        Open();
        Click(IDC_GRAY);
        user::test::MessageBoxState question;
        // The question opens while ChooseFile is at work, so its answer is queued from inside the
        // chooser's own action, just before the name is chosen.
        user::test::OnNextModalWindow([&] {
            user::test::AnswerNextMessageBox(question, IDNO);
            EXPECT_FALSE(user::test::ChooseFile(target)) << "No goes back to the chooser";
            // After No the chooser is still open and has to be closed here, or the key press that
            // opened it would not come to an end.
            EXPECT_TRUE(user::test::CancelFileDialog());
        });
        ASSERT_TRUE(user::test::PressKey(Key::CtrlS));
        EXPECT_EQ(question.text, "“hedef.png” zaten var. Değiştirmek istiyor musunuz?");
        EXPECT_EQ(test_support::ReadBytes(target), old);

        user::test::OnNextModalWindow([&] {
            user::test::AnswerNextMessageBox(question, IDYES);
            EXPECT_TRUE(user::test::ChooseFile(target));
        });
        ASSERT_TRUE(user::test::PressKey(Key::CtrlS));
        EXPECT_EQ(ReadBack(target), ShownFixtureArea());
    });
}

// A save that fails says why, and leaves the file it would replace and its folder as they were.
struct FailedSaveCase : test_support::NamedRow {
    // The calls a save makes to the system, in the order write, fsync, rename; a row swaps one for
    // a version that fails.
    gdi::SaveCallTable calls;
    std::string reason;
};

class FailedSave : public PictureFiles, public testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, LeavesTheTargetAndTheFolderAsTheyWere) {
    PutFixturePicture();
    const std::vector<BYTE> old = {'e', 's', 'k', 'i'};
    const std::string target = PutFile("hedef.bmp", old);
    // Taken once the target exists. The later comparison covers the whole folder, so a temporary
    // file left behind by the failed save fails it too.
    const test_support::Snapshot before = test_support::TakeSnapshot(folder_.Path());
    RunDialog([&] {
        Open();
        Click(IDC_GRAY);
        // Set up before the table is overwritten, and alive until the end of the body, past the
        // last check.
        gdi::test::SaveCallsOverride restored;
        gdi::SaveCalls() = GetParam().calls;
        user::test::MessageBoxState question;
        user::test::MessageBoxState failure;
        user::test::OnNextModalWindow([&] {
            user::test::AnswerNextMessageBox(question, IDYES);
            EXPECT_TRUE(user::test::ChooseFile(target));
            user::test::AnswerNextMessageBox(failure);  // after the question, once it is asked
        });
        ASSERT_TRUE(user::test::PressKey(Key::CtrlS));
        EXPECT_EQ(failure.text, "\"" + target + "\" kaydedilemedi: " + GetParam().reason + ".");
        EXPECT_EQ(failure.icon, MB_ICONERROR);
        EXPECT_EQ(test_support::ReadBytes(target), old);
        EXPECT_EQ(test_support::TakeSnapshot(folder_.Path()), before);
        EXPECT_TRUE(user::test::State(Dialog()).visible) << "the program runs on";
    });
}

// The first row fails while data is being written, the second after writing and syncing have
// succeeded, when a complete new file exists and has to be cleared away again.
INSTANTIATE_TEST_SUITE_P(
    Rows, FailedSave,
    testing::Values(FailedSaveCase{{"disk_full"},
                                   {gdi::test::FailingWrite<ENOSPC>, ::fsync, ::rename},
                                   "diskte yer kalmadı"},
                    FailedSaveCase{{"rename_refused"},
                                   {::write, ::fsync, gdi::test::FailingRename<EACCES>},
                                   "yazma izni yok"}),
    test_support::kRowName);

}  // namespace
}  // namespace ui_test
