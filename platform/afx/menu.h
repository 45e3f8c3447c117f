// CMenu: a wrapper of a menu of the window system (here, a window's system menu). It does not
// own the menu.
#pragma once

#include "platform/afx/afx_types.h"
#include "platform/afx_core/object.h"
#include "platform/user/user.h"

class CMenu : public CObject {
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // The one wrapper of the handle, kept for the life of the program; null for null.
    static CMenu* PASCAL FromHandle(HMENU hMenu);
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // MF_SEPARATOR, or MF_STRING (with MF_GRAYED, MF_CHECKED) with an identifier and a
    // Windows-1254 text (& before the mnemonic, the key text after a tab). FALSE when the
    // window system refuses.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // MF_BYCOMMAND with MF_ENABLED, MF_GRAYED or MF_DISABLED; the previous state (MF_ENABLED or
    // MF_GRAYED), or 0xFFFFFFFF when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    // MF_BYCOMMAND with MF_CHECKED or MF_UNCHECKED; the previous state, or 0xFFFFFFFF.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
};
