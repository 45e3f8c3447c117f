#include "platform/afx/menu.h"

#include "platform/afx/handle_map.h"

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
    // Menus are never attached, so every wrapper is the map's own. A handle the window system
    // reuses stands for its new menu: the wrapper holds only it.
    static afx::HandleMap<HMENU, CMenu, CMenu, &CMenu::m_hMenu> menus;
    return menus.FromHandle(hMenu);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}
