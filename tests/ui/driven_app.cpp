// The program as it ships, with a driver: the framework's main starts it, and once the dialog
// shows, it is ended the way the first argument names, as a user would end it. The exit
// status is the program's own.
#include <cstdio>
#include <string>

#include "res/resource.h"
#include "tests/user_driver/user_driver.h"
#include "ui/image_app.h"

namespace {

using user::test::Key;

void End(const std::string& ending) {
    const HWND dialog = user::test::ActiveDialog();
    bool done = false;
    if (ending == "exit_button") {
        done = user::test::Click(GetDlgItem(dialog, IDCANCEL));
    } else if (ending == "escape") {
        done = user::test::PressKey(Key::Escape);
    } else if (ending == "close_button") {
        done = user::test::CloseWindow(dialog);
    } else if (ending == "alt_f4") {
        done = user::test::PressKey(Key::AltF4);
    } else if (ending == "system_menu_close") {
        done = user::test::PressKey(Key::AltSpace) && user::test::ChooseMenuItem("Close");
    }
    if (!done) {
        std::fprintf(stderr, "driver: cannot end the dialog by %s\n", ending.c_str());
        std::fflush(stderr);
        std::_Exit(3);
    }
}

class CDrivenApp : public CImageApp {
public:
    // The argument is the driver's: the program itself runs with no file named.
    BOOL InitApplication() override {
        m_ending = m_argc > 1 ? m_argv[1] : "";
        m_argc = 1;
        return CImageApp::InitApplication();
    }

    BOOL InitInstance() override {
        user::test::OnNextModalWindow([this] { End(m_ending); });
        return CImageApp::InitInstance();
    }

private:
    std::string m_ending;
};

CDrivenApp theApp;

}  // namespace
