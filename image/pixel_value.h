// One saved pixel: a small record the saved-pixel store keeps per pixel. Records come from a
// pool of 16-byte slots, so a picture's worth of them costs 16 bytes a pixel and no heap call
// each. The pool serves one thread, like the rest of the program.
#pragma once

#include <cstddef>
#include <new>

#include "platform/afx/fixed_allocator.h"
#include "platform/afx/object.h"
#include "platform/gdi/gdi.h"

class CPixelValue final : public CObject {
public:
    // The colour stays unset until SetColor: the store always sets it at once.
    CPixelValue() = default;
    explicit CPixelValue(COLORREF color) : m_color(color) {}

    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }

    // Throws CMemoryException when no slot can be had. Inline, so that a store's fill takes
    // a slot with a few instructions. The class is final, so every request is for one record.
    static void* operator new(std::size_t /*size*/) { return pool_.Allocate(); }
    static void operator delete(void* record) noexcept { pool_.Free(record); }

    // Records side by side in the pool, each deleted on its own.
    struct Run {
        CPixelValue* first;
        std::size_t count;
    };
    // Records of colors[0], colors[1] ...: up to `count` (at least one), as many as the pool
    // holds side by side. Throws CMemoryException when not even one slot can be had.
    static Run NewRun(const COLORREF* colors, std::size_t count);

private:
    static afx::FixedAllocator pool_;

    COLORREF m_color;
};

inline constinit afx::FixedAllocator CPixelValue::pool_{sizeof(CPixelValue)};

// What one record costs in its pool.
inline constexpr std::size_t kPixelValueSlotBytes =
    afx::FixedAllocator::SlotBytes(sizeof(CPixelValue));
// A run's slots are an array of records.
static_assert(kPixelValueSlotBytes == sizeof(CPixelValue));

inline CPixelValue::Run CPixelValue::NewRun(const COLORREF* colors, std::size_t count) {
    const afx::MemoryArena::Run slots = pool_.AllocateRun(count);
    auto* first = reinterpret_cast<CPixelValue*>(slots.first);
    for (std::size_t i = 0; i < slots.count; ++i) {
        ::new (first + i) CPixelValue(colors[i]);
    }
    return {first, slots.count};
}
