/*
 * Finds the CWnd for a window handle and passes the window's messages to it. A CreationHook parks
 * an object in creating, the next message for a window without a permanent object attaches it, and
 * ForgetWindowsOf drops the entries once a dialog has ended.
 */
#include "platform/afx/window_map.h"

#include <utility>

#include "platform/afx/failure_report.h"

namespace afx {

namespace {

CWnd* creating = nullptr;

CWnd* ObjectOf(HWND window) {
    if (CWnd* object = Windows().Permanent(window)) {
        return object;
    }
    // Cleared on first use, so that further windows created under the same hook, such as a
    // dialog's controls, do not claim the object too.
    CWnd* created = std::exchange(creating, nullptr);
    if (created == nullptr || !created->Attach(window)) {
        return nullptr;
    }
    return created;
}

}  // namespace

WindowHandleMap& Windows() {
    static WindowHandleMap windows;
    return windows;
}

LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = ObjectOf(window);
    if (object == nullptr) {
        return DefDlgProcA(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    RunReportingFailures(window, [&] { result = object->WindowProc(message, wParam, lParam); });
    return result;
}

CreationHook::CreationHook(CWnd& wnd) : previous_(std::exchange(creating, &wnd)) {}

CreationHook::~CreationHook() {
    creating = previous_;
}

void ForgetWindowsOf(HWND dialog) {
    // A control's handle may outlive its window, so its dialog is asked for as well.
    Windows().ForgetIf([dialog](HWND window) {
        return window == dialog || !IsWindow(window) ||
               (dialog != nullptr && GetParent(window) == dialog);
    });
}

}  // namespace afx
