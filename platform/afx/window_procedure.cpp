/*
 * Resolves a message's window to its permanent CWnd and calls its WindowProc, or falls back to the
 * dialog default. While a CreationHook lives, the first message for an unbound window claims the
 * hook's object.
 */
#include "platform/afx/window_procedure.h"

#include <utility>

#include "platform/afx/failure_report.h"

namespace afx {

namespace {

CWnd* creating = nullptr;

CWnd* ObjectOf(HWND window) {
    if (CWnd* object = CWnd::FromHandlePermanent(window)) {
        return object;
    }
    CWnd* created = std::exchange(creating, nullptr);
    if (created == nullptr || !created->Attach(window)) {
        return nullptr;
    }
    return created;
}

}  // namespace

CreationHook::CreationHook(CWnd& wnd) : previous_(std::exchange(creating, &wnd)) {}

CreationHook::~CreationHook() {
    // Hooks must end in the reverse order of their construction, since each puts back the value it
    // displaced.
    creating = previous_;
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

}  // namespace afx
