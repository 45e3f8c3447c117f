/*
 * Supplies the empty message map at which a search through base-class maps ends.
 */
#include "platform/afx/cmd_target.h"

#include "platform/afx/message_map.h"

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
    // The zero entry is the list's end marker.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}
