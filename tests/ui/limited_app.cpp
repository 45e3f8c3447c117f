// The program as it ships, driven under an address-space limit: once the dialog shows, the
// driver limits the process to what it maps then, plus what the picture in the working folder
// needs (PictureBytes of the pixel count given) and the window system's reserve, plus the
// offset given in KiB, which may be negative. Then it presses "Aç", repaints, puts the limit
// back and ends the dialog, and prints on one line how the load ended:
//   loaded                the picture shows and the effects are enabled
//   refused <text>        the memory test refused it, with its message
//   other <text>          any other message box (a failed allocation after the test passed)
// Usage: image-processing-limited OFFSET_KIB PIXELS
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "res/resource.h"
#include "tests/user_driver/user_driver.h"
#include "ui/image_app.h"
#include "ui/picture_report.h"

namespace {

std::uint64_t MappedBytes() {
    return ReadMemoryFigures("/proc", "/sys/fs/cgroup", UINT64_MAX).addressSpaceUsed;
}

void SetAddressSpaceLimit(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        std::perror("driver: setrlimit");
        std::_Exit(3);
    }
}

void OpenUnderTheLimit(long long offsetKib, std::int64_t pixels) {
    const HWND dialog = user::test::ActiveDialog();
    const long long limit =
        static_cast<long long>(MappedBytes() + PictureBytes(pixels) + kWindowSystemReserve) +
        offsetKib * 1024;
    user::test::MessageBoxState box;
    user::test::AnswerNextMessageBox(box);
    SetAddressSpaceLimit(static_cast<rlim_t>(limit));
    user::test::Click(GetDlgItem(dialog, IDOK));
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
    user::test::ProcessEvents();
    SetAddressSpaceLimit(RLIM_INFINITY);
    if (!box.shown && IsWindowEnabled(GetDlgItem(dialog, IDC_GRAY))) {
        std::printf("loaded\n");
    } else {
        const bool refused = box.text.find("saklamak için") != std::string::npos;
        std::printf("%s %s\n", refused ? "refused" : "other", box.text.c_str());
    }
    std::fflush(stdout);
    user::test::Click(GetDlgItem(dialog, IDCANCEL));
}

class CLimitedApp : public CImageApp {
public:
    BOOL InitApplication() override {
        if (m_argc != 3) {
            std::fprintf(stderr, "usage: image-processing-limited OFFSET_KIB PIXELS\n");
            std::_Exit(2);
        }
        m_offsetKib = std::atoll(m_argv[1]);
        m_pixels = std::atoll(m_argv[2]);
        m_argc = 1;
        return CImageApp::InitApplication();
    }

    BOOL InitInstance() override {
        user::test::OnNextModalWindow([this] { OpenUnderTheLimit(m_offsetKib, m_pixels); });
        return CImageApp::InitInstance();
    }

private:
    long long m_offsetKib = 0;
    std::int64_t m_pixels = 0;
};

CLimitedApp theApp;

}  // namespace
