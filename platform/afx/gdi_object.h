// Wrappers of drawing objects. A wrapper owns the object it is attached to and deletes it on
// destruction (a bitmap still selected into a live surface survives: the drawing layer
// refuses). FromHandle gives the permanent wrapper of a handle, or else a temporary one that
// owns nothing.
#pragma once

#include "platform/afx/afx_types.h"
#include "platform/afx_core/object.h"
#include "platform/gdi/gdi.h"

class CGdiObject : public CObject {
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);

    // FALSE for a null handle, when this wrapper holds one already, or when the object has
    // another permanent wrapper.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();  // FALSE when there is none or the drawing layer refuses
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
};

class CBitmap : public CGdiObject {
public:
    // The permanent wrapper when it is a CBitmap, or else a temporary one.
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);

    operator HBITMAP() const;              // null when the object is no bitmap
    int GetBitmap(BITMAP* pBitMap) const;  // GetObjectA: the bytes written, 0 on failure
};
