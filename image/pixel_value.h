// One saved pixel: a small record the saved-pixel store keeps per pixel. Records come from a
// pool of 16-byte slots, so a picture's worth of them costs 16 bytes a pixel and no heap call
// each. The pool serves one thread, like the rest of the program.
#pragma once

#include <cstddef>

#include "platform/afx/fixed_allocator.h"
#include "platform/afx/object.h"
#include "platform/gdi/gdi.h"

class CPixelValue final : public CObject {
public:
    // The colour stays unset until SetColor: the store always sets it at once.
    CPixelValue() = default;

    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }

    // Throws CMemoryException when no slot can be had.
    static void* operator new(std::size_t size);
    static void operator delete(void* record) noexcept;

private:
    COLORREF m_color;
};

// What one record costs in its pool.
inline constexpr std::size_t kPixelValueSlotBytes =
    afx::FixedAllocator::SlotBytes(sizeof(CPixelValue));
