#include "platform/afx/gdi_object.h"

#include "platform/afx/handle_map.h"

namespace {

// Surfaces hold only bitmaps, so a temporary object is always a CBitmap.
using GdiHandleMap = afx::HandleMap<HGDIOBJ, CGdiObject, CBitmap, &CGdiObject::m_hObject>;

GdiHandleMap& GdiObjects() {
    static GdiHandleMap objects;
    return objects;
}

}  // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
    Detach();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) {
    return GdiObjects().FromHandle(hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    return GdiObjects().Attach(*this, hObject);
}

HGDIOBJ CGdiObject::Detach() {
    return GdiObjects().Detach(*this);
}

BOOL CGdiObject::DeleteObject() {
    // A refused deletion keeps the handle, so that nothing is lost without a trace.
    if (m_hObject == nullptr || !::DeleteObject(m_hObject)) {
        return FALSE;
    }
    Detach();
    return TRUE;
}

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap) {
    if (hBitmap == nullptr) {
        return nullptr;
    }
    if (auto* permanent = dynamic_cast<CBitmap*>(GdiObjects().Permanent(hBitmap))) {
        return permanent;
    }
    return GdiObjects().TemporaryFor(hBitmap);
}

CBitmap::operator HBITMAP() const {
    return dynamic_cast<HBITMAP>(m_hObject);
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    return GetObjectA(m_hObject, sizeof(BITMAP), pBitMap);
}
