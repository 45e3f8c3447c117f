/*
 * Checks the arena's pieces for alignment and overlap, and its behaviour when memory is released
 * or refused. Release is judged by the probe's count of live allocations. After a release or a
 * failure the tests allocate once more, since the arena must remain usable.
 */
#include "platform/afx/memory_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/afx/exception.h"
#include "tests/afx/allocation_probe.h"

namespace {

bool Aligned(const void* piece) {
    return reinterpret_cast<std::uintptr_t>(piece) % afx::MemoryArena::kAlignment == 0;
}

class MemoryArenaSizes : public testing::TestWithParam<std::size_t> {};

TEST_P(MemoryArenaSizes, PiecesAreAlignedAndApart) {
    afx::MemoryArena arena;
    const std::size_t bytes = GetParam();
    std::vector<unsigned char*> pieces;
    for (int i = 0; i < 40; ++i) {
        auto* piece = static_cast<unsigned char*>(arena.Allocate(bytes));
        ASSERT_TRUE(Aligned(piece));
        // Each piece is filled with its own index and checked only after all 40 exist, so a later
        // piece that overlaps an earlier one shows up as a changed first or last byte.
        std::memset(piece, i, bytes);
        pieces.push_back(piece);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i][0], i);
        EXPECT_EQ(pieces[i][bytes - 1], i);
    }
}

// Sizes below, at and past the alignment, and pieces larger than any chunk the arena grows.
INSTANTIATE_TEST_SUITE_P(Bytes, MemoryArenaSizes,
                         testing::Values(std::size_t{1}, std::size_t{16}, std::size_t{24},
                                         std::size_t{240}, std::size_t{5000},
                                         std::size_t{3} << 20));

TEST(MemoryArena, ReleaseAllGivesEveryChunkBack) {
    const std::size_t liveBefore = probe::LiveAllocations();
    afx::MemoryArena arena;
    for (int i = 0; i < 100000; ++i) {
        arena.Allocate(24);
    }
    EXPECT_GT(probe::LiveAllocations(), liveBefore);
    arena.ReleaseAll();
    EXPECT_EQ(probe::LiveAllocations(), liveBefore);
    EXPECT_TRUE(Aligned(arena.Allocate(8)));
}

TEST(MemoryArena, ARequestNoSystemCanMeetIsOutOfMemory) {
    afx::MemoryArena arena;
    EXPECT_THROW(arena.Allocate(SIZE_MAX), CMemoryException);
    // Adding more than 20 bytes to this size, for rounding or bookkeeping, would wrap round to a
    // small request that succeeds.
    EXPECT_THROW(arena.Allocate(SIZE_MAX - 20), CMemoryException);
    EXPECT_TRUE(Aligned(arena.Allocate(8)));
}

TEST(MemoryArena, RefusedMemoryIsReportedAsMemoryExceptionAndTheArenaGoesOn) {
    afx::MemoryArena arena;
    bool threw = false;
    {
        // The limit lasts only for this block, so the allocation after it can succeed.
        probe::ScopedAllocationLimit noMore(0);
        try {
            arena.Allocate(64);
        } catch (const CMemoryException&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
    EXPECT_TRUE(Aligned(arena.Allocate(64)));
}

}  // namespace
