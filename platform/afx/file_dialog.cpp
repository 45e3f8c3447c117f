/*
 * Fills an OPENFILENAMEA from the constructor's arguments, shows the open or save chooser, and
 * takes the resulting path apart. m_ofn points into this object's own strings and path buffer, so
 * those must stay put while it is in use. The proposed name and the chosen path share one buffer,
 * which is why the getters work before and after DoModal.
 */
#include "platform/afx/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/afx/win_app.h"
#include "platform/afx_core/exception.h"

namespace {

// "A|*.a|B|*.b||" as the window system takes it: each part NUL-ended, and an empty part to
// end the list even when the caller left out the final "||".
std::string FilterList(std::string_view filter) {
    std::string list(filter);
    std::ranges::replace(list, '|', '\0');
    // For "A|*.a" the first NUL ends "*.a" and the second is the empty part that ends the list.
    list.push_back('\0');
    list.push_back('\0');
    return list;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, open_(bOpenFileDialog != FALSE), parent_(pParentWnd) {
    afx::MapOutOfMemory([&] {
        if (lpszDefExt != nullptr) {
            defaultExtension_ = lpszDefExt;
        }
        if (lpszFilter != nullptr && *lpszFilter != '\0') {
            filter_ = FilterList(lpszFilter);
        }
    });
    if (lpszFileName != nullptr) {
        // At most 4095 bytes are copied; path_ starts zeroed, so a NUL always follows the name.
        const std::size_t length = std::min(std::strlen(lpszFileName), path_.size() - 1);
        std::memcpy(path_.data(), lpszFileName, length);
    }
    m_ofn.lStructSize = sizeof(m_ofn);
    // The pointers are taken only now, because assigning to the strings above could move their
    // storage.
    m_ofn.lpstrFilter = filter_.empty() ? nullptr : filter_.data();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = path_.data();
    m_ofn.nMaxFile = static_cast<DWORD>(path_.size());
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrDefExt = lpszDefExt == nullptr ? nullptr : defaultExtension_.c_str();
}

INT_PTR CFileDialog::DoModal() {
    // The default owner is lent to m_ofn for this call only, so a later DoModal works it out
    // afresh.
    const HWND given = m_ofn.hwndOwner;
    if (given == nullptr) {
        m_ofn.hwndOwner = afx::ModalOwner(parent_);
    }
    const BOOL chosen = open_ ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    m_ofn.hwndOwner = given;
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
    // m_ofn is open to callers, so a null lpstrFile is read as an empty path.
    const std::string_view path = m_ofn.lpstrFile == nullptr ? "" : m_ofn.lpstrFile;
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return CString(name.data(), static_cast<int>(name.size()));
}

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const std::string_view text(name, static_cast<std::size_t>(name.GetLength()));
    // The last dot counts: "a.tar.gz" gives "gz", ".profile" gives "profile", and "name." gives an
    // empty extension.
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) {
        return CString();
    }
    const std::string_view extension = text.substr(dot + 1);
    return CString(extension.data(), static_cast<int>(extension.size()));
}
