// CFileDialog on the window system's chooser: the framework's filter list, what the caller
// sets in m_ofn, the chosen path and its parts, and the owner it is modal over.
#include <gtest/gtest.h>

#include <string>

#include "tests/afx/test_dialog.h"
#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"
#include "tests/user_driver/user_driver.h"

namespace {

using afx_test::CTestDlg;
using afx_test::kStillRunning;
using afx_test::RunModal;
namespace ut = user::test;
using Filters = std::vector<std::string>;

// Supplies the running application and main window that a chooser needs as its owner, and a
// scratch folder for files to choose. Tests set up a CFileDialog, pass it to RunChooser, and look
// at the results once both dialogs are closed.
class FileDialogTest : public testing::Test {
protected:
    // Runs `chooser` from inside a running test dialog, the application's main window, with
    // `inside` queued for the chooser; returns DoModal's result. While the chooser was open,
    // ownerEnabled_ says whether the main window took input.
    INT_PTR RunChooser(CFileDialog& chooser, std::function<void()> inside) {
        CWinApp app;
        CTestDlg main;
        app.m_pMainWnd = &main;
        // Remains the result if the lambda below never gets to run the chooser.
        INT_PTR result = -1;
        RunModal(main, [&] {
            // Has to be queued before DoModal, which does not return until the chooser closes; the
            // queued function is what closes it.
            ut::OnNextModalWindow([&] {
                ownerEnabled_ = main.IsWindowEnabled() != FALSE;
                inside();
            });
            result = chooser.DoModal();
            main.EndDialog(kStillRunning);
        });
        // Cleared while `main` is still alive, because `main` goes before `app` at the end of this
        // function.
        app.m_pMainWnd = nullptr;
        return result;
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // Must stay declared before folderBytes_, which is initialised from it.
    test_support::ScratchFolder folder_{"afx_file_dialog_test"};
    // Kept as a member so that the pointer from c_str() placed in m_ofn.lpstrInitialDir stays
    // valid for the whole test.
    std::string folderBytes_ = folder_.Path().string();
    // Starts as true so that a callback that never runs fails the check for a disabled owner.
    bool ownerEnabled_ = true;
};

TEST_F(FileDialogTest, OpenShowsWhatTheCallerAskedAndReturnsTheChosenFile) {
    // The file has to exist beforehand, since OFN_FILEMUSTEXIST admits only existing files.
    test_support::WriteBytes(folder_ / "resim.png", std::vector<std::uint8_t>{1});
    // "Tüm dosyalar" and "Resim Aç" in Windows-1254.
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST,
                        "Resimler|*.png;*.bmp|T\xFCm dosyalar|*.*||");
    chooser.m_ofn.lpstrTitle = "Resim A\xE7";
    chooser.m_ofn.lpstrInitialDir = folderBytes_.c_str();
    ut::FileDialogState shown;
    bool chosen = false;
    const INT_PTR result = RunChooser(chooser, [&] {
        shown = ut::ActiveFileDialog();
        chosen = ut::ChooseFile("resim.png");
    });
    EXPECT_FALSE(ownerEnabled_) << "modal over the main window";
    EXPECT_FALSE(shown.save);
    // The title went in with the single byte E7 and must be shown as the letter ç, so the text is
    // converted from the code page on its way to the chooser.
    EXPECT_EQ(shown.title, "Resim Aç");
    EXPECT_EQ(shown.folder, folderBytes_);
    // The patterns are shown in brackets after the description, with a space where the filter
    // string has a semicolon.
    EXPECT_EQ(shown.filters, (Filters{"Resimler (*.png *.bmp)", "Tüm dosyalar (*.*)"}));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(chooser.GetPathName()), Path("resim.png"));
    EXPECT_EQ(chooser.GetFileName(), "resim.png");
    EXPECT_EQ(chooser.GetFileExt(), "png");
}

TEST_F(FileDialogTest, SaveProposesTheNameAddsTheExtensionAndAsksBeforeSavingOver) {
    test_support::WriteBytes(folder_ / "var.png", std::vector<std::uint8_t>{1});
    CFileDialog chooser(FALSE, "png", "yeni");  // the default flags ask before saving over
    chooser.m_ofn.lpstrInitialDir = folderBytes_.c_str();
    ut::FileDialogState shown;
    ut::MessageBoxState question;
    // Starts as true, so only a real refusal from ChooseFile turns it false.
    bool savedOver = true;
    const INT_PTR result = RunChooser(chooser, [&] {
        shown = ut::ActiveFileDialog();
        // "var" gets the default extension and becomes var.png, which exists, so the question
        // appears. Answering IDNO leaves the chooser open, and the second ChooseFile can then
        // finish with yeni.png.
        ut::AnswerNextMessageBox(question, IDNO);
        savedOver = ut::ChooseFile("var");
        ut::ChooseFile("yeni");
    });
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.fileName, "yeni");
    EXPECT_TRUE(question.shown);
    EXPECT_FALSE(savedOver);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(chooser.GetPathName()), Path("yeni.png"));
}

TEST_F(FileDialogTest, CancelReturnsIdcancelWithoutAnError) {
    CFileDialog chooser(TRUE);
    const INT_PTR result = RunChooser(chooser, [] { ut::CancelFileDialog(); });
    EXPECT_EQ(result, IDCANCEL);
    // An error code of 0 is what tells a plain cancel from a chooser that failed to open.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(chooser.GetPathName(), "");
}

struct FilterRow : test_support::NamedRow {
    const char* filter;
    Filters shown;
};

// FileDialogTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FilterTest : public FileDialogTest, public testing::WithParamInterface<FilterRow> {};

TEST_P(FilterTest, ShowsEachDescriptionWithItsPatterns) {
    CFileDialog chooser(TRUE, nullptr, nullptr, 0, GetParam().filter);
    Filters shown;
    RunChooser(chooser, [&] {
        shown = ut::ActiveFileDialog().filters;
        ut::CancelFileDialog();
    });
    EXPECT_EQ(shown, GetParam().shown);
}

// Descriptions and patterns alternate between the bars, and the first empty part ends the list, so
// in "A|*.a|||B|*.b||" the B pair is not reached. A last description with no patterns is dropped.
// Brackets that already hold the patterns are not repeated, but "(hepsi)" holds other text and
// gets "(*.png)" added after it.
INSTANTIATE_TEST_SUITE_P(
    CFileDialog, FilterTest,
    testing::Values(FilterRow{{"ended"}, "A|*.a|B|*.b;*.c||", {"A (*.a)", "B (*.b *.c)"}},
                    FilterRow{{"without_its_end"}, "A|*.a|B|*.b", {"A (*.a)", "B (*.b)"}},
                    FilterRow{{"a_description_without_patterns"}, "A|*.a|B", {"A (*.a)"}},
                    FilterRow{{"empty_parts_end_it"}, "A|*.a|||B|*.b||", {"A (*.a)"}},
                    FilterRow{{"description_with_its_patterns"},
                              "Resimler (*.png;*.bmp)|*.png;*.bmp|PNG (*.png)|*.png||",
                              {"Resimler (*.png *.bmp)", "PNG (*.png)"}},
                    FilterRow{{"description_with_other_brackets"},
                              "Resimler (hepsi)|*.png||",
                              {"Resimler (hepsi) (*.png)"}}),
    test_support::kRowName);

struct NameRow : test_support::NamedRow {
    std::string path;
    std::string fileName;
    std::string extension;
};

class FileNamePartsTest : public testing::TestWithParam<NameRow> {};

// The chooser is never shown: the path and its parts must be available from the name proposed to
// the constructor.
TEST_P(FileNamePartsTest, AreTakenFromThePath) {
    const CFileDialog chooser(TRUE, nullptr, GetParam().path.c_str());
    EXPECT_EQ(std::string(chooser.GetPathName()), GetParam().path);
    EXPECT_EQ(std::string(chooser.GetFileName()), GetParam().fileName);
    EXPECT_EQ(std::string(chooser.GetFileExt()), GetParam().extension);
}

// The extension starts after the last dot of the file name, so arsiv.tar.gz gives "gz". The dot in
// "/a.b/deniz" lies before the last slash and does not count, leaving the extension empty.
INSTANTIATE_TEST_SUITE_P(
    CFileDialog, FileNamePartsTest,
    testing::Values(NameRow{{"path"}, "/resimler/deniz.png", "deniz.png", "png"},
                    NameRow{{"name_alone"}, "deniz.jpeg", "deniz.jpeg", "jpeg"},
                    NameRow{{"two_dots"}, "/a/arsiv.tar.gz", "arsiv.tar.gz", "gz"},
                    NameRow{{"dot_in_the_folder_only"}, "/a.b/deniz", "deniz", ""},
                    NameRow{{"empty"}, "", "", ""}),
    test_support::kRowName);

TEST(CFileDialog, AProposedNameLongerThanAPathIsCut) {
    const std::string longName(5000, 'a');
    const CFileDialog chooser(FALSE, nullptr, longName.c_str());
    // The buffer of 4096 characters includes the terminating null, so 4095 of the 5000 letters
    // remain.
    EXPECT_EQ(std::string(chooser.GetPathName()), longName.substr(0, 4095));
    EXPECT_EQ(chooser.m_ofn.nMaxFile, 4096u);
}

}  // namespace
