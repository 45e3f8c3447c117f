#include "platform/afx/failure_report.h"

#include <cctype>

#include "platform/afx/message_box.h"

namespace afx {

void ReportFailure(HWND owner, const char* what) {
    // "out of memory" becomes the sentence "Out of memory.".
    char text[160];
    std::snprintf(text, sizeof text, "%s.", what);
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    MessageBoxA(IsWindow(owner) ? owner : nullptr, text, MessageBoxCaption(), MB_ICONERROR);
}

}  // namespace afx
