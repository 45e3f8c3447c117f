/*
 * Tests the source of huge-page blocks on its own, then the way arenas and lists use it for their
 * large chunks. The CountedPages fixture puts its own pair of functions in place of the current
 * source for one test; they pass requests on to the system's source, or refuse them, and keep
 * their counts in the shared `state`. Arenas start on the heap, map chunks as they grow and fall
 * back to the heap when mapping is refused, so a test that wants real exhaustion has to block both
 * ways.
 */
#include "platform/afx_core/page_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/afx_core/exception.h"
#include "platform/afx_core/memory_arena.h"
#include "platform/afx_core/ob_list.h"
#include "tests/afx_core/allocation_probe.h"

namespace {

bool HugePageAligned(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) % afx::kHugePageBytes == 0;
}

TEST(SystemPageSource, MapsAlignedUsableBlocksAndRefusesSizesNotInHugePages) {
    const afx::PageSource kernel = afx::SystemPageSource();
    const std::size_t bytes = 3 * afx::kHugePageBytes;
    auto* block = static_cast<unsigned char*>(kernel.map(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(HugePageAligned(block));
    // Writing every byte makes the system back the whole block, not just its first page.
    std::memset(block, 0x5A, bytes);
    EXPECT_EQ(block[0], 0x5A);
    EXPECT_EQ(block[bytes - 1], 0x5A);
    kernel.unmap(block, bytes);
    EXPECT_EQ(kernel.map(0), nullptr);
    EXPECT_EQ(kernel.map(afx::kHugePageBytes + 4096), nullptr);
    // One huge page more than this size wraps to zero, so room added for alignment must not
    // overflow into a small request.
    EXPECT_EQ(kernel.map(SIZE_MAX - afx::kHugePageBytes + 1), nullptr);
}

// What the arenas mapped from CountedPages.
struct PageCounts {
    bool refuse = false;
    std::size_t mapped = 0;
    std::size_t live = 0;
    std::size_t liveBytes = 0;
    bool allAligned = true;
};
// Shared by the whole file because Map and Unmap are static functions with no object to keep
// counts in.
PageCounts state;

// Stands in for the kernel while alive: maps from the kernel's own source, or
// refuses them all, and keeps count of what is mapped.
class CountedPages : public testing::Test {
public:
    // Clears the counts and the refusal left by the test before, so each test starts from zero.
    CountedPages() : replaced_(afx::ExchangePageSource({&Map, &Unmap})) { state = {}; }
    ~CountedPages() override { afx::ExchangePageSource(replaced_); }

private:
    static void* Map(std::size_t bytes) noexcept {
        if (state.refuse) {
            return nullptr;
        }
        // Asks the system's source directly; going through the current source would come back to
        // this function.
        void* block = afx::SystemPageSource().map(bytes);
        if (block != nullptr) {
            ++state.mapped;
            ++state.live;
            state.liveBytes += bytes;
            state.allAligned = state.allAligned && HugePageAligned(block);
        }
        return block;
    }
    static void Unmap(void* block, std::size_t bytes) noexcept {
        --state.live;
        state.liveBytes -= bytes;
        afx::SystemPageSource().unmap(block, bytes);
    }

    afx::PageSource replaced_;
};

// Enough to take the arena well past its heap chunks.
constexpr std::size_t kPieceBytes = 4096;
// 4000 pieces of 4096 bytes come to 16,384,000 bytes.
constexpr int kPieces = 4000;

// Every piece keeps its own number while all are held.
bool PiecesAreApart(afx::MemoryArena& arena) {
    std::vector<unsigned char*> pieces;
    for (int i = 0; i < kPieces; ++i) {
        auto* piece = static_cast<unsigned char*>(arena.Allocate(kPieceBytes));
        // The number is cut to one byte, so piece 257 is filled with 1 again, and the check below
        // cuts it the same way.
        std::memset(piece, i & 0xFF, kPieceBytes);
        pieces.push_back(piece);
    }
    for (int i = 0; i < kPieces; ++i) {
        if (pieces[i][0] != (i & 0xFF) || pieces[i][kPieceBytes - 1] != (i & 0xFF)) {
            return false;
        }
    }
    return true;
}

TEST_F(CountedPages, LargeChunksAreMappedAlignedAndAllGoBack) {
    afx::MemoryArena arena;
    arena.Allocate(64);
    EXPECT_EQ(state.mapped, 0u) << "a small arena stays on the heap";
    EXPECT_TRUE(PiecesAreApart(arena));
    EXPECT_GE(state.mapped, 2u);
    EXPECT_TRUE(state.allAligned);
    // What is mapped is the arena's bulk, and no more than a share past what it holds.
    EXPECT_GE(state.liveBytes, std::size_t{kPieces} * kPieceBytes / 2);
    // With the pieces above, the mapped bytes must lie between 8,192,000 and 16,384,000.
    EXPECT_LE(state.liveBytes, std::size_t{kPieces} * kPieceBytes);
    arena.ReleaseAll();
    EXPECT_EQ(state.live, 0u);
    EXPECT_EQ(state.liveBytes, 0u);
}

TEST_F(CountedPages, APieceLargerThanAnyHeapChunkIsMappedAtOnce) {
    afx::MemoryArena arena;
    arena.Allocate(std::size_t{3} << 20);
    EXPECT_EQ(state.live, 1u);
    // The piece and the arena's own needs don't fit in one huge page, so the chunk is rounded up
    // to two.
    EXPECT_EQ(state.liveBytes, 2 * afx::kHugePageBytes);
}

TEST_F(CountedPages, WhenMappingIsRefusedTheHeapServesInstead) {
    state.refuse = true;
    const std::size_t liveBefore = probe::LiveAllocations();
    afx::MemoryArena arena;
    EXPECT_TRUE(PiecesAreApart(arena));
    EXPECT_EQ(state.mapped, 0u);
    EXPECT_GT(probe::LiveAllocations(), liveBefore);
    arena.ReleaseAll();
    EXPECT_EQ(probe::LiveAllocations(), liveBefore);
}

TEST_F(CountedPages, ABlockGoesBackToTheSourceThatMappedIt) {
    afx::MemoryArena arena;
    arena.Allocate(std::size_t{3} << 20);
    // Swaps the source while the arena still holds a mapped block. Had the arena looked up the
    // current source at release, the counted Unmap would not run and `live` would stay at 1.
    const afx::PageSource counted = afx::ExchangePageSource(afx::SystemPageSource());
    arena.ReleaseAll();
    afx::ExchangePageSource(counted);
    EXPECT_EQ(state.live, 0u);
}

struct Item : CObject {};

TEST_F(CountedPages, AListOutOfMemoryOnTheMappedPathThrowsAndLeavesTheListAsItWas) {
    // Nodes enough for the list's arena to map its next chunks.
    Item item;
    CObList list(100);
    for (int i = 0; i < 300000; ++i) {
        list.AddHead(&item);
    }
    // Without a mapped chunk the rest of the test would exercise only the heap path.
    ASSERT_GT(state.live, 0u);
    state.refuse = true;
    // -1 means no failure yet, and it also keeps the loop below going.
    INT_PTR countBeforeFailure = -1;
    {
        // Refuses the heap as well; with mapping alone refused, the list would go on from there.
        probe::ScopedAllocationLimit noMore(0);
        // Nodes left in the current chunk are used up first, so the failure comes only after some
        // more calls, which is why the count is noted before each one.
        for (int i = 0; i < 300000 && countBeforeFailure < 0; ++i) {
            const INT_PTR before = list.GetCount();
            try {
                list.AddHead(&item);
            } catch (const CMemoryException&) {
                countBeforeFailure = before;
            }
        }
    }
    ASSERT_GT(countBeforeFailure, 300000);
    EXPECT_EQ(list.GetCount(), countBeforeFailure);
    INT_PTR walked = 0;
    // Counts the elements by following the links, to compare with the count the list keeps itself.
    for (POSITION position = list.GetTailPosition(); position != nullptr; ++walked) {
        ASSERT_EQ(list.GetPrev(position), &item);
    }
    EXPECT_EQ(walked, countBeforeFailure);
    state.refuse = false;
    list.AddHead(&item);
    EXPECT_EQ(list.GetCount(), countBeforeFailure + 1);
    list.RemoveAll();
    EXPECT_EQ(state.live, 0u);
}

}  // namespace
