// CFileDialog: the window system's file chooser, to open or to save one file. The constructor
// fills m_ofn, which the caller may adjust before DoModal (lpstrTitle, lpstrInitialDir,
// nFilterIndex); the strings it points to must outlive DoModal. The filter is the framework's
// "Description|*.a;*.b|Description 2|*.c||" list (Windows-1254 descriptions); the proposed
// name and the chosen path are the file system's bytes, not Windows-1254 text. The chooser is
// modal over the parent's window, or else the application's main window.
//
// DoModal returns IDOK when the user chose a file, IDCANCEL when the user cancelled or the
// choice could not be taken (CommDlgExtendedError tells which, as after GetOpenFileNameA).
#pragma once

#include <array>
#include <string>

#include "platform/afx/afx_types.h"
#include "platform/afx_core/afx_string.h"
#include "platform/user/user.h"

class CWnd;

class CFileDialog {
public:
    OPENFILENAMEA m_ofn;

    // A name longer than the buffer of a path is cut; a null filter shows every file.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    INT_PTR DoModal();

    // The chosen file after IDOK: its path, its name, and its extension without the dot (empty
    // when the name has none). Before a choice, the proposed name's.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;

private:
    static constexpr std::size_t kMaxPath = 4096;  // the longest path the system takes

    bool open_;
    CWnd* parent_;
    std::string defaultExtension_;
    std::string filter_;  // NUL-separated, ended by an empty string
    std::array<char, kMaxPath> path_{};
};
