/*
 * Runs the main dialog modally inside a scratch folder and hands control to the test's body from
 * within the modal loop. RunDialog queues the body, enters DoModal and remembers the dialog's
 * handle, and the helpers that find controls, press them or read pixels work on that handle, so
 * they belong inside the body. Pictures are put in the folder before the run. Expected pixels come
 * from the image core on a separate surface, shown pixels from a grab of the client area, and both
 * are row-by-row vectors that compare directly.
 */
#include "tests/ui/dialog_fixture.h"

#include "platform/afx/afx.h"
#include "res/resource.h"
#include "tests/image/test_picture.h"
#include "ui/image_dlg.h"

namespace ui_test {

namespace {

constexpr char kPictureFile[] = "4.bmp";

// A point of the free area, left of and above the controls, that no test picture reaches.
constexpr int kFreeX = 200;
constexpr int kFreeY = 150;

// None when the grab is smaller.
std::vector<COLORREF> TopLeft(const user::test::Grab& grab, int width, int height) {
    // Rows go from the top down, so pixel (x, y) lands at y * width + x, the order of
    // FixturePixels. A grab that is too small gives an empty vector, which fails a comparison
    // instead of reading outside the grab.
    std::vector<COLORREF> pixels;
    if (grab.width < width || grab.height < height) {
        return pixels;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(grab.At(x, y));
        }
    }
    return pixels;
}

// The fixture area filled with the dialog's own background: no picture there.
std::vector<COLORREF> EmptyFixtureArea(const user::test::Grab& grab) {
    // CLR_INVALID is no pixel's colour, so a grab too narrow to hold the free point cannot pass
    // for an empty area.
    const COLORREF background = grab.width > kFreeX ? grab.At(kFreeX, kFreeY) : CLR_INVALID;
    return std::vector<COLORREF>(kFixtureWidth * kFixtureHeight, background);
}

}  // namespace

const std::vector<COLORREF>& FixturePixels() {
    // Four pixels to a line and three lines, top row first: index 5, for example, is column 1 of
    // row 1, the grey 23.
    static const std::vector<COLORREF> pixels = {
        RGB(255, 0, 0),  RGB(0, 255, 0),    RGB(0, 0, 255),  RGB(255, 255, 255),
        RGB(0, 0, 0),    RGB(23, 23, 23),   RGB(64, 64, 64), RGB(128, 128, 128),
        RGB(10, 20, 30), RGB(200, 150, 50), RGB(72, 72, 72), RGB(126, 129, 130),
    };
    return pixels;
}

std::vector<COLORREF> FixtureAfter(const std::function<void(WorkImage&)>& pass) {
    TestPicture picture(kFixtureWidth, kFixtureHeight);
    picture.Fill(FixturePixels());
    // The pass works on the surface of `picture` through this image, which is why the result is
    // read back from `picture` afterwards.
    WorkImage image = picture.Image();
    pass(image);
    return picture.Pixels();
}

std::string BrightnessLabel(int offset) {
    // A negative offset carries its minus sign, a positive one no plus: -100 gives "Değer -100",
    // 50 gives "Değer 50".
    return "Değer " + std::to_string(offset);
}

void DialogTest::SetUp() {
    InitCommonControls();
    // The working directory belongs to the whole process, so the old one is saved before the
    // change for TearDown to restore.
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
}

// Leaves the folder before the fixture removes it.
void DialogTest::TearDown() {
    std::filesystem::current_path(previousFolder_);
}

void DialogTest::PutPicture(const std::vector<BYTE>& bytes) {
    // remove_all accepts a name that does not exist and also clears a folder of that name, so the
    // write starts from a free name.
    std::filesystem::remove_all(folder_ / kPictureFile);
    test_support::WriteBytes(folder_ / kPictureFile, bytes);
}

std::string DialogTest::PutFile(const std::string& name, const std::vector<BYTE>& bytes) {
    const std::filesystem::path path = folder_ / name;
    test_support::WriteBytes(path, bytes);
    return path.string();
}

void DialogTest::PutFixturePicture() {
    PutPicture(PictureFile(kFixtureWidth, kFixtureHeight, FixturePixels()));
}

void DialogTest::RemovePicture() {
    std::filesystem::remove_all(folder_ / kPictureFile);
}

// DoModal returns only once the dialog has ended, so everything that is to happen inside must be
// queued before it. An ASSERT that fails in the body leaves just the body, so with
// Ending::ByFixture the dialog is still ended and the test does not hang.
INT_PTR DialogTest::RunDialog(const std::function<void()>& body, Ending ending,
                              const char* namedFile) {
    CImageDlg dlg(nullptr, namedFile);
    AfxGetApp()->m_pMainWnd = &dlg;
    user::test::OnNextModalWindow([this, &body, ending] {
        dialog_ = user::test::ActiveDialog();
        body();
        if (ending == Ending::ByFixture) {
            EndDialog(dialog_, kEndedByFixture);
        }
    });
    // Queued after the dialog's own action, since the order of queuing decides which window gets
    // which action. The functions are moved out, and the list is cleared so that a second
    // RunDialog does not queue them again.
    for (std::function<void()>& action : thenOnModalWindow_) {
        user::test::OnNextModalWindow(std::move(action));
    }
    thenOnModalWindow_.clear();
    const INT_PTR result = dlg.DoModal();
    // `dlg` is a local, so the application must not keep its address after the return.
    AfxGetApp()->m_pMainWnd = nullptr;
    dialog_ = nullptr;
    return result;
}

void DialogTest::ThenOnModalWindow(std::function<void()> action) {
    thenOnModalWindow_.push_back(std::move(action));
}

HWND DialogTest::Item(int id) const {
    return GetDlgItem(dialog_, id);
}

user::test::WindowState DialogTest::StateOf(int id) const {
    return user::test::State(Item(id));
}

int DialogTest::SliderPos(int id) const {
    // Gives the raw position, not the value it stands for: the brightness slider at 150 means an
    // offset of +50.
    return static_cast<int>(SendMessageA(Item(id), TBM_GETPOS, 0, 0));
}

void DialogTest::Click(int id) {
    ASSERT_TRUE(user::test::Click(Item(id))) << "control " << id;
}

void DialogTest::Perform(const Step& step) {
    const HWND control = Item(step.id);
    bool done = false;
    switch (step.act) {
        case Step::Act::Click:
            done = user::test::Click(control);
            break;
        case Step::Act::Drag:
            done = user::test::DragThumb(control, step.value);
            break;
        case Step::Act::Key:
            // PressKey names no control, so the key goes to whichever window has the focus.
            SetFocus(control);
            done = user::test::PressKey(step.key);
            break;
        case Step::Act::Wheel:
            done = user::test::Wheel(control, step.value);
            break;
        case Step::Act::Channel:
            done = user::test::ClickChannel(control, step.side);
            break;
    }
    // A failed step is reported without stopping, so the remaining steps of a sequence still run.
    EXPECT_TRUE(done) << "on control " << step.id;
}

void DialogTest::Perform(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        Perform(step);
    }
}

void DialogTest::Open() {
    Click(IDOK);
}

user::test::MessageBoxState DialogTest::OpenRefused() {
    user::test::MessageBoxState box;
    // Must come before the click: the message box runs its own modal loop inside it, and Click
    // returns only after the box is answered.
    user::test::AnswerNextMessageBox(box);
    Click(IDOK);
    return box;
}

std::vector<COLORREF> DialogTest::Shown(int width, int height) const {
    return TopLeft(user::test::GrabClient(dialog_), width, height);
}

void DialogTest::ExpectNoPicture() const {
    EXPECT_TRUE(StateOf(IDOK).enabled);
    for (const int id : {IDC_GRAY, IDC_GAMMA, IDC_BRIGHTNESS, IDC_UNDO}) {
        EXPECT_FALSE(StateOf(id).enabled) << "control " << id;
    }
    // One grab, so that the background is read from the same paint as the area.
    const user::test::Grab grab = user::test::GrabClient(dialog_);
    EXPECT_EQ(TopLeft(grab, kFixtureWidth, kFixtureHeight), EmptyFixtureArea(grab));
}

void DialogTest::ExpectLoaded(const std::vector<COLORREF>& pixels) const {
    EXPECT_FALSE(StateOf(IDOK).enabled);
    for (const int id : {IDC_GRAY, IDC_GAMMA, IDC_BRIGHTNESS}) {
        EXPECT_TRUE(StateOf(id).enabled) << "control " << id;
    }
    // Holds just after loading: once an effect has run, Undo is enabled and stays so even after it
    // is used.
    EXPECT_FALSE(StateOf(IDC_UNDO).enabled);
    EXPECT_EQ(ShownFixtureArea(), pixels);
}

}  // namespace ui_test
