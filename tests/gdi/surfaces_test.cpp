/*
 * Checks the bitmap and device-context calls from the outside: a test makes a surface, draws or
 * copies, then reads pixels back with GetPixel. Many surfaces come from MarkedCanvas, where a
 * pixel's colour gives its coordinates and its canvas, so a wrong read or a stray write shows as a
 * mismatch. The blit tests run a table of named rows through one body that works out the expected
 * colour of each destination pixel by itself. Tests that make their own handles delete the DC or
 * select the bitmap out before they delete the bitmap, because a selected bitmap refuses deletion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/gdi/canvas.h"
#include "tests/support/named_row.h"

namespace {

// A colour that tells its own coordinates, so a misplaced copy shows.
COLORREF Marker(int x, int y, BYTE tag) {
    // The casts keep the low eight bits, so colours stay distinct only for coordinates from 0 to
    // 255; the canvases here are at most 6 x 4.
    return RGB(static_cast<BYTE>(x), static_cast<BYTE>(y), tag);
}

using gdi::test::Canvas;

// A canvas whose pixels each tell where they are, and `tag` which canvas.
Canvas MarkedCanvas(int width, int height, BYTE tag) {
    return Canvas(width, height, [tag](int x, int y) { return Marker(x, y, tag); });
}

// EXPECT and not ASSERT, since a failed ASSERT_EQ returns without a value and so compiles only in
// a void function.
BITMAP InfoOf(HGDIOBJ object) {
    BITMAP info{};
    EXPECT_EQ(GetObjectA(object, sizeof info, &info), static_cast<int>(sizeof info));
    return info;
}

TEST(Colorref, PacksRedLowBlueHigh) {
    EXPECT_EQ(RGB(1, 2, 3), 0x00030201u);
    EXPECT_EQ(GetRValue(0x00ABCDEF), 0xEF);
    EXPECT_EQ(GetGValue(0x00ABCDEF), 0xCD);
    EXPECT_EQ(GetBValue(0x00ABCDEF), 0xAB);
}

TEST(Surface, StartsWithTheOnePixelMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ stock = SelectObject(dc, bitmap);
    ASSERT_NE(stock, nullptr);
    const BITMAP info = InfoOf(stock);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidthBytes, 2);  // one bit, its row padded to 16
    EXPECT_EQ(SelectObject(dc, stock), bitmap);
    DeleteDC(dc);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

TEST(Surface, SelectingNothingChangesNothing) {
    const Canvas canvas = MarkedCanvas(2, 2, 9);
    EXPECT_EQ(SelectObject(canvas.dc(), nullptr), nullptr);
    EXPECT_EQ(SelectObject(nullptr, canvas.bitmap()), nullptr);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), Marker(1, 1, 9));
}

TEST(Surface, BitmapLivesInOneSurfaceAtATime) {
    const Canvas canvas = MarkedCanvas(2, 2, 9);
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);
    // The refused select leaves this DC its one-pixel stock bitmap, so (1, 1) lies outside it; had
    // the select worked, this would read Marker(1, 1, 9).
    EXPECT_EQ(GetPixel(other, 1, 1), CLR_INVALID);
    DeleteDC(other);
}

TEST(Surface, SelectedBitmapIsNotDeletedUntilItsSurfaceGoes) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(3, 1, 1, 32, nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(DeleteObject(bitmap), FALSE);
    EXPECT_EQ(SetPixel(dc, 2, 0, RGB(1, 2, 3)), RGB(1, 2, 3));  // still alive and usable
    // Deleting the DC releases the bitmap without the stock one being selected back, which is why
    // the same DeleteObject now succeeds.
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

TEST(Surface, BitmapSelectedOutCanBeDeleted) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, nullptr);
    HGDIOBJ stock = SelectObject(dc, bitmap);
    // Selecting the stock bitmap back frees this one while the DC still exists, so DeleteObject
    // need not wait for DeleteDC.
    SelectObject(dc, stock);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    DeleteDC(dc);
}

TEST(CreateBitmap, ReadsBlueGreenRedUnusedRowsTopFirst) {
    // Four bytes a pixel, eight a row: 0x10, 0x20, 0x30 are the blue, green and red of (0, 0), and
    // (0, 1) starts at the ninth byte, 0x70. The 0xFF in each fourth byte must not turn up in the
    // colours read.
    const BYTE bits[] = {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0xFF,
                         0x70, 0x80, 0x90, 0xFF, 0xA0, 0xB0, 0xC0, 0xFF};
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, bits);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x30, 0x20, 0x10));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x60, 0x50, 0x40));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x90, 0x80, 0x70));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0xC0, 0xB0, 0xA0));
    DeleteDC(dc);
    DeleteObject(bitmap);
}

struct BadBitmapRequest : test_support::NamedRow {
    int width, height;
    UINT planes, bitsPerPixel;
};

class CreateBitmapRefuses : public testing::TestWithParam<BadBitmapRequest> {};

TEST_P(CreateBitmapRefuses, WithInvalidParameter) {
    const BadBitmapRequest& request = GetParam();
    // Clears any error left by earlier calls, so the check below passes only if this call set the
    // code.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(
        CreateBitmap(request.width, request.height, request.planes, request.bitsPerPixel, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

INSTANTIATE_TEST_SUITE_P(Requests, CreateBitmapRefuses,
                         testing::Values(BadBitmapRequest{{"zero_width"}, 0, 1, 1, 32},
                                         BadBitmapRequest{{"negative_height"}, 1, -1, 1, 32},
                                         BadBitmapRequest{{"two_planes"}, 1, 1, 2, 32},
                                         BadBitmapRequest{{"24_bits"}, 1, 1, 1, 24}),
                         test_support::kRowName);

TEST(GetObjectA, FillsTheSizeRecord) {
    const Canvas canvas = MarkedCanvas(5, 3, 0);
    const BITMAP info = InfoOf(canvas.bitmap());
    EXPECT_EQ(info.bmType, 0);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    // Five pixels of 4 bytes each: 5 x 4 = 20, with no padding.
    EXPECT_EQ(info.bmWidthBytes, 20);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmBitsPixel, 32);
}

TEST(GetObjectA, FailureLeavesTheRecordUntouched) {
    const Canvas canvas = MarkedCanvas(5, 3, 0);
    BITMAP info;
    // A non-zero fill, so that even a call that merely clears the record is caught by the memcmp.
    std::memset(&info, 0x5A, sizeof info);
    BITMAP before = info;
    EXPECT_EQ(GetObjectA(nullptr, sizeof info, &info), 0);
    EXPECT_EQ(GetObjectA(canvas.bitmap(), sizeof info - 1, &info), 0);
    EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);
    // With no buffer the call reports the size a caller must provide.
    EXPECT_EQ(GetObjectA(canvas.bitmap(), 0, nullptr), static_cast<int>(sizeof info));
}

struct Point : test_support::NamedRow {
    int x, y;
};

class OutsideTheBitmap : public testing::TestWithParam<Point> {};

TEST_P(OutsideTheBitmap, ReadsAndWritesNothing) {
    const Canvas canvas = MarkedCanvas(4, 3, 7);
    const Point& point = GetParam();
    EXPECT_EQ(GetPixel(canvas.dc(), point.x, point.y), CLR_INVALID);
    EXPECT_EQ(SetPixel(canvas.dc(), point.x, point.y, RGB(1, 1, 1)), CLR_INVALID);
    // Every pixel is read again because an unchecked write need not crash: with rows of 4 stored
    // one after another, (4, 0) would land on (0, 1).
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            ASSERT_EQ(GetPixel(canvas.dc(), x, y), Marker(x, y, 7)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Points, OutsideTheBitmap,
                         testing::Values(Point{{"left"}, -1, 0}, Point{{"right"}, 4, 0},
                                         Point{{"above"}, 0, -1}, Point{{"below"}, 0, 3},
                                         Point{{"far_negative"}, INT32_MIN, INT32_MIN},
                                         Point{{"far_positive"}, INT32_MAX, INT32_MAX}),
                         test_support::kRowName);

TEST(Pixels, WriteStoresTheColourWithoutItsTopByte) {
    const Canvas canvas = MarkedCanvas(2, 2, 0);
    // The result is the colour as stored, so 0xFF123456 comes back as 0x00123456, not as it was
    // passed.
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 0, 0xFF123456), 0x00123456u);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), 0x00123456u);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(nullptr, 0, 0, 0), CLR_INVALID);
}

struct Blit : test_support::NamedRow {
    int x, y, width, height, sourceX, sourceY;
};

class BitBltClips : public testing::TestWithParam<Blit> {};

// Each destination pixel either comes from the one source pixel the block maps onto it, or,
// outside the block or the source, keeps its colour.
TEST_P(BitBltClips, CopiesExactlyTheOverlap) {
    const Blit& blit = GetParam();
    // The two canvases differ in width and in height, so clipping against the wrong one's bounds
    // gives a wrong pixel.
    const Canvas source = MarkedCanvas(5, 4, 1);
    const Canvas destination = MarkedCanvas(6, 3, 2);
    EXPECT_EQ(BitBlt(destination.dc(), blit.x, blit.y, blit.width, blit.height, source.dc(),
                     blit.sourceX, blit.sourceY, SRCCOPY),
              TRUE);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Worked backwards from the destination pixel: in the row "inside", (2, 1) maps to (2
            // - 1 + 2, 1 - 1 + 2) = (3, 2). The sums need 64 bits, since in "huge_offsets" sx for
            // x = 0 is -4294967295.
            const std::int64_t sx = std::int64_t{x} - blit.x + blit.sourceX;
            const std::int64_t sy = std::int64_t{y} - blit.y + blit.sourceY;
            // The left and top edges are in the block, the right and bottom ones are not. A width
            // of 0 or -3 leaves no x that passes both tests, so such a block copies nothing rather
            // than a mirrored picture.
            const bool inBlock = x >= blit.x && x < std::int64_t{blit.x} + blit.width &&
                                 y >= blit.y && y < std::int64_t{blit.y} + blit.height;
            const bool inSource = sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
            const COLORREF expected = inBlock && inSource
                                          ? Marker(static_cast<int>(sx), static_cast<int>(sy), 1)
                                          : Marker(x, y, 2);
            ASSERT_EQ(GetPixel(destination.dc(), x, y), expected) << x << "," << y;
        }
    }
}

// Clipping must not shift the picture: in "negative_source", destination (2, 1) gets source (0,
// 0), while columns 0 and 1 and row 0 keep their colour.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BitBltClips,
    testing::Values(Blit{{"whole_source"}, 0, 0, 5, 4, 0, 0}, Blit{{"inside"}, 1, 1, 2, 1, 2, 2},
                    Blit{{"past_destination_right_and_bottom"}, 3, 1, 5, 4, 0, 0},
                    Blit{{"negative_destination"}, -2, -1, 5, 4, 0, 0},
                    Blit{{"negative_source"}, 0, 0, 4, 3, -2, -1},
                    Blit{{"past_source_end"}, 0, 0, 6, 3, 3, 2},
                    Blit{{"entirely_outside_destination"}, 6, 0, 5, 4, 0, 0},
                    Blit{{"entirely_outside_source"}, 0, 0, 3, 3, 5, 0},
                    Blit{{"empty_block"}, 0, 0, 0, 3, 0, 0},
                    Blit{{"negative_size"}, 0, 0, -3, 3, 0, 0},
                    Blit{{"huge_size"}, 0, 0, INT32_MAX, INT32_MAX, 0, 0},
                    Blit{{"huge_offsets"}, INT32_MAX, INT32_MAX, 5, 4, INT32_MIN, INT32_MIN}),
    test_support::kRowName);

struct Move : test_support::NamedRow {
    int x, y, sourceX, sourceY;
};

class BitBltWithinOneBitmap : public testing::TestWithParam<Move> {};

// A 3 x 3 block moved one step within a 4 x 4 bitmap overlaps itself: every direction must
// act as if copied through a buffer.
TEST_P(BitBltWithinOneBitmap, ActsAsIfThroughABuffer) {
    const Move& move = GetParam();
    const Canvas canvas = MarkedCanvas(4, 4, 3);
    ASSERT_EQ(
        BitBlt(canvas.dc(), move.x, move.y, 3, 3, canvas.dc(), move.sourceX, move.sourceY, SRCCOPY),
        TRUE);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inBlock = x >= move.x && x < move.x + 3 && y >= move.y && y < move.y + 3;
            // Expected colours come from the markers as first drawn, not from the canvas after the
            // copy, so a source pixel overwritten too early shows.
            const COLORREF expected =
                inBlock ? Marker(x - move.x + move.sourceX, y - move.y + move.sourceY, 3)
                        : Marker(x, y, 3);
            ASSERT_EQ(GetPixel(canvas.dc(), x, y), expected) << x << "," << y;
        }
    }
}

// The downward moves need the bottom rows copied first and the upward ones the top rows, so no
// fixed row order passes all four. Copying the top first in "down_right" would put Marker(0, 0, 3)
// at (1, 1) before that pixel is read for (2, 2).
INSTANTIATE_TEST_SUITE_P(Directions, BitBltWithinOneBitmap,
                         testing::Values(Move{{"down_right"}, 1, 1, 0, 0},
                                         Move{{"up_left"}, 0, 0, 1, 1},
                                         Move{{"up_right"}, 1, 0, 0, 1},
                                         Move{{"down_left"}, 0, 1, 1, 0}),
                         test_support::kRowName);

TEST(BitBlt, RefusesOtherOperationsAndMissingSurfaces) {
    const Canvas source = MarkedCanvas(2, 2, 1);
    const Canvas destination = MarkedCanvas(2, 2, 2);
    constexpr DWORD kSourcePaint = 0x00EE0086;
    EXPECT_EQ(BitBlt(destination.dc(), 0, 0, 2, 2, source.dc(), 0, 0, kSourcePaint), FALSE);
    EXPECT_EQ(BitBlt(nullptr, 0, 0, 2, 2, source.dc(), 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(BitBlt(destination.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(GetPixel(destination.dc(), 1, 1), Marker(1, 1, 2));
}

TEST(SetRect, FillsAllFourEdges) {
    RECT rect{};
    // Four different values, so two swapped edges cannot pass.
    EXPECT_EQ(SetRect(&rect, 1, 2, 3, 4), TRUE);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(rect.bottom, 4);
    EXPECT_EQ(SetRect(nullptr, 1, 2, 3, 4), FALSE);
}

}  // namespace
