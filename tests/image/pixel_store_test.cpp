/*
 * Checks the copy of a picture kept as one record a pixel in a CObList. SavePixels adds records at
 * the head, so the tail holds pixel (0, 0) and RestorePixels gives the picture back in traversal
 * order from there; ReleasePixels frees the records, which the list itself only points to. The
 * tests cover round trips, stores that are too short or too long, the memory used and a save that
 * runs out of memory. For the last two, the allocation probe counts heap use and makes heap calls
 * run out.
 */
#include "image/pixel_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/effects.h"
#include "platform/afx_core/exception.h"
#include "tests/afx_core/allocation_probe.h"
#include "tests/image/test_picture.h"
#include "tests/support/named_row.h"

namespace {

// The step is odd, so multiples of it do not repeat within 2^24 pixels, and a pixel put back in
// the wrong place shows. The mask keeps the top byte 0, so no value equals CLR_INVALID. Seed
// RGB(1, 2, 3) is 0x030201, and the next pixel is 0x040404.
std::vector<COLORREF> Distinct(std::size_t count, COLORREF seed) {
    std::vector<COLORREF> pixels;
    for (std::size_t i = 0; i < count; ++i) {
        pixels.push_back((seed + static_cast<COLORREF>(i) * 0x00010203u) & 0x00FFFFFF);
    }
    return pixels;
}

COLORREF ColorOf(CObject* record) {
    return static_cast<CPixelValue*>(record)->GetColor();
}

// The store and the records in it, freed when the test ends.
struct Store {
    Store() = default;
    // A copy would hold the same record pointers and release them twice.
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() { ReleasePixels(list); }
    CObList list{10};
};

// A picture of distinct pixels, saved.
struct SavedPicture {
    SavedPicture(int width, int height, COLORREF seed)
        : picture(width, height), pixels(Distinct(static_cast<std::size_t>(width * height), seed)) {
        picture.Fill(pixels);
        SavePixels(picture.Image(), store.list);
    }
    TestPicture picture;
    std::vector<COLORREF> pixels;
    Store store;
};

struct Shape : test_support::NamedRow {
    int width;
    int height;
};

class SaveAndRestore : public testing::TestWithParam<Shape> {};

TEST_P(SaveAndRestore, PutsEveryPixelBackExactlyAndAgain) {
    const Shape& shape = GetParam();
    const std::size_t count = static_cast<std::size_t>(shape.width * shape.height);
    TestPicture picture(shape.width, shape.height);
    const std::vector<COLORREF> loaded = Distinct(count, RGB(1, 2, 3));
    picture.Fill(loaded);
    WorkImage image = picture.Image();
    Store store;

    SavePixels(image, store.list);
    ASSERT_EQ(store.list.GetCount(), static_cast<INT_PTR>(count));
    EXPECT_EQ(ColorOf(store.list.GetTail()), loaded.front());  // pixel (0, 0)
    EXPECT_EQ(ColorOf(store.list.GetHead()), loaded.back());   // the last pixel
    EXPECT_EQ(picture.Pixels(), loaded);

    // Other colours go in first, or a restore that did nothing would pass. The second restore
    // shows that the first left the records in the store.
    picture.Fill(Distinct(count, RGB(200, 100, 50)));
    RestorePixels(image, store.list);
    EXPECT_EQ(picture.Pixels(), loaded);
    RestorePixels(image, store.list);
    EXPECT_EQ(picture.Pixels(), loaded);
    EXPECT_EQ(store.list.GetCount(), static_cast<INT_PTR>(count));
}

INSTANTIATE_TEST_SUITE_P(Pictures, SaveAndRestore,
                         testing::Values(Shape{{"1x1"}, 1, 1}, Shape{{"3x2"}, 3, 2},
                                         Shape{{"2x3"}, 2, 3}, Shape{{"97x13"}, 97, 13}),
                         test_support::kRowName);

TEST(PixelStore, GreyAfterARestoreIsTheSameGreyAsBefore) {
    SavedPicture saved(3, 2, RGB(40, 90, 200));
    WorkImage image = saved.picture.Image();
    ApplyGrayScale(image);
    const std::vector<COLORREF> firstGrey = saved.picture.Pixels();
    RestorePixels(image, saved.store.list);
    ApplyGrayScale(image);
    EXPECT_EQ(saved.picture.Pixels(), firstGrey);
}

// An empty store is not treated as one that is too short: it restores nothing and throws nothing,
// unlike the ShortStores cases.
TEST(PixelStore, RestoringFromTheEmptyStoreChangesNothing) {
    TestPicture picture(3, 2);
    const std::vector<COLORREF> pixels = Distinct(6, RGB(7, 7, 7));
    picture.Fill(pixels);
    WorkImage image = picture.Image();
    const CObList empty(10);
    RestorePixels(image, empty);
    EXPECT_EQ(picture.Pixels(), pixels);
}

class ShortStores : public testing::TestWithParam<Shape> {};

// A store of 3 x 2 records against a larger picture.
TEST_P(ShortStores, AreRefusedBeforeAnythingIsWritten) {
    const Shape& shape = GetParam();
    const SavedPicture small(3, 2, RGB(1, 1, 1));
    TestPicture larger(shape.width, shape.height);
    const std::vector<COLORREF> before =
        Distinct(static_cast<std::size_t>(shape.width * shape.height), RGB(90, 90, 90));
    larger.Fill(before);
    WorkImage image = larger.Image();
    EXPECT_THROW(RestorePixels(image, small.store.list), CInvalidArgException);
    EXPECT_EQ(larger.Pixels(), before);
}

// The small store holds 6 records against 7 and 8 pixels. The unchanged picture shows that the
// shortage is found before the first write, not on reaching the missing record.
INSTANTIATE_TEST_SUITE_P(Pictures, ShortStores,
                         testing::Values(Shape{{"one_record_short_7x1"}, 7, 1},
                                         Shape{{"two_records_short_4x2"}, 4, 2}),
                         test_support::kRowName);

TEST(PixelStore, AStoreLongerThanThePictureGivesItsFirstSavedPixels) {
    const SavedPicture larger(4, 2, RGB(3, 5, 7));
    TestPicture small(3, 2);
    WorkImage image = small.Image();
    // Records go by order, not by place: the fourth, saved from (3, 0) of the wider picture, lands
    // at (0, 1) here.
    RestorePixels(image, larger.store.list);
    EXPECT_EQ(small.Pixels(),
              std::vector<COLORREF>(larger.pixels.begin(), larger.pixels.begin() + 6));
}

TEST(PixelStore, ReleasingGivesEveryRecordAndNodeBack) {
    const TestPicture picture(300, 200);
    // Counted after the picture exists, so only the store's memory is compared. The inner block
    // ends the list's life before the second count.
    const std::size_t liveBefore = probe::LiveAllocations();
    {
        CObList store(10);
        SavePixels(picture.Image(), store);
        ReleasePixels(store);
        EXPECT_TRUE(store.IsEmpty());
    }
    EXPECT_EQ(probe::LiveAllocations(), liveBefore);
}

TEST(PixelStore, CostsFortyBytesAPixelInAFewLargeBlocks) {
    constexpr int kSide = 1000;
    TestPicture picture(kSide, kSide);
    Store store;
    const std::size_t liveBefore = probe::LiveAllocations();
    const std::size_t bytesBefore = probe::RequestedBytes();
    SavePixels(picture.Image(), store.list);
    const double bytesPerPixel =
        static_cast<double>(probe::RequestedBytes() - bytesBefore) / (kSide * kSide);
    EXPECT_GE(bytesPerPixel, 40.0);
    EXPECT_LE(bytesPerPixel, 42.0);  // the end of the last, partly used, chunks
    EXPECT_LE(probe::LiveAllocations() - liveBefore, 100u);
}

// From the tail: the pixels in traversal order.
std::vector<COLORREF> SavedInOrder(const CObList& store) {
    std::vector<COLORREF> colours;
    // GetPrev returns the record and moves position towards the head, so the loop has no step of
    // its own; position is null after the head, or at once for an empty store.
    for (POSITION position = store.GetTailPosition(); position != nullptr;) {
        colours.push_back(ColorOf(store.GetPrev(position)));
    }
    return colours;
}

TEST(PixelStore, ASizeRecordWiderThanTheBitmapSavesInvalidPastItsRows) {
    TestPicture picture(3, 2);
    const std::vector<COLORREF> pixels = Distinct(6, RGB(20, 30, 40));
    picture.Fill(pixels);
    Store store;
    SavePixels(picture.ImageSized(4, 2), store.list);
    EXPECT_EQ(SavedInOrder(store.list),
              (std::vector<COLORREF>{pixels[0], pixels[1], pixels[2], CLR_INVALID, pixels[3],
                                     pixels[4], pixels[5], CLR_INVALID}));
}

// A store saved while another's records were freed takes their slots first, one at a time,
// and new ones side by side after them.
TEST(PixelStore, SavesEveryPixelIntoRecordsOthersGaveBack) {
    SavedPicture kept(50, 40, RGB(1, 2, 3));
    auto freed = std::make_unique<SavedPicture>(30, 20, RGB(4, 5, 6));
    // Frees 600 records while kept still holds 2000, so the 2100 saved next can fill those gaps
    // and need 1500 more. Checking kept at the end shows that no record still in use was handed
    // out.
    freed.reset();
    const SavedPicture larger(70, 30, RGB(7, 8, 9));
    EXPECT_EQ(SavedInOrder(larger.store.list), larger.pixels);
    EXPECT_EQ(SavedInOrder(kept.store.list), kept.pixels);
}

TEST(StoreBytes, FortyBytesAPixelWithoutOverflowAndNothingForAnEmptyPicture) {
    EXPECT_EQ(StoreBytes(0), 0u);
    EXPECT_EQ(StoreBytes(-6), 0u);
    EXPECT_EQ(StoreBytes(12), 480u);
    // The largest picture the reader takes: 2^27 pixels, 5 GiB of copy.
    EXPECT_EQ(StoreBytes(std::int64_t{1} << 27), std::uint64_t{40} << 27);
}

// Runs SavePixels with `allowed` heap calls to spare; true when it ran out of memory.
bool SaveRunsOutOfMemory(const WorkImage& image, CObList& store, std::size_t allowed) {
    // The limit lasts until this function returns, so the caller's checks can allocate again.
    probe::ScopedAllocationLimit limit(allowed);
    try {
        SavePixels(image, store);
        return false;
    } catch (const CMemoryException&) {
        return true;
    }
}

TEST(PixelStore, RunningOutOfMemoryAnywhereLeavesTheStoreAsItWasAndFreesEverything) {
    TestPicture picture(300, 10);  // several chunks of records and of nodes
    const std::vector<COLORREF> pixels = Distinct(3000, RGB(9, 8, 7));
    picture.Fill(pixels);
    const WorkImage image = picture.Image();
    const std::size_t liveBefore = probe::LiveAllocations();
    CObList store(10);
    std::size_t failures = 0;
    // Each round allows one more heap call, so the save fails a little later each time until it
    // has enough. A failed round must leave no records and no live blocks, and the same store is
    // used again in the next. The round that succeeds ends the loop and leaves the 3000 records
    // checked below.
    for (std::size_t allowed = 0;; ++allowed) {
        if (!SaveRunsOutOfMemory(image, store, allowed)) {
            break;
        }
        ++failures;
        ASSERT_TRUE(store.IsEmpty()) << "after " << allowed << " allocations";
        ASSERT_EQ(probe::LiveAllocations(), liveBefore) << "after " << allowed << " allocations";
    }
    EXPECT_GE(failures, 4u);
    EXPECT_EQ(store.GetCount(), 3000);
    EXPECT_EQ(picture.Pixels(), pixels);
    ReleasePixels(store);
}

TEST(PixelStore, RunningOutOfMemoryKeepsWhatTheStoreHeldBefore) {
    SavedPicture first(2, 2, RGB(50, 60, 70));
    const TestPicture second(300, 10);
    // Two heap calls are too few for 3000 pixels, so the save fails on the way. The four older
    // records must survive with their colours and order, which the restore into a fresh picture
    // shows.
    ASSERT_TRUE(SaveRunsOutOfMemory(second.Image(), first.store.list, 2));
    ASSERT_EQ(first.store.list.GetCount(), 4);
    TestPicture restored(2, 2);
    WorkImage image = restored.Image();
    RestorePixels(image, first.store.list);
    EXPECT_EQ(restored.Pixels(), first.pixels);
}

}  // namespace
