/*
 * Checks that fixed-size slots are reused last-freed first and that their memory is returned once
 * none is in use, as seen in the probe's count of live allocations.
 */
#include "platform/afx/fixed_allocator.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/afx/allocation_probe.h"

namespace {

TEST(FixedAllocator, AFreedSlotIsTheNextOneHandedOut) {
    afx::FixedAllocator slots(16);
    void* first = slots.Allocate();
    void* second = slots.Allocate();
    EXPECT_NE(first, second);
    slots.Free(first);
    EXPECT_EQ(slots.Allocate(), first);
    slots.Free(first);
    slots.Free(second);
}

TEST(FixedAllocator, FreeingTheLastSlotGivesTheMemoryBack) {
    const std::size_t liveBefore = probe::LiveAllocations();
    afx::FixedAllocator slots(16);
    std::vector<void*> taken(5000);
    for (void*& slot : taken) {
        slot = slots.Allocate();
    }
    const std::size_t liveWithSlots = probe::LiveAllocations();
    for (std::size_t i = 0; i + 1 < taken.size(); ++i) {
        slots.Free(taken[i]);
    }
    // Freeing 4999 of the 5000 slots returns nothing yet; the last one triggers the release.
    EXPECT_EQ(probe::LiveAllocations(), liveWithSlots);
    slots.Free(taken.back());
    EXPECT_EQ(probe::LiveAllocations(), liveBefore + 1);  // `taken` itself
}

}  // namespace
