// CCmdTarget: the root of every class that receives messages through a message map. Its own
// map is empty and ends every chain of base maps.
#pragma once

#include "platform/afx/afx_types.h"
#include "platform/afx_core/object.h"

struct AFX_MSGMAP;

class CCmdTarget : public CObject {
public:
    // The map of the object's own class; each map leads on to its base class's.
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    CCmdTarget() = default;
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
};
