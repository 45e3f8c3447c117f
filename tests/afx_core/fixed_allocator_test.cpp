/*
 * Exercises a fixed-size slot allocator through Allocate, AllocateRun and Free, and uses the
 * allocation probe to see when its memory goes back to the heap. Each check on memory compares the
 * live count with one taken before the allocator existed, so whatever else the test allocates in
 * between has to be added to the expected number. Slots are raw memory: the tests tell them apart
 * by address or by numbers copied into them.
 */
#include "platform/afx_core/fixed_allocator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

#include "tests/afx_core/allocation_probe.h"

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
    // Stops one short of the end: a single slot still taken must keep all the memory, so the count
    // may not move yet.
    for (std::size_t i = 0; i + 1 < taken.size(); ++i) {
        slots.Free(taken[i]);
    }
    EXPECT_EQ(probe::LiveAllocations(), liveWithSlots);
    slots.Free(taken.back());
    EXPECT_EQ(probe::LiveAllocations(), liveBefore + 1);  // `taken` itself
}

TEST(FixedAllocator, ARunIsAFreedSlotAloneOrNewSlotsSideBySideEachFreedOnItsOwn) {
    const std::size_t liveBefore = probe::LiveAllocations();
    afx::FixedAllocator slots(16);
    void* single = slots.Allocate();
    const afx::MemoryArena::Run fresh = slots.AllocateRun(100);
    EXPECT_EQ(fresh.count, 100u);
    // The run starts right behind the first slot, 16 bytes on, because both are cut from the same
    // fresh memory.
    EXPECT_EQ(fresh.first, static_cast<std::byte*>(single) + 16);
    slots.Free(single);
    // A freed slot goes first even when 100 are asked for, so the caller gets a count of 1 and has
    // to read it.
    const afx::MemoryArena::Run reused = slots.AllocateRun(100);
    EXPECT_EQ(reused.first, single);
    EXPECT_EQ(reused.count, 1u);
    for (std::size_t i = 0; i < fresh.count; ++i) {
        slots.Free(fresh.first + i * 16);
    }
    EXPECT_NE(probe::LiveAllocations(), liveBefore);
    slots.Free(reused.first);
    EXPECT_EQ(probe::LiveAllocations(), liveBefore);
}

// Each slot holds its own number while all are taken; false when two slots share memory.
bool TakeDistinctSlots(afx::FixedAllocator& slots, std::vector<void*>& taken) {
    for (void*& slot : taken) {
        slot = slots.Allocate();
    }
    // All numbers are written before the first is read back, so a slot that overlaps a later one
    // has lost its number by then.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        std::memcpy(taken[i], &i, sizeof i);
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        std::size_t number;
        std::memcpy(&number, taken[i], sizeof number);
        if (number != i) {
            return false;
        }
    }
    return std::set<void*>(taken.begin(), taken.end()).size() == taken.size();
}

TEST(FixedAllocator, IsWholeAgainAfterEverySlotWasFreed) {
    const std::size_t liveBefore = probe::LiveAllocations();
    afx::FixedAllocator slots(16);
    std::vector<void*> taken(5000);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(TakeDistinctSlots(slots, taken)) << "round " << round;
        for (void* slot : taken) {
            slots.Free(slot);
        }
        EXPECT_EQ(probe::LiveAllocations(), liveBefore + 1) << "round " << round;  // `taken`
    }
}

}  // namespace
