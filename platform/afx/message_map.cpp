/*
 * Finds the handler for a message and runs it. DispatchToMap splits a command into code and
 * identifier, then FindMessageEntry walks the tables from the target's own class up through its
 * bases. The first match wins, so a derived class's entry hides an equal one of its base.
 */
#include "platform/afx/message_map.h"

namespace afx {

namespace {

bool MatchesCode(UINT entryCode, UINT code) {
    if (entryCode == kAnyCommand) {
        return code == BN_CLICKED || code == ACCELERATOR_COMMAND;
    }
    return entryCode == code;
}

bool Matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id) {
    if (entry.nMessage != message) {
        return false;
    }
    return message != WM_COMMAND || (MatchesCode(entry.nCode, code) && entry.nID == id);
}

}  // namespace

const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map != nullptr; map = map->pfnGetBaseMap == nullptr ? nullptr : map->pfnGetBaseMap()) {
        // The entry with a null pfn is the only stop, so each table must end with one.
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            if (Matches(*entry, message, code, id)) {
                return entry;
            }
        }
    }
    return nullptr;
}

bool DispatchToMap(CCmdTarget& target, const Message& message, LRESULT& result) {
    const bool command = message.message == WM_COMMAND;
    // A wParam of 0x00010065 gives code 1 and identifier 0x65.
    const UINT code = command ? HIWORD(message.wParam) : 0;
    const UINT id = command ? LOWORD(message.wParam) : 0;
    const AFX_MSGMAP_ENTRY* entry =
        FindMessageEntry(target.GetMessageMap(), message.message, code, id);
    if (entry == nullptr) {
        return false;
    }
    result = entry->pfn(target, message);
    return true;
}

}  // namespace afx
