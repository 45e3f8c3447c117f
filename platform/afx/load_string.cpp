// CString::LoadString belongs to the framework rather than its core: it needs the program's
// compiled resources.
#include "platform/afx_core/afx_string.h"
#include "platform/afx_core/code_page_1254.h"
#include "platform/afx_core/exception.h"
#include "platform/user/resources.h"

int CString::LoadString(unsigned int nID) {
    const auto entry = user::FindString(static_cast<int>(nID));
    if (!entry) {
        return 0;
    }
    *this = CString(afx::MapOutOfMemory([&entry] { return afx::EncodeCp1254(*entry); }));
    return 1;
}
