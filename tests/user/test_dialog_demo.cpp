// The test dialog in a real window, for looking at by hand (under Xvfb and a window manager,
// say): a picture blitted at the top left, the system menu's extra item, the icon. It ends with
// Cancel, Escape or the close button; the extra item and the buttons print what arrived.
#include <cstdio>
#include <vector>

#include "platform/user/resources.h"
#include "platform/user/user.h"
#include "tests/user/fixtures/test_ids.h"

namespace {

// The lambda in main builds a picture in memory and then blocks in a modal dialog run by
// Procedure. The picture is held at file scope because Procedure reads it on each WM_PAINT, so it
// must be made before the dialog opens. WM_INITDIALOG sets up the menu, icons, sliders and text;
// later messages are painted, printed or passed to DefDlgProcA.
HDC picture = nullptr;

HDC MakePicture() {
    std::vector<BYTE> bits;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 240; ++x) {
            // The bytes go blue, green, red, unused. Blue grows downwards, from 0 in the first row
            // to 159 * 255 / 159 = 255 in the last; green grows to the right up to 239 while red
            // falls from 255 to 16.
            bits.insert(bits.end(), {static_cast<BYTE>(y * 255 / 159), static_cast<BYTE>(x),
                                     static_cast<BYTE>(255 - x), 0});
        }
    }
    const HDC surface = CreateCompatibleDC(nullptr);
    SelectObject(surface, CreateBitmap(240, 160, 1, 32, bits.data()));
    return surface;
}

LRESULT Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // FALSE asks for a menu that can be changed; TRUE would put the standard one back.
            const HMENU menu = GetSystemMenu(dialog, FALSE);
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuA(menu, MF_STRING, 0x10, "&Hakk\xFDnda...");
            const HICON icon = LoadIconA(GetModuleInstance(), MAKEINTRESOURCEA(IDI_TEST));
            SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
            for (const int id : {IDC_HSLIDER, IDC_VSLIDER}) {
                // The low word 2 is the minimum and the high word 50 the maximum; FALSE leaves the
                // redraw to the TBM_SETPOS below.
                SendMessageA(GetDlgItem(dialog, id), TBM_SETRANGE, FALSE, MAKEWPARAM(2, 50));
                SendMessageA(GetDlgItem(dialog, id), TBM_SETPOS, TRUE, 10);
            }
            SetWindowTextA(GetDlgItem(dialog, IDC_TEXT), "1.0");
            return TRUE;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
            BeginPaint(dialog, &paint);
            BitBlt(paint.hdc, 0, 0, 240, 160, picture, 0, 0, SRCCOPY);
            EndPaint(dialog, &paint);
            return 0;
        }
        case WM_SYSCOMMAND:
            std::printf("WM_SYSCOMMAND 0x%04lX\n", static_cast<unsigned long>(wParam));
            // Passed on after printing, so that standard commands such as move and close still
            // work.
            return DefDlgProcA(dialog, message, wParam, lParam);
        case WM_HSCROLL:
        case WM_VSCROLL:
            std::printf("%s code %d position %d\n",
                        message == WM_HSCROLL ? "WM_HSCROLL" : "WM_VSCROLL", LOWORD(wParam),
                        HIWORD(wParam));
            return 0;
        case WM_COMMAND:
            std::printf("WM_COMMAND %d\n", static_cast<short>(LOWORD(wParam)));
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return 0;
        default:
            return DefDlgProcA(dialog, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return user::RunApplication(argc, argv, [] {
        InitCommonControls();
        picture = MakePicture();
        const INT_PTR result = DialogBoxIndirectParamA(
            GetModuleInstance(), user::FindDialog(IDD_TEST), nullptr, Procedure, 0);
        std::printf("ended with %ld\n", static_cast<long>(result));
        return 0;
    });
}
