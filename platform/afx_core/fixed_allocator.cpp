/*
 * Puts a freed slot on the free list or, with the last live one, drops that list and the arena
 * memory it runs through.
 */
#include "platform/afx_core/fixed_allocator.h"

#include <new>

namespace afx {

void FixedAllocator::Free(void* slot) noexcept {
    if (slot == nullptr) {
        return;
    }
    if (--liveSlots_ == 0) {
        freeSlots_ = nullptr;
        arena_.ReleaseAll();
        return;
    }
    freeSlots_ = new (slot) FreeSlot{freeSlots_};
}

}  // namespace afx
