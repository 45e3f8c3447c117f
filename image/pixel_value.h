// One saved pixel: a small record the saved-pixel store keeps per pixel. Records are made in
// runs, side by side in a pool of 16-byte slots, so a picture's worth of them costs 16 bytes a
// pixel and no heap call each; each is deleted on its own. The pool serves one thread, like
// the rest of the program.
#pragma once

#include <cstddef>
#include <new>

#include "platform/afx_core/fixed_allocator.h"
#include "platform/afx_core/object.h"
#include "platform/gdi/gdi.h"

class CPixelValue final : public CObject {
public:
    explicit CPixelValue(COLORREF color) : m_color(color) {}

    COLORREF GetColor() const { return m_color; }

    // Records are made only by NewRun, so that none comes from anywhere but the pool.
    static void* operator new(std::size_t size) = delete;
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
