// user.h's functions on dialogs: running one from its template, ending it, its default
// processing, its controls and units, and whether it takes dropped files. A handle that names
// no dialog gets FALSE, null or 0.
#include <QApplication>
#include <cstdio>
#include <string>

#include "platform/user/dialog_window.h"
#include "platform/user/user.h"

using user::DialogWindow;
using user::Window;

// Returns the value given to EndDialog, or -1 when no dialog could be run. The call blocks until
// the dialog ends, and the dialog is destroyed as it returns.
INT_PTR DialogBoxIndirectParamA(HINSTANCE /*instance*/, const user::DialogTemplate* dialogTemplate,
                                HWND owner, WNDPROC procedure, LPARAM initParam) {
    if (dialogTemplate == nullptr) {
        std::fprintf(stderr, "DialogBoxIndirectParamA: no dialog template\n");
        return -1;
    }
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "DialogBoxIndirectParamA: the window system is not running\n");
        return -1;
    }
    std::string error;
    // DialogFromHandle also resolves a control to its dialog, so either handle can name the owner.
    const auto dialog =
        DialogWindow::Build(*dialogTemplate, user::DialogFromHandle(owner), procedure, error);
    if (dialog == nullptr) {
        std::fprintf(stderr, "dialog %d cannot be built: %s\n", dialogTemplate->id, error.c_str());
        return -1;
    }
    return dialog->RunModal(initParam);
}

// Only records the result and stops the loop. The window still exists when this returns, and
// RunModal does the hiding and sends WM_DESTROY afterwards.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogWindow* target = user::DialogOnly(dialog);
    if (target == nullptr) {
        return FALSE;
    }
    target->End(result);
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogWindow* target = user::DialogOnly(dialog);
    // Goes straight to DefaultProcessing rather than Receive, which would call the dialog's
    // procedure again and recurse without end.
    return target == nullptr ? 0 : target->DefaultProcessing(message, wParam, lParam);
}

HWND GetDlgItem(HWND dialog, int id) {
    const DialogWindow* target = user::DialogOnly(dialog);
    const Window* control = target == nullptr ? nullptr : target->Control(id);
    return control == nullptr ? nullptr : control->Handle();
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    // Unlike the other functions here, this one takes a control's handle too and uses its dialog's
    // units.
    const DialogWindow* target = user::DialogFromHandle(dialog);
    if (target == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = target->Units().ToPixels(*rect);
    return TRUE;
}

void DragAcceptFiles(HWND window, BOOL accept) {
    if (user::DialogWindow* dialog = user::DialogOnly(window)) {
        dialog->setAcceptDrops(accept != FALSE);
    }
}
