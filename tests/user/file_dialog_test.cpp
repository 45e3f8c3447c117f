// The file choosers, driven as a user drives them: what they show of the request, what comes
// back, the default extension, the overwrite question, and the failures.
#include <filesystem>
#include <string>

#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

namespace ut = user::test;
using Filters = std::vector<std::string>;

// Two filters; "Tüm dosyalar" in Windows-1254. The literal's own NUL ends the list.
constexpr char kFilter[] = "Resimler\0*.png;*.bmp\0T\xFCm dosyalar\0*.*\0";
// File names are UTF-8 bytes, eleven for these six letters, unlike titles and filters, which the
// requests give in Windows-1254.
constexpr char kNonAscii[] = "\xC4\x9F\xC3\xBC\xC5\x9F\x69\xC3\xB6\xC3\xA7";  // ğüşiöç

// Holds a request that is valid as it stands, so each test changes only the fields it is about.
// The request points into this object's own members, which must outlive every chooser call.
class ChooserTest : public user_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Kept in a member because lpstrInitialDir stores only a pointer; a temporary string would
        // be gone before the chooser reads it.
        folderBytes_ = folder_.Path().string();
        request_.lStructSize = sizeof(request_);
        request_.lpstrFilter = kFilter;
        // Filters count from 1, so this is the first of the two.
        request_.nFilterIndex = 1;
        request_.lpstrFile = file_;
        request_.nMaxFile = sizeof file_;
        request_.lpstrInitialDir = folderBytes_.c_str();
    }

    // Opens the chooser over the test dialog, runs `inside` once it shows, and returns what
    // the call returned. The owner's state while the chooser was open is in ownerEnabled_.
    BOOL Choose(bool save, std::function<void()> inside) {
        // Neither TRUE nor FALSE, so a chooser that was never called cannot pass for one that was
        // cancelled.
        BOOL result = -1;
        Run(IDD_TEST, [&](HWND dialog) {
            request_.hwndOwner = dialog;
            // Has to be set up before the chooser opens, since the call below returns only once it
            // has closed. `inside` must therefore choose a file or cancel, or the test would hang.
            ut::OnNextModalWindow([&, dialog] {
                ownerEnabled_ = IsWindowEnabled(dialog) != FALSE;
                inside();
            });
            result = save ? GetSaveFileNameA(&request_) : GetOpenFileNameA(&request_);
            // Checked after the call: the owner has to be usable again whatever the outcome.
            EXPECT_TRUE(IsWindowEnabled(dialog));
        });
        return result;
    }

    // std::string::copy adds no NUL. Stopping one byte short leaves the last zero of file_ in
    // place, so at most 511 bytes are proposed.
    void Propose(const std::string& name) { name.copy(file_, sizeof file_ - 1); }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // The single byte is of no interest; the file only has to exist.
    void Make(const std::string& name) const {
        test_support::WriteBytes(folder_ / name, std::vector<std::uint8_t>{1});
    }

    test_support::ScratchFolder folder_{"file_dialog_test"};
    std::string folderBytes_;
    char file_[512] = {};
    OPENFILENAMEA request_{};
    // Starts as true, so expecting false also proves that the chooser really opened.
    bool ownerEnabled_ = true;
};

TEST_F(ChooserTest, OpenShowsTheRequestOverItsDisabledOwnerAndCancelChangesNothing) {
    request_.lpstrTitle = "Resim A\xE7";  // "Resim Aç"
    request_.nFilterIndex = 2;
    ut::FileDialogState shown;
    const BOOL result = Choose(false, [&] {
        shown = ut::ActiveFileDialog();
        EXPECT_TRUE(ut::CancelFileDialog());
    });
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // Cancelling leaves the buffer as it was, here empty, and counts as no error: the code checked
    // above is 0.
    EXPECT_STREQ(file_, "");
    EXPECT_FALSE(ownerEnabled_);
    EXPECT_TRUE(shown.shown);
    EXPECT_FALSE(shown.save);
    EXPECT_EQ(shown.title, "Resim Aç");
    EXPECT_EQ(shown.folder, folderBytes_);
    EXPECT_EQ(shown.fileName, "");
    // Each filter shows its name followed by its patterns in brackets, with the semicolons of the
    // request turned into spaces.
    EXPECT_EQ(shown.filters, (Filters{"Resimler (*.png *.bmp)", "Tüm dosyalar (*.*)"}));
    EXPECT_EQ(shown.selectedFilter, "Tüm dosyalar (*.*)");
    EXPECT_FALSE(ut::ActiveFileDialog().shown);
}

TEST_F(ChooserTest, TheProposedNameMayBringItsOwnFolder) {
    std::filesystem::create_directory(folder_ / "alt");
    Propose(Path("alt/" + std::string(kNonAscii) + ".png"));
    // A folder that differs from the proposed name's, to show that the one in the name wins. The
    // name is then shown without its folder.
    request_.lpstrInitialDir = "/";
    ut::FileDialogState shown;
    Choose(true, [&] {
        shown = ut::ActiveFileDialog();
        ut::CancelFileDialog();
    });
    EXPECT_TRUE(shown.save);
    // No title was requested, so the chooser falls back to its own.
    EXPECT_EQ(shown.title, "Save As");
    EXPECT_EQ(shown.folder, Path("alt"));
    EXPECT_EQ(shown.fileName, std::string(kNonAscii) + ".png");
}

TEST_F(ChooserTest, WithoutAnInitialFolderTheWorkingDirectoryShows) {
    request_.lpstrInitialDir = nullptr;
    request_.lpstrFilter = nullptr;
    ut::FileDialogState shown;
    Choose(false, [&] {
        shown = ut::ActiveFileDialog();
        ut::CancelFileDialog();
    });
    EXPECT_EQ(shown.title, "Open");
    EXPECT_EQ(shown.folder, std::filesystem::current_path().string());
}

TEST_F(ChooserTest, ChoosingAFileReturnsItsPathAndTheFilterInUse) {
    Make("a.png");
    request_.Flags = OFN_FILEMUSTEXIST;
    // Zero selects no filter in particular; on return the request holds 1, the filter actually in
    // use.
    request_.nFilterIndex = 0;
    bool chosen = false;
    const BOOL result = Choose(false, [&] { chosen = ut::ChooseFile("a.png"); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::string(file_), Path("a.png"));
    EXPECT_EQ(request_.nFilterIndex, 1u);
}

TEST_F(ChooserTest, AnOpenChooserForExistingFilesTakesNoMissingOne) {
    request_.Flags = OFN_FILEMUSTEXIST;
    // Starts opposite to what is expected, so a callback that never ran would fail the test.
    bool chosen = true;
    bool stillShown = false;
    const BOOL result = Choose(false, [&] {
        chosen = ut::ChooseFile("yok.png");
        stillShown = ut::ActiveFileDialog().shown;
        // The refused name left the chooser open, so it has to be cancelled for the call to
        // return.
        ut::CancelFileDialog();
    });
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(result, FALSE);
}

struct TypedRow : test_support::NamedRow {
    std::string typed;
    // The expected name inside the scratch folder; the chooser returns the full path.
    std::string saved;
};

class SaveNameTest : public ChooserTest, public testing::WithParamInterface<TypedRow> {};

TEST_P(SaveNameTest, ComesBackAsTheFileSystemsBytesWithTheDefaultExtension) {
    // Given without its dot. It is added only to names that have no extension: "yeni" becomes
    // "yeni.png", while "yeni.bmp" stays as typed.
    request_.lpstrDefExt = "png";
    bool chosen = false;
    const BOOL result = Choose(true, [&] { chosen = ut::ChooseFile(GetParam().typed); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(std::string(file_), Path(GetParam().saved));
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, SaveNameTest,
    testing::Values(TypedRow{{"without_extension"}, "yeni", "yeni.png"},
                    TypedRow{{"with_its_own_extension"}, "yeni.bmp", "yeni.bmp"},
                    TypedRow{{"non_ascii"}, kNonAscii, std::string(kNonAscii) + ".png"},
                    TypedRow{{"non_ascii_with_extension"},
                             std::string(kNonAscii) + ".png",
                             std::string(kNonAscii) + ".png"}),
    test_support::kRowName);

TEST_F(ChooserTest, NoToTheOverwriteQuestionGoesBackToTheChooser) {
    Make("var.png");
    request_.Flags = OFN_OVERWRITEPROMPT;
    // Also becomes the caption of the overwrite question, as checked below.
    request_.lpstrTitle = "Kaydet";
    ut::MessageBoxState question;
    bool pressed = false;
    bool chosen = true;
    bool stillShown = false;
    const BOOL result = Choose(true, [&] {
        // The answer must be arranged first, because the question opens while ChooseFile is still
        // running.
        ut::AnswerNextMessageBox(question, IDNO, &pressed);
        chosen = ut::ChooseFile("var.png");
        stillShown = ut::ActiveFileDialog().shown;
        ut::CancelFileDialog();
    });
    EXPECT_TRUE(pressed);
    EXPECT_EQ(question.text,
              "\xE2\x80\x9Cvar.png\xE2\x80\x9D zaten var. De\xC4\x9Fi\xC5\x9Ftirmek istiyor "
              "musunuz?");
    EXPECT_EQ(question.caption, "Kaydet");
    EXPECT_EQ(question.buttons, (std::vector<int>{IDYES, IDNO}));
    // A No makes the choice fail without closing the chooser, so the user can pick another name.
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(result, FALSE);
}

TEST_F(ChooserTest, YesToTheOverwriteQuestionChoosesTheFile) {
    Make("var.png");
    request_.Flags = OFN_OVERWRITEPROMPT;
    request_.lpstrDefExt = "png";
    ut::MessageBoxState question;
    const BOOL result = Choose(true, [&] {
        ut::AnswerNextMessageBox(question, IDYES);
        // The typed "var" does not exist but "var.png" does, so the question appears only if the
        // extension is added before the check.
        ut::ChooseFile("var");
    });
    EXPECT_TRUE(question.shown) << "asked for the name with the default extension";
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(std::string(file_), Path("var.png"));
}

TEST_F(ChooserTest, WithoutTheOverwriteFlagAnExistingFileIsChosenWithoutAQuestion) {
    Make("var.png");
    const BOOL result = Choose(true, [] { ut::ChooseFile("var.png"); });
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(std::string(file_), Path("var.png"));
}

TEST_F(ChooserTest, APathLongerThanTheBufferFailsAndTheNextCancelClearsTheError) {
    Make("a.png");
    // The buffer itself is larger; only the stated size is cut. A path of n characters needs n + 1
    // bytes, so this is the largest size that still fails.
    request_.nMaxFile = static_cast<DWORD>(Path("a.png").size());  // no room for the NUL
    const BOOL result = Choose(false, [] { ut::ChooseFile("a.png"); });
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // A path that does not fit is not copied in part; the buffer stays empty.
    EXPECT_STREQ(file_, "");
    Choose(false, [] { ut::CancelFileDialog(); });
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

struct BadRequestRow : test_support::NamedRow {
    // Breaks one field of the valid request. A plain function pointer is enough, as the lambdas in
    // the rows capture nothing.
    void (*spoil)(OPENFILENAMEA& request);
    DWORD error;
};

class BadRequestTest : public ChooserTest, public testing::WithParamInterface<BadRequestRow> {};

TEST_P(BadRequestTest, FailsWithItsReasonAndShowsNothing) {
    GetParam().spoil(request_);
    // Called directly rather than through Choose: the request is refused before a window opens, so
    // a callback waiting for one would never run.
    EXPECT_EQ(GetOpenFileNameA(&request_), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), GetParam().error);
    EXPECT_EQ(GetSaveFileNameA(&request_), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), GetParam().error);
    // A missing request reports the same error as a wrong size, and it replaces whatever the call
    // before had left.
    EXPECT_EQ(GetOpenFileNameA(nullptr), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

// Even one byte less than the full structure is refused. A missing buffer and a buffer of size
// zero share one error, since neither can hold a result.
INSTANTIATE_TEST_SUITE_P(Chooser, BadRequestTest,
                         testing::Values(BadRequestRow{{"size_too_small"},
                                                       [](OPENFILENAMEA& r) { r.lStructSize -= 1; },
                                                       CDERR_STRUCTSIZE},
                                         BadRequestRow{
                                             {"no_file_buffer"},
                                             [](OPENFILENAMEA& r) { r.lpstrFile = nullptr; },
                                             CDERR_INITIALIZATION},
                                         BadRequestRow{{"empty_file_buffer"},
                                                       [](OPENFILENAMEA& r) { r.nMaxFile = 0; },
                                                       CDERR_INITIALIZATION}),
                         test_support::kRowName);

}  // namespace
