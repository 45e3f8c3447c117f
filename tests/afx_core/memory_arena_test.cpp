/*
 * Checks that a memory arena hands out aligned pieces and runs that don't overlap, gives its
 * chunks back on ReleaseAll, and turns failed requests into CMemoryException. Overlap is found by
 * filling each piece or run with its own number and reading the edges only after all have been
 * filled. The size cases are shared by the tests for single pieces and for runs, while the release
 * and failure tests use an arena of their own and then allocate once more to show that it still
 * works.
 */
#include "platform/afx_core/memory_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/afx_core/exception.h"
#include "tests/afx_core/allocation_probe.h"
#include "tests/support/named_row.h"

namespace {

bool Aligned(const void* piece) {
    return reinterpret_cast<std::uintptr_t>(piece) % afx::MemoryArena::kAlignment == 0;
}

struct PieceSize : test_support::NamedRow {
    std::size_t bytes;
};

class MemoryArenaSizes : public testing::TestWithParam<PieceSize> {};

TEST_P(MemoryArenaSizes, PiecesAreAlignedAndApart) {
    afx::MemoryArena arena;
    const std::size_t bytes = GetParam().bytes;
    std::vector<unsigned char*> pieces;
    for (int i = 0; i < 40; ++i) {
        auto* piece = static_cast<unsigned char*>(arena.Allocate(bytes));
        ASSERT_TRUE(Aligned(piece));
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
                         testing::Values(PieceSize{{"1"}, 1}, PieceSize{{"16"}, 16},
                                         PieceSize{{"24"}, 24}, PieceSize{{"240"}, 240},
                                         PieceSize{{"5000"}, 5000},
                                         PieceSize{{"3MiB"}, std::size_t{3} << 20}),
                         test_support::kRowName);

TEST_P(MemoryArenaSizes, RunsArePiecesSideBySideThatAllocateGoesOnAfter) {
    afx::MemoryArena arena;
    const std::size_t bytes = GetParam().bytes;
    // Pieces in a run are spaced by the rounded size, not by the size asked for, so every offset
    // into a run below uses `piece`.
    const std::size_t piece = afx::MemoryArena::RoundUp(bytes);
    std::vector<afx::MemoryArena::Run> runs;
    // A limit of 0 counts as 1, so the first two runs must hold exactly one piece; SIZE_MAX takes
    // whatever the chunk can give.
    for (std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{3}, SIZE_MAX}) {
        const afx::MemoryArena::Run run = arena.AllocateRun(bytes, most);
        ASSERT_TRUE(Aligned(run.first));
        ASSERT_GE(run.count, 1u);
        ASSERT_LE(run.count, std::max<std::size_t>(most, 1));
        std::memset(run.first, static_cast<int>(runs.size()), run.count * piece);
        runs.push_back(run);
    }
    // Small pieces: even the first chunks hold a run as long as asked.
    if (piece <= 240) {
        EXPECT_EQ(runs[2].count, 3u);
    }
    auto* next = static_cast<std::byte*>(arena.Allocate(bytes));
    const afx::MemoryArena::Run& last = runs.back();
    // The last run took all its chunk held, so the next piece is in a new one.
    EXPECT_TRUE(next < last.first || next >= last.first + last.count * piece);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const auto* first = reinterpret_cast<const unsigned char*>(runs[r].first);
        EXPECT_EQ(first[0], r);
        EXPECT_EQ(first[runs[r].count * piece - 1], r);
    }
}

TEST(MemoryArena, ReleaseAllGivesEveryChunkBack) {
    const std::size_t liveBefore = probe::LiveAllocations();
    afx::MemoryArena arena;
    // 100000 pieces of 24 bytes come to 2,400,000 bytes.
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
    // If rounding up or adding to these sizes wrapped around, they would turn into small requests
    // that succeed.
    EXPECT_THROW(arena.Allocate(SIZE_MAX), CMemoryException);
    EXPECT_THROW(arena.Allocate(SIZE_MAX - 20), CMemoryException);
    EXPECT_TRUE(Aligned(arena.Allocate(8)));
}

TEST(MemoryArena, RefusedMemoryIsReportedAsMemoryExceptionAndTheArenaGoesOn) {
    afx::MemoryArena arena;
    bool threw = false;
    {
        // The limit ends with this block and the result is kept in `threw`, because a failing
        // assertion inside would itself need memory.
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
