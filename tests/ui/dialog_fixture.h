// The main dialog under test: it runs modally in a scratch working directory of its own and is
// driven from inside its modal loop through the window layer's real input events, and what it
// shows is read back as a user sees it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "image/work_image.h"
#include "tests/support/scratch_files.h"
#include "tests/ui/bmp_file.h"
#include "tests/user_driver/user_driver.h"

namespace ui_test {

// A 4 x 3 picture of distinct colours that holds the effects' telling values: the primaries,
// black, white, and neutral greys that grey-scale and gamma treat in a way of their own.
inline constexpr int kFixtureWidth = 4;
inline constexpr int kFixtureHeight = 3;
const std::vector<COLORREF>& FixturePixels();

// The fixture picture after `pass`, as the image core computes it on a surface of its own.
std::vector<COLORREF> FixtureAfter(const std::function<void(WorkImage&)>& pass);

// The texts as the window layer reports them, in UTF-8.
std::string BrightnessLabel(int offset);  // "Değer <offset>"

// One thing a user does to a control, as data for tables of cases.
struct Step {
    enum class Act { Click, Drag, Key, Wheel, Channel };
    Act act;
    int id;
    int value = 0;  // Drag: the position; Wheel: notches
    user::test::Key key = user::test::Key::Space;
    user::test::ChannelSide side = user::test::ChannelSide::TowardMinimum;
};
inline Step ClickOn(int id) {
    return {Step::Act::Click, id};
}
inline Step DragTo(int id, int position) {
    return {Step::Act::Drag, id, position};
}
inline Step Press(int id, user::test::Key key) {
    return {Step::Act::Key, id, 0, key};
}
inline Step WheelOn(int id, int notches) {
    return {Step::Act::Wheel, id, notches};
}
inline Step ClickChannelOf(int id, user::test::ChannelSide side) {
    return {Step::Act::Channel, id, 0, user::test::Key::Space, side};
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void PutPicture(const std::vector<BYTE>& bytes);  // as "4.bmp"
    // A file of the working directory; returns its absolute path.
    std::string PutFile(const std::string& name, const std::vector<BYTE>& bytes);
    void PutFixturePicture();
    void RemovePicture();

    // Runs a main dialog modally, as the application runs it, with `body` inside its loop and
    // returns DoModal's result. Unless the body ends the dialog itself, the dialog is ended
    // afterwards with kEndedByFixture. `namedFile`, when given, is the file named at start.
    static constexpr INT_PTR kEndedByFixture = 1000;
    enum class Ending { ByFixture, ByBody };
    INT_PTR RunDialog(const std::function<void()>& body, Ending ending = Ending::ByFixture,
                      const char* namedFile = nullptr);

    // Queued behind the dialog's own action by the next RunDialog, for a modal window that opens
    // before the body runs (a message box of the load at start).
    void ThenOnModalWindow(std::function<void()> action);

    HWND Dialog() const { return dialog_; }
    HWND Item(int id) const;
    user::test::WindowState StateOf(int id) const;
    int SliderPos(int id) const;

    void Click(int id);
    // A Key step gives the control the focus first, as Tab would.
    void Perform(const Step& step);
    void Perform(const std::vector<Step>& steps);

    // Clicks "Aç" when the picture is expected to load: a message box would block the test.
    void Open();

    // Clicks "Aç" when the picture is expected to be refused; returns the message box, which
    // is closed with its OK button.
    user::test::MessageBoxState OpenRefused();

    // The top-left width x height pixels of the client area as shown.
    std::vector<COLORREF> Shown(int width, int height) const;
    std::vector<COLORREF> ShownFixtureArea() const { return Shown(kFixtureWidth, kFixtureHeight); }

    // "No picture": "Aç" enabled, the effects and "Geri Al" disabled, nothing drawn.
    void ExpectNoPicture() const;
    // "Picture loaded" with `pixels` at (0, 0).
    void ExpectLoaded(const std::vector<COLORREF>& pixels) const;

    // The working directory while the test runs, apart for each process and test so that
    // parallel runs never share a "4.bmp".
    test_support::ScratchFolder folder_{"ui_test"};

private:
    std::filesystem::path previousFolder_;
    std::vector<std::function<void()>> thenOnModalWindow_;
    HWND dialog_ = nullptr;
};

}  // namespace ui_test
