/*
 * Checks the preview's geometry as plain numbers, with no window created: how large a picture is
 * shown, where the preview goes beside its owner, and which part of the picture a view shows. The
 * sizing and placing functions are run over tables of rows, each row giving the input and the
 * exact result. The view tests set a picture and a client size, then zoom, drag or scroll, and
 * read the outcome back as two rectangles: Source in picture pixels and Destination in client
 * pixels. Panning takes effect only after a zoom to 100 %, so those tests toggle the zoom first.
 * Each test builds its own view, so none depends on another having run.
 */
#include "ui/preview_view.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/support/named_row.h"

namespace {

using preview::Extent;
using preview::PreviewView;
using preview::Scroll;

using Corners = std::array<LONG, 4>;  // left, top, right, bottom

// RECT has no equality operator; an array compares whole in one EXPECT_EQ and prints all four
// sides when it fails.
Corners CornersOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

struct FitCase : test_support::NamedRow {
    Extent picture;
    Extent room;
    Extent expected;
};

class FitRows : public testing::TestWithParam<FitCase> {};

// The side that is tighter against the room sets the scale, and the other side follows from it, so
// the result touches the room along at least one side unless the picture already fits.
TEST_P(FitRows, KeepsProportionsNeverBeyondFullSize) {
    EXPECT_EQ(preview::FitInto(GetParam().picture, GetParam().room), GetParam().expected);
}

// Tall: 300 / 4000 of the width 1000 gives 75. Rounding: 4000 * 1000 / 6000 is 666.67, so 667. The
// thin line would round to a height of 0 and is held at 1. The huge row multiplies 2000000000 by
// 2000, far beyond 32 bits, so the products need a wider type. An empty side or a negative room
// gives 0 x 0, not a size with only one side zero.
INSTANTIATE_TEST_SUITE_P(
    Rows, FitRows,
    testing::Values(FitCase{{"wide_fills_the_width"}, {4000, 1000}, {400, 300}, {400, 100}},
                    FitCase{{"tall_fills_the_height"}, {1000, 4000}, {400, 300}, {75, 300}},
                    FitCase{{"same_proportions_fill_both"}, {4000, 3000}, {400, 300}, {400, 300}},
                    FitCase{{"rounds_to_nearest"}, {6000, 4000}, {1000, 750}, {1000, 667}},
                    FitCase{{"one_side_over_the_room"}, {500, 100}, {400, 300}, {400, 80}},
                    FitCase{{"small_picture_kept"}, {100, 50}, {400, 300}, {100, 50}},
                    FitCase{{"exactly_the_room_kept"}, {400, 300}, {400, 300}, {400, 300}},
                    FitCase{{"thin_line_keeps_one_pixel"}, {10000, 1}, {100, 100}, {100, 1}},
                    FitCase{{"huge_sides_do_not_overflow"},
                            {2000000000, 1000000000},
                            {2000, 2000},
                            {2000, 1000}},
                    FitCase{{"empty_picture"}, {0, 50}, {400, 300}, {0, 0}},
                    FitCase{{"negative_room"}, {100, 50}, {-4, 300}, {0, 0}}),
    test_support::kRowName);

struct FirstSizeCase : test_support::NamedRow {
    Extent picture;
    Extent room;
    Extent expected;
};

class FirstSizeRows : public testing::TestWithParam<FirstSizeCase> {};

// The picture is divided by the smallest whole number n that makes both sides fit, each side
// rounded up. For 4000 x 3000 in 1066 x 666 the width needs 4 and the height 5, so n is 5 and the
// size 800 x 600. Rounding up matters at the limit: 2133 / 2 becomes 1067, one too wide, so n is 3
// and the size 711 x 34.
TEST_P(FirstSizeRows, IsTheLargestWholeFractionThatFits) {
    EXPECT_EQ(preview::FirstSize(GetParam().picture, GetParam().room), GetParam().expected);
}

// Rooms are two thirds of work areas: 1600 x 1000 gives 1066 x 666.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstSizeRows,
    testing::Values(
        FirstSizeCase{{"photo_at_a_fifth"}, {4000, 3000}, {1066, 666}, {800, 600}},
        FirstSizeCase{{"width_decides"}, {4000, 500}, {1066, 666}, {1000, 125}},
        FirstSizeCase{{"exact_half"}, {2132, 1332}, {1066, 666}, {1066, 666}},
        FirstSizeCase{{"one_pixel_over_takes_a_third"}, {2133, 100}, {1066, 666}, {711, 34}},
        FirstSizeCase{{"fitting_picture_at_full_size"}, {1066, 666}, {1066, 666}, {1066, 666}},
        FirstSizeCase{{"empty_room_counts_as_one_pixel"}, {30, 20}, {0, 0}, {1, 1}}),
    test_support::kRowName);

struct PlaceCase : test_support::NamedRow {
    // In screen coordinates, as are both expected rectangles.
    RECT owner;
    Extent frame;
    Corners window;
    // Equal to owner in the rows where the owner may stay; it differs only where the owner has to
    // move to make room, and then its size and its top are kept.
    Corners ownerAfter;
};

class PlaceRows : public testing::TestWithParam<PlaceCase> {};

// Its origin is 0, 0, so in the rows a left or top of 0 means flush with the work area's edge.
constexpr RECT kWorkArea{0, 0, 1600, 1000};

// The order of preference is right of the owner, left of it, beside it after moving the owner, and
// last the position that covers least of an owner left where it is.
TEST_P(PlaceRows, GoesBesideTheOwnerWhereThereIsRoom) {
    const PlaceCase& row = GetParam();
    const preview::Placement place = preview::PlaceBeside(row.owner, row.frame, kWorkArea);
    EXPECT_EQ(CornersOf(place.window), row.window);
    EXPECT_EQ(CornersOf(place.owner), row.ownerAfter);
}

// In the centred row 544 + 810 fits in 1600, and moving the owner left to end at 790 or right to
// start at 810 costs 282 either way; the tie goes to the left. In the next row moving left would
// cost 650 and moving right 50, so it moves right. Where 500 + 1200 exceeds 1600, the owner stays:
// flush right covers 400 of its 500 columns, flush left would cover them all. In the last two rows
// the space below or above holds the 600 high window exactly, covering nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceRows,
    testing::Values(PlaceCase{{"right_of_it"},
                              {100, 200, 600, 700},
                              {800, 600},
                              {600, 200, 1400, 800},
                              {100, 200, 600, 700}},
                    PlaceCase{{"right_raised_into_the_work_area"},
                              {100, 600, 600, 900},
                              {800, 600},
                              {600, 400, 1400, 1000},
                              {100, 600, 600, 900}},
                    PlaceCase{{"left_when_the_right_has_no_room"},
                              {900, 100, 1400, 600},
                              {800, 600},
                              {100, 100, 900, 700},
                              {900, 100, 1400, 600}},
                    // A centred dialog with no room on either side moves over just enough.
                    PlaceCase{{"owner_moves_left_the_least"},
                              {528, 250, 1072, 725},
                              {810, 640},
                              {790, 250, 1600, 890},
                              {246, 250, 790, 725}},
                    PlaceCase{{"owner_moves_right_where_that_is_less"},
                              {700, 100, 1500, 600},
                              {750, 500},
                              {0, 100, 750, 600},
                              {750, 100, 1550, 600}},
                    PlaceCase{{"flush_right_over_the_least_when_both_cannot_fit"},
                              {300, 0, 800, 1000},
                              {1200, 600},
                              {400, 0, 1600, 600},
                              {300, 0, 800, 1000}},
                    PlaceCase{{"below_when_that_covers_least"},
                              {300, 0, 1300, 400},
                              {1000, 600},
                              {300, 400, 1300, 1000},
                              {300, 0, 1300, 400}},
                    PlaceCase{{"above_when_that_covers_least"},
                              {300, 600, 1300, 1000},
                              {1000, 600},
                              {300, 0, 1300, 600},
                              {300, 600, 1300, 1000}}),
    test_support::kRowName);

// A 4000 x 3000 picture in a 400 x 300 client area: fitted, it shows at a tenth.
PreviewView Photo() {
    PreviewView view;
    view.SetPicture({4000, 3000});
    view.SetClient({400, 300});
    return view;
}

// The fit is 400 x 100, leaving 200 rows of background, so the picture starts at 100. Widening the
// client to 800 must fit it again, to 800 x 200 starting at 50.
TEST(PreviewView, FittedShowsTheWholePictureCentred) {
    PreviewView view;
    view.SetPicture({4000, 1000});
    view.SetClient({400, 300});
    EXPECT_FALSE(view.IsActualSize());
    EXPECT_EQ(CornersOf(view.Destination()), (Corners{0, 100, 400, 200}));
    EXPECT_EQ(CornersOf(view.Source()), (Corners{0, 0, 4000, 1000}));
    view.SetClient({800, 300});
    EXPECT_EQ(CornersOf(view.Destination()), (Corners{0, 50, 800, 250}));
}

// Either one missing is enough to give empty rectangles; the zero width also checks that the scale
// is never worked out by dividing by an empty side.
TEST(PreviewView, NothingShowsWithoutAPictureOrARoom) {
    PreviewView view;
    view.SetClient({400, 300});
    EXPECT_EQ(CornersOf(view.Destination()), (Corners{}));
    EXPECT_EQ(CornersOf(view.Source()), (Corners{}));
    view.SetPicture({40, 30});
    view.SetClient({0, 300});
    EXPECT_EQ(CornersOf(view.Source()), (Corners{}));
}

struct ZoomCase : test_support::NamedRow {
    Extent picture;
    // The clicked point in client pixels, which may lie on the background around the fitted
    // picture.
    int x;
    int y;
    Corners expectedSource;
};

class ZoomRows : public testing::TestWithParam<ZoomCase> {};

// The picture pixel under the pointer, fitted, is under it at 100 % unless the view would leave
// the picture; a second double click fits it again.
TEST_P(ZoomRows, KeepsTheClickedPointUnderThePointer) {
    const ZoomCase& row = GetParam();
    PreviewView view;
    view.SetPicture(row.picture);
    view.SetClient({400, 300});
    view.ToggleZoom(row.x, row.y);
    EXPECT_TRUE(view.IsActualSize());
    EXPECT_EQ(CornersOf(view.Source()), row.expectedSource);
    // The pictures in the rows exceed the client both ways, so at 100 % no background is left.
    EXPECT_EQ(CornersOf(view.Destination()), (Corners{0, 0, 400, 300}));
    view.ToggleZoom(row.x, row.y);
    EXPECT_FALSE(view.IsActualSize());
    EXPECT_EQ(CornersOf(view.Source()), (Corners{0, 0, row.picture.width, row.picture.height}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZoomRows,
    testing::Values(
        // Pixel 2005 (the middle of the tenth 200 covers) lands at 200: the view starts at 1805.
        ZoomCase{{"middle"}, {4000, 3000}, 200, 150, {1805, 1355, 2205, 1655}},
        ZoomCase{{"near_the_top_left"}, {4000, 3000}, 5, 5, {50, 50, 450, 350}},
        ZoomCase{{"far_corner"}, {4000, 3000}, 399, 299, {3596, 2696, 3996, 2996}},
        ZoomCase{{"letterboxed_picture"}, {4000, 1000}, 200, 150, {1805, 355, 2205, 655}},
        ZoomCase{{"background_above_takes_the_edge"}, {4000, 1000}, 200, 10, {1805, 0, 2205, 300}},
        // Pixel row 995 would land at 290, past where the view may pan.
        ZoomCase{{"background_below_clamped"}, {4000, 1000}, 200, 290, {1805, 700, 2205, 1000}}),
    test_support::kRowName);

struct PanCase : test_support::NamedRow {
    // Runs one or more moves on the view and returns what they reported: true when the view's
    // position changed.
    std::function<bool(PreviewView&)> act;
    bool moves;
    Corners expectedSource;
};

class PanRows : public testing::TestWithParam<PanCase> {};

// From the middle at 100 %: the view starts at (1805, 1355) of the picture, 400 x 300 of it.
TEST_P(PanRows, MovesTheViewClampedToThePicture) {
    PreviewView view = Photo();
    view.ToggleZoom(200, 150);
    // The move happens inside this check, so it has to come before Source is read.
    EXPECT_EQ(GetParam().act(view), GetParam().moves);
    EXPECT_EQ(CornersOf(view.Source()), GetParam().expectedSource);
}

PanCase Pan(const char* name, std::function<bool(PreviewView&)> act, bool moves, Corners expected) {
    return {{name}, std::move(act), moves, expected};
}

// For scrolls that do move the view, as it expects true. The scroll is captured by value because
// the lambda is kept in the row and runs long after this call returns.
PanCase Scrolled(const char* name, Scroll scroll, Corners expected) {
    return Pan(
        name, [scroll](PreviewView& view) { return view.Apply(scroll); }, true, expected);
}

// A drag moves the picture with the pointer, so the view goes the opposite way: 30 to the right
// takes 1805 to 1775. The furthest start is the picture less the client, 3600 and 2700. Steps are
// a tenth of the client along their own direction, 40 across and 30 down, and a page is the full
// height of 300.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanRows,
    testing::Values(
        Pan("drag_right_shows_the_left", [](PreviewView& view) { return view.Drag(30, -20); }, true,
            {1775, 1375, 2175, 1675}),
        Pan("drag_far_stops_at_the_corner",
            [](PreviewView& view) { return view.Drag(-100000, -100000); }, true,
            {3600, 2700, 4000, 3000}),
        Pan("drag_at_the_edge_moves_nothing",
            [](PreviewView& view) { return view.Apply(Scroll::Home) && view.Drag(5, 5); }, false,
            {0, 0, 400, 300}),
        Scrolled("left_a_tenth", Scroll::Left, {1765, 1355, 2165, 1655}),
        Scrolled("right_a_tenth", Scroll::Right, {1845, 1355, 2245, 1655}),
        Scrolled("up_a_tenth", Scroll::Up, {1805, 1325, 2205, 1625}),
        Scrolled("down_a_tenth", Scroll::Down, {1805, 1385, 2205, 1685}),
        Scrolled("page_up", Scroll::PageUp, {1805, 1055, 2205, 1355}),
        Scrolled("page_down", Scroll::PageDown, {1805, 1655, 2205, 1955}),
        Scrolled("home", Scroll::Home, {0, 0, 400, 300}),
        Scrolled("end", Scroll::End, {3600, 2700, 4000, 3000}),
        Pan("page_up_clamps_at_the_top",
            [](PreviewView& view) {
                // The top goes 1355, 1055, 755, 455, 155, 0. The fifth page is cut short by the
                // clamp yet still counts as a move; the sixth changes nothing and reports false.
                return view.Apply(Scroll::PageUp) && view.Apply(Scroll::PageUp) &&
                       view.Apply(Scroll::PageUp) && view.Apply(Scroll::PageUp) &&
                       view.Apply(Scroll::PageUp) && !view.Apply(Scroll::PageUp);
            },
            true, {1805, 0, 2205, 300})),
    test_support::kRowName);

TEST(PreviewView, FittedDoesNotPan) {
    PreviewView view = Photo();
    EXPECT_FALSE(view.Drag(10, 10));
    EXPECT_FALSE(view.Apply(Scroll::End));
    EXPECT_EQ(CornersOf(view.Source()), (Corners{0, 0, 4000, 3000}));
}

// The click at 10, 10 falls on the background. With no side larger than the client there is
// nothing to pan, so moves report false after the toggle too.
TEST(PreviewView, SmallPictureShowsCentredAtFullSizeEitherWay) {
    PreviewView view;
    view.SetPicture({100, 50});
    view.SetClient({400, 300});
    const Corners centred{150, 125, 250, 175};
    EXPECT_EQ(CornersOf(view.Destination()), centred);
    view.ToggleZoom(10, 10);
    EXPECT_EQ(CornersOf(view.Destination()), centred);
    EXPECT_EQ(CornersOf(view.Source()), (Corners{0, 0, 100, 50}));
    EXPECT_FALSE(view.Drag(20, 20));
    EXPECT_FALSE(view.Apply(Scroll::End));
}

// End puts the view at 3600, 2700. Keeping that start in an 800 x 600 client would reach 4400,
// 3300, beyond the picture, so a resize has to clamp again, to 3200, 2400.
TEST(PreviewView, ResizeAtFullSizeKeepsTheViewInsideThePicture) {
    PreviewView view = Photo();
    view.ToggleZoom(200, 150);
    view.Apply(Scroll::End);
    view.SetClient({800, 600});
    EXPECT_TRUE(view.IsActualSize());
    EXPECT_EQ(CornersOf(view.Source()), (Corners{3200, 2400, 4000, 3000}));
    // Wider than the picture along one side: centred there.
    view.SetClient({5000, 600});
    // The two directions are treated apart: across, (5000 - 4000) / 2 leaves 500 on each side,
    // while down, the picture is still larger and fills the client.
    EXPECT_EQ(CornersOf(view.Destination()), (Corners{500, 0, 4500, 600}));
}

TEST(PreviewView, NewPictureShowsFitted) {
    PreviewView view = Photo();
    view.ToggleZoom(200, 150);
    view.SetPicture({800, 600});
    // Needed beside the Destination check, since an 800 x 600 picture fills this client both
    // fitted and at 100 %.
    EXPECT_FALSE(view.IsActualSize());
    EXPECT_EQ(CornersOf(view.Destination()), (Corners{0, 0, 400, 300}));
}

}  // namespace
