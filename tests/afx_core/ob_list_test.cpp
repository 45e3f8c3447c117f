/*
 * Tests a doubly linked list of object pointers whose nodes come in blocks: its order, its
 * positions, its memory use and its behaviour when memory runs out. Most tests build a Filled,
 * whose items are numbered in the order they are added at the head, so a walk from the head must
 * count down and one from the tail must count up. Making both walks checks the links in both
 * directions. The allocation probe shows when node memory is taken and given back, and refuses it
 * where a test needs a failure.
 */
#include "platform/afx_core/ob_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/afx_core/exception.h"
#include "tests/afx_core/allocation_probe.h"
#include "tests/support/named_row.h"

namespace {

struct Item : CObject {
    explicit Item(int number) : number(number) {}
    int number;
};

// The cast is unchecked, so the lists walked with it may hold nothing but Item objects.
int NumberOf(CObject* object) {
    return static_cast<Item*>(object)->number;
}

std::vector<int> WalkFromHead(const CObList& list) {
    std::vector<int> numbers;
    // GetNext returns the element at `position` and moves `position` on, leaving it null after the
    // last one; that is why the loop has no step of its own.
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        numbers.push_back(NumberOf(list.GetNext(position)));
    }
    return numbers;
}

std::vector<int> WalkFromTail(const CObList& list) {
    std::vector<int> numbers;
    for (POSITION position = list.GetTailPosition(); position != nullptr;) {
        numbers.push_back(NumberOf(list.GetPrev(position)));
    }
    return numbers;
}

// Items 0 .. count - 1, each added at the head.
class Filled {
public:
    Filled(INT_PTR blockSize, int count) : list(blockSize) {
        // Reserving makes the vector a single allocation, which the memory checks count on as
        // their `+ 1`.
        items.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            items.emplace_back(i);
        }
        // The list is filled only once the vector is complete, since it stores pointers into it.
        for (Item& item : items) {
            list.AddHead(&item);
        }
    }
    // Declared before `list`, so the list is destroyed while the objects it points to still exist.
    std::vector<Item> items;
    CObList list;
};

// The order of a walk from the head: Descending(3) is 2, 1, 0.
std::vector<int> Descending(int count) {
    std::vector<int> numbers;
    for (int i = count - 1; i >= 0; --i) {
        numbers.push_back(i);
    }
    return numbers;
}

std::vector<int> Ascending(int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(i);
    }
    return numbers;
}

struct Shape : test_support::NamedRow {
    INT_PTR blockSize;
    int count;
};

class ObListShapes : public testing::TestWithParam<Shape> {};

TEST_P(ObListShapes, HeadHoldsTheNewestAndBothWalksSeeEveryElement) {
    const Shape& shape = GetParam();
    Filled filled(shape.blockSize, shape.count);
    EXPECT_EQ(filled.list.GetCount(), shape.count);
    EXPECT_EQ(NumberOf(filled.list.GetHead()), shape.count - 1);
    EXPECT_EQ(NumberOf(filled.list.GetTail()), 0);
    EXPECT_EQ(WalkFromHead(filled.list), Descending(shape.count));
    EXPECT_EQ(WalkFromTail(filled.list), Ascending(shape.count));
}

TEST_P(ObListShapes, RemovingEveryHeadEmptiesTheListAndGivesItsBlocksBack) {
    const Shape& shape = GetParam();
    const std::size_t liveBefore = probe::LiveAllocations();
    {
        Filled filled(shape.blockSize, shape.count);
        for (int expected = shape.count - 1; expected >= 0; --expected) {
            ASSERT_EQ(NumberOf(filled.list.RemoveHead()), expected);
            ASSERT_EQ(filled.list.GetCount(), expected);
            // Walking after each removal shows that the remaining links are intact and that the
            // tail stays item 0 until the list is empty.
            ASSERT_EQ(WalkFromTail(filled.list), Ascending(expected));
        }
        EXPECT_TRUE(filled.list.IsEmpty());
        EXPECT_EQ(filled.list.GetHeadPosition(), nullptr);
        EXPECT_EQ(filled.list.GetTailPosition(), nullptr);
        // Only the items' own vector is left.
        EXPECT_EQ(probe::LiveAllocations(), liveBefore + 1);
    }
}

// After `shape.count` AddHead calls and the removal of half the heads, AddHeadEach of as
// many again takes the freed nodes first and then fresh blocks, and links them as AddHead
// would.
TEST_P(ObListShapes, AddHeadEachLinksAsAddHeadDoesFromFreedAndFreshNodes) {
    const Shape& shape = GetParam();
    Filled filled(shape.blockSize, shape.count);
    // With a count of 7, 3 heads go and items 0 to 3 stay; the new items are numbered 4 to 10, and
    // the total is 2 * 7 - 3 = 11. With a count of 1 nothing is removed, so no freed node is there
    // to reuse.
    const int removed = shape.count / 2;
    for (int i = 0; i < removed; ++i) {
        ASSERT_EQ(filled.list.RemoveHead(),
                  &filled.items[static_cast<std::size_t>(shape.count - 1 - i)]);
    }
    std::vector<Item> more;
    for (int i = 0; i < shape.count; ++i) {
        more.emplace_back(shape.count - removed + i);
    }
    std::vector<std::size_t> asked;
    filled.list.AddHeadEach(more.size(), [&](std::size_t i) {
        asked.push_back(i);
        return &more[i];
    });
    const int total = 2 * shape.count - removed;
    EXPECT_EQ(filled.list.GetCount(), total);
    EXPECT_EQ(asked.size(), more.size());
    // Sorted order alone would allow an index to be asked for twice; together with the size and
    // the two walks it shows that each was asked for once, from 0 up.
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
    EXPECT_EQ(WalkFromHead(filled.list), Descending(total));
    EXPECT_EQ(WalkFromTail(filled.list), Ascending(total));
}

TEST(ObList, AddHeadEachOfNothingChangesNothing) {
    CObList list(10);
    // The callback throws, so the test fails if it is called even once.
    list.AddHeadEach(0, [](std::size_t) -> CObject* { throw std::logic_error("called"); });
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

// The first chunk is had, the second refused: what the first held is in the list, linked, and
// nothing past it was asked for.
TEST(ObList, AddHeadEachOutOfMemoryKeepsTheElementsAddedUntilThen) {
    constexpr int kCount = 5000;
    std::vector<Item> items;
    for (int i = 0; i < kCount; ++i) {
        items.emplace_back(i);
    }
    CObList list(10);
    // A plain counter, not a vector of indices as above: the callback runs under the limit, and a
    // growing vector would use up the one allocation meant for the list.
    std::size_t asked = 0;
    bool threw = false;
    {
        probe::ScopedAllocationLimit oneChunk(1);
        try {
            list.AddHeadEach(items.size(), [&](std::size_t i) {
                ++asked;
                return &items[i];
            });
        } catch (const CMemoryException&) {
            threw = true;
        }
    }
    ASSERT_TRUE(threw);
    ASSERT_GT(list.GetCount(), 0);
    ASSERT_LT(list.GetCount(), kCount);
    // An object is asked for only when there is a node to hold it, so the calls and the elements
    // match even after the failure.
    EXPECT_EQ(asked, static_cast<std::size_t>(list.GetCount()));
    EXPECT_EQ(WalkFromHead(list), Descending(static_cast<int>(list.GetCount())));
    EXPECT_EQ(WalkFromTail(list), Ascending(static_cast<int>(list.GetCount())));
}

// Block sizes and counts that end inside, on and past block edges.
INSTANTIATE_TEST_SUITE_P(
    BlocksAndCounts, ObListShapes,
    testing::Values(Shape{{"block1_count1"}, 1, 1}, Shape{{"block1_count5"}, 1, 5},
                    Shape{{"block3_count3"}, 3, 3}, Shape{{"block3_count7"}, 3, 7},
                    Shape{{"block10_count10"}, 10, 10}, Shape{{"block10_count25"}, 10, 25},
                    Shape{{"block10_count1000"}, 10, 1000}),
    test_support::kRowName);

TEST(ObList, AddHeadReturnsThePositionOfTheNewElement) {
    Filled filled(10, 3);
    Item extra(99);
    POSITION position = filled.list.AddHead(&extra);
    // The first call reads the new element and moves `position` to the old head, item 2.
    EXPECT_EQ(NumberOf(filled.list.GetNext(position)), 99);
    EXPECT_EQ(NumberOf(filled.list.GetNext(position)), 2);
}

TEST(ObList, AnEmptyListHasNoPositionsAndRefusesToGiveElements) {
    const CObList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    EXPECT_THROW(list.GetHead(), CInvalidArgException);
    EXPECT_THROW(list.GetTail(), CInvalidArgException);
    // RemoveHead changes the list, so it can't be called on the const one above.
    CObList mutableList;
    EXPECT_THROW(static_cast<void>(mutableList.RemoveHead()), CInvalidArgException);  // none to own
}

TEST(ObList, WalkingPastEitherEndThrowsInvalidArgument) {
    Filled filled(10, 2);
    POSITION position = filled.list.GetTailPosition();
    // Two steps back from the tail pass items 0 and 1 and leave `position` null, which both
    // directions must then refuse.
    filled.list.GetPrev(position);
    filled.list.GetPrev(position);
    EXPECT_EQ(position, nullptr);
    EXPECT_THROW(filled.list.GetPrev(position), CInvalidArgException);
    EXPECT_THROW(filled.list.GetNext(position), CInvalidArgException);
}

TEST(ObList, RemoveAllLeavesTheObjectsAndTheListReusable) {
    const std::size_t liveBefore = probe::LiveAllocations();
    Item kept(7);
    {
        CObList list(4);
        for (int i = 0; i < 9; ++i) {
            // The same object goes in nine times: the list keeps one element per call and doesn't
            // look for duplicates.
            list.AddHead(&kept);
        }
        list.RemoveAll();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.GetHeadPosition(), nullptr);
        // The memory is back while the list is still alive, not just after its destructor.
        EXPECT_EQ(probe::LiveAllocations(), liveBefore);
        list.AddHead(&kept);
        EXPECT_EQ(NumberOf(list.GetTail()), 7);
    }
    EXPECT_EQ(probe::LiveAllocations(), liveBefore);
    EXPECT_EQ(kept.number, 7);
}

TEST(ObList, SwapTradesElementsAndBlocksWithoutAllocatingAndBothListsGoOnWorking) {
    const std::size_t liveBefore = probe::LiveAllocations();
    {
        Filled three(2, 3);
        Filled five(4, 5);
        const std::size_t liveFilled = probe::LiveAllocations();
        // Only the lists trade places, not the item vectors, so three.list now points into
        // five.items. `five` is destroyed first, which works only as long as a list's destructor
        // leaves its elements alone.
        three.list.Swap(five.list);
        EXPECT_EQ(probe::LiveAllocations(), liveFilled);
        EXPECT_EQ(three.list.GetCount(), 5);
        EXPECT_EQ(WalkFromHead(three.list), Descending(5));
        EXPECT_EQ(WalkFromTail(five.list), Ascending(3));
        // Each list grows from the blocks it took: the free nodes went with them.
        Item extra(9);
        three.list.AddHead(&extra);
        five.list.AddHead(&extra);
        EXPECT_EQ(NumberOf(three.list.GetHead()), 9);
        EXPECT_EQ(WalkFromTail(five.list), (std::vector<int>{0, 1, 2, 9}));
    }
    EXPECT_EQ(probe::LiveAllocations(), liveBefore);
}

TEST(ObList, NodesComeInBlocksNotOneHeapCallEach) {
    const std::size_t liveBefore = probe::LiveAllocations();
    const std::size_t bytesBefore = probe::RequestedBytes();
    Filled filled(10, 100000);
    // The items' vector is one allocation; the nodes take a handful of growing chunks.
    EXPECT_LE(probe::LiveAllocations() - liveBefore, 1u + 20u);
    // Takes off the items' vector, leaving what was asked for on behalf of nodes, including chunk
    // space not used yet.
    const std::size_t nodeBytes = probe::RequestedBytes() - bytesBefore - 100000 * sizeof(Item);
    // Allows 24 bytes a node and half as much again for growth: 3,600,000 bytes for 100000 nodes.
    EXPECT_LE(nodeBytes, 100000u * 24u * 3u / 2u);
}

struct BlockSize : test_support::NamedRow {
    INT_PTR nodes;
};

class ObListBadBlockSizes : public testing::TestWithParam<BlockSize> {};

// The constructor itself must throw, before there is a list to use.
TEST_P(ObListBadBlockSizes, AreRefused) {
    EXPECT_THROW(CObList list(GetParam().nodes), CInvalidArgException);
}

INSTANTIATE_TEST_SUITE_P(NotPositive, ObListBadBlockSizes,
                         testing::Values(BlockSize{{"zero"}, 0}, BlockSize{{"minus_one"}, -1},
                                         BlockSize{{"most_negative"}, INTPTR_MIN}),
                         test_support::kRowName);

class ObListImpossibleBlocks : public testing::TestWithParam<BlockSize> {};

// The constructor accepts these block sizes; the failure comes with the first AddHead, which needs
// a block. With a 64-bit size_t, SIZE_MAX / 24 + 1 nodes of 24 bytes wrap around to just 8 bytes,
// so an unchecked product would get a tiny block instead of an error.
TEST_P(ObListImpossibleBlocks, ReportOutOfMemoryAndLeaveTheListAsItWas) {
    CObList list(GetParam().nodes);
    Item item(1);
    EXPECT_THROW(list.AddHead(&item), CMemoryException);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

// One node past what a size_t can count, and a count whose bytes fit but no system has.
INSTANTIATE_TEST_SUITE_P(
    TooLarge, ObListImpossibleBlocks,
    testing::Values(BlockSize{{"largest"}, INTPTR_MAX},
                    BlockSize{{"bytes_past_size_t"}, static_cast<INT_PTR>(SIZE_MAX / 24 + 1)},
                    BlockSize{{"bytes_no_system_has"}, static_cast<INT_PTR>(SIZE_MAX / 24)}),
    test_support::kRowName);

TEST(ObList, RefusedMemoryIsReportedAsMemoryExceptionAndTheListStaysWhole) {
    // A block of 100 nodes fills the first chunk, so the next node needs a new one.
    Filled filled(100, 100);
    Item extra(100);
    bool threw = false;
    {
        // Everything the test needs, `extra` included, exists before the limit starts, so the
        // list's request is the one refused.
        probe::ScopedAllocationLimit noMore(0);
        try {
            filled.list.AddHead(&extra);
        } catch (const CMemoryException&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(filled.list.GetCount(), 100);
    EXPECT_EQ(WalkFromHead(filled.list), Descending(100));
    // The same call succeeds once memory is available again, so the failed one left nothing half
    // linked.
    filled.list.AddHead(&extra);
    EXPECT_EQ(WalkFromHead(filled.list), Descending(101));
}

}  // namespace
