// Slots of one size for a class's own operator new and delete: a slot costs its size and
// nothing more, and freed slots are reused. When the last live slot is freed, all memory goes
// back to the system. Not thread-safe: the framework runs on one thread.
#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/afx_core/memory_arena.h"

namespace afx {

class FixedAllocator {
public:
    explicit constexpr FixedAllocator(std::size_t objectBytes)
        : slotBytes_(SlotBytes(objectBytes)) {}
    FixedAllocator(const FixedAllocator&) = delete;
    FixedAllocator& operator=(const FixedAllocator&) = delete;

    // Throws CMemoryException when the system refuses.
    [[nodiscard]] void* Allocate() {
        void* slot = freeSlots_ != nullptr ? PopFreeSlot() : arena_.Allocate(slotBytes_);
        ++liveSlots_;
        return slot;
    }

    // Up to `most` slots (at least one) side by side, each freed on its own: a freed slot
    // alone, or as many as the arena's newest chunk holds (platform/afx_core/memory_arena.h).
    // Throws CMemoryException when the system refuses even one.
    [[nodiscard]] MemoryArena::Run AllocateRun(std::size_t most) {
        const MemoryArena::Run run =
            freeSlots_ != nullptr ? MemoryArena::Run{static_cast<std::byte*>(PopFreeSlot()), 1}
                                  : arena_.AllocateRun(slotBytes_, most);
        liveSlots_ += run.count;
        return run;
    }

    void Free(void* slot) noexcept;

private:
    struct FreeSlot {
        FreeSlot* next;
    };

public:
    // What one slot for objects of `objectBytes` costs: room for a freed slot's link, rounded
    // as the arena rounds every piece.
    static constexpr std::size_t SlotBytes(std::size_t objectBytes) {
        return MemoryArena::RoundUp(std::max(objectBytes, sizeof(FreeSlot)));
    }

private:
    void* PopFreeSlot() {
        FreeSlot* slot = freeSlots_;
        freeSlots_ = slot->next;
        return slot;
    }

    const std::size_t slotBytes_;
    MemoryArena arena_;
    FreeSlot* freeSlots_ = nullptr;
    std::size_t liveSlots_ = 0;
};

}  // namespace afx
