#include "platform/afx/menu.h"

#include <memory>
#include <unordered_map>

#include "platform/afx/exception.h"

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
    // A handle the window system reuses stands for its new menu: the wrapper holds only it.
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> wrappers;
    if (hMenu == nullptr) {
        return nullptr;
    }
    auto& wrapper = afx::MapOutOfMemory([&]() -> auto& { return wrappers[hMenu]; });
    if (wrapper == nullptr) {
        wrapper = afx::MapOutOfMemory([] { return std::make_unique<CMenu>(); });
        wrapper->m_hMenu = hMenu;
    }
    return wrapper.get();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
