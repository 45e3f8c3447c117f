/*
 * Works out sizes, rectangles and scroll positions for a picture view in integer arithmetic and
 * draws nothing. PreviewView keeps the picture size, the client size, a zoom flag and an origin,
 * and Destination and Source turn these into the two rectangles a caller stretches between. Drags,
 * scroll commands and resizes go through MoveTo, which clamps the origin to the range RangeOf
 * gives. FitInto sizes the fitted view; FirstSize and PlaceBeside use nothing but their arguments.
 */
#include "ui/preview_view.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace preview {

namespace {

Extent NonNegative(Extent extent) {
    return {std::max(extent.width, 0), std::max(extent.height, 0)};
}

// `value * numerator / denominator` rounded to nearest, in 64 bits; the denominator is not 0.
int Scaled(int value, int numerator, int denominator) {
    // Adding half the denominator before dividing rounds to nearest, and doubling both terms keeps
    // that half whole for an odd denominator: 5 * 1 / 3 gives (10 + 3) / 6 = 2.
    const std::int64_t product = std::int64_t{value} * numerator;
    return static_cast<int>((2 * product + denominator) / (2 * std::int64_t{denominator}));
}

int CeilDiv(int value, int divisor) {
    return static_cast<int>((std::int64_t{value} + divisor - 1) / divisor);
}

// The lowest and highest origin along one side: the picture's far edge may reach the view's,
// no further; a picture smaller than the view sits in its middle.
struct OriginRange {
    int lowest;
    int highest;
};
OriginRange RangeOf(int picture, int view) {
    // A centred side has a single possible origin, so scrolling cannot move it. The origin is
    // negative: a side of 100 in a view of 300 gives -100, which puts the picture's edge at client
    // 100. The halving matches the fitted branch of Destination, so a picture that fits does not
    // shift when zoomed.
    if (picture <= view) {
        const int centred = -((view - picture) / 2);
        return {centred, centred};
    }
    return {0, picture - view};
}

RECT Intersection(const RECT& a, const RECT& b) {
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    // An empty overlap comes back as all zeros, never inverted, so callers can test the width
    // alone.
    if (result.left >= result.right || result.top >= result.bottom) {
        return {};
    }
    return result;
}

std::int64_t Area(const RECT& rect) {
    return std::int64_t{rect.right - rect.left} * (rect.bottom - rect.top);
}

RECT At(int x, int y, Extent size) {
    return {x, y, x + size.width, y + size.height};
}

// The start of a span of `size` within [low, high), as near `wanted` as fits; `low` when the
// span is longer than the room.
int ClampStart(int wanted, int size, int low, int high) {
    // The outer max lets `low` win: a size of 500 in [0, 400) caps the start at -100, and max then
    // raises it to 0.
    return std::max(low, std::min(wanted, high - size));
}

int StepOf(int view) {
    return std::max(1, view / 10);
}

}  // namespace

Extent FitInto(Extent picture, Extent room) {
    picture = NonNegative(picture);
    room = NonNegative(room);
    if (picture.width == 0 || picture.height == 0 || room.width == 0 || room.height == 0) {
        return {};
    }
    if (picture.width <= room.width && picture.height <= room.height) {
        return picture;
    }
    // The side that reaches the room first fills it.
    if (std::int64_t{picture.width} * room.height >= std::int64_t{picture.height} * room.width) {
        // Cross-multiplying compares the two ratios without rounding. For 4000 x 3000 in 800 x 800
        // the width is the tighter side, and the height becomes 3000 * 800 / 4000 = 600. The
        // minimum of 1 keeps a very thin picture visible: 10000 x 1 in 100 x 100 would otherwise
        // round to height 0.
        return {room.width, std::max(1, Scaled(picture.height, room.width, picture.width))};
    }
    return {std::max(1, Scaled(picture.width, room.height, picture.height)), room.height};
}

Extent FirstSize(Extent picture, Extent room) {
    picture = NonNegative(picture);
    room = {std::max(room.width, 1), std::max(room.height, 1)};
    // Both sides share the larger divisor, so the result fits both ways: 4000 x 3000 in 1280 x 720
    // needs 4 and 5, takes 5 and gives 800 x 600.
    const int divisor =
        std::max({1, CeilDiv(picture.width, room.width), CeilDiv(picture.height, room.height)});
    return {CeilDiv(picture.width, divisor), CeilDiv(picture.height, divisor)};
}

Placement PlaceBeside(const RECT& owner, Extent frame, const RECT& workArea) {
    frame = NonNegative(frame);
    const int alignedTop = ClampStart(owner.top, frame.height, workArea.top, workArea.bottom);
    if (owner.right + frame.width <= workArea.right) {
        return {At(owner.right, alignedTop, frame), owner};
    }
    if (owner.left - frame.width >= workArea.left) {
        return {At(owner.left - frame.width, alignedTop, frame), owner};
    }
    const int ownerWidth = owner.right - owner.left;
    // Both shifts are positive here, because the two tests above failed. With a work area of 0 to
    // 1000, an owner at 350 to 750 and a frame 400 wide, leftward is 150 and rightward 50, so the
    // owner moves to 400 and the window takes 0 to 400. A tie moves the owner left.
    if (ownerWidth + frame.width <= workArea.right - workArea.left) {
        // Either move keeps the owner inside the work area, since the two fit side by side.
        const int leftward = owner.right + frame.width - workArea.right;
        const int rightward = workArea.left + frame.width - owner.left;
        const int shift = leftward <= rightward ? -leftward : rightward;
        const RECT moved{owner.left + shift, owner.top, owner.right + shift, owner.bottom};
        const int x = shift < 0 ? moved.right : moved.left - frame.width;
        return {At(x, alignedTop, frame), moved};
    }
    const int alignedLeft = ClampStart(owner.left, frame.width, workArea.left, workArea.right);
    const int flushRight = std::max(workArea.left, workArea.right - frame.width);
    const int flushBottom = std::max(workArea.top, workArea.bottom - frame.height);
    const std::array<RECT, 4> places = {
        At(flushRight, alignedTop, frame),
        At(workArea.left, alignedTop, frame),
        At(alignedLeft, flushBottom, frame),
        At(alignedLeft, workArea.top, frame),
    };
    // The strict comparison keeps the earlier place among equals, so the order of the array is the
    // order of preference.
    const RECT* best = &places[0];
    for (const RECT& place : places) {
        if (Area(Intersection(place, owner)) < Area(Intersection(*best, owner))) {
            best = &place;
        }
    }
    return {*best, owner};
}

void PreviewView::SetPicture(Extent picture) {
    picture_ = NonNegative(picture);
    actualSize_ = false;
    // The origin may be left unclamped here: the fitted view ignores it, and ToggleZoom sets it
    // through MoveTo before the 100 % view uses it.
    originX_ = originY_ = 0;
}

void PreviewView::SetClient(Extent client) {
    client_ = NonNegative(client);
    // Moving to the same origin clamps it again, since a new client size changes the allowed range
    // and the centring.
    MoveTo(originX_, originY_);
}

void PreviewView::ToggleZoom(int x, int y) {
    if (actualSize_) {
        actualSize_ = false;
        return;
    }
    // Must be read before the flag changes, because Destination would otherwise give the 100 %
    // rectangle instead of the fitted one the user clicked in.
    const RECT shown = Destination();
    actualSize_ = true;
    if (shown.right <= shown.left || shown.bottom <= shown.top) {
        MoveTo(0, 0);
        return;
    }
    // The picture pixel whose middle is nearest the point, as a nearest-pixel stretch maps it.
    const auto pictureAt = [](int client, LONG start, LONG end, int picture) {
        // A click in the margin counts as one on the nearest edge pixel of the picture.
        const int within =
            std::clamp(client - static_cast<int>(start), 0, static_cast<int>(end - start) - 1);
        const std::int64_t twice = (2 * std::int64_t{within} + 1) * picture;
        return static_cast<int>(twice / (2 * std::int64_t{end - start}));
    };
    // The origin is the picture pixel less the client point, which puts that pixel back under the
    // pointer. For a width of 4000 shown at 0 to 800, x = 100 maps to 201 * 4000 / 1600 = 502, so
    // the origin becomes 402 unless MoveTo clamps it.
    MoveTo(pictureAt(x, shown.left, shown.right, picture_.width) - x,
           pictureAt(y, shown.top, shown.bottom, picture_.height) - y);
}

bool PreviewView::Drag(int dx, int dy) {
    // The origin moves against the pointer: dragging right reveals what lies to the left.
    return actualSize_ && MoveTo(originX_ - dx, originY_ - dy);
}

bool PreviewView::Apply(Scroll scroll) {
    if (!actualSize_) {
        return false;
    }
    const int stepX = StepOf(client_.width);
    const int stepY = StepOf(client_.height);
    const int page = std::max(1, client_.height);
    switch (scroll) {
        case Scroll::Left:
            return MoveTo(originX_ - stepX, originY_);
        case Scroll::Right:
            return MoveTo(originX_ + stepX, originY_);
        case Scroll::Up:
            return MoveTo(originX_, originY_ - stepY);
        case Scroll::Down:
            return MoveTo(originX_, originY_ + stepY);
        case Scroll::PageUp:
            return MoveTo(originX_, originY_ - page);
        case Scroll::PageDown:
            return MoveTo(originX_, originY_ + page);
        case Scroll::Home:
            // The lowest origin is not always 0; a side smaller than the view has a negative,
            // centred one.
            return MoveTo(RangeOf(picture_.width, client_.width).lowest,
                          RangeOf(picture_.height, client_.height).lowest);
        case Scroll::End:
            return MoveTo(RangeOf(picture_.width, client_.width).highest,
                          RangeOf(picture_.height, client_.height).highest);
    }
    return false;
}

bool PreviewView::MoveTo(int x, int y) {
    const OriginRange rangeX = RangeOf(picture_.width, client_.width);
    const OriginRange rangeY = RangeOf(picture_.height, client_.height);
    // std::clamp needs lowest <= highest, which both branches of RangeOf ensure.
    const int newX = std::clamp(x, rangeX.lowest, rangeX.highest);
    const int newY = std::clamp(y, rangeY.lowest, rangeY.highest);
    const bool moved = newX != originX_ || newY != originY_;
    originX_ = newX;
    originY_ = newY;
    return moved;
}

RECT PreviewView::Destination() const {
    const RECT client = At(0, 0, client_);
    if (actualSize_) {
        // With a picture 4000 wide, a client 800 wide and origin 402, the picture spans -402 to
        // 3598 and is cut to 0 to 800.
        return Intersection(At(-originX_, -originY_, picture_), client);
    }
    const Extent fitted = FitInto(picture_, client_);
    return Intersection(
        At((client_.width - fitted.width) / 2, (client_.height - fitted.height) / 2, fitted),
        client);
}

RECT PreviewView::Source() const {
    const RECT shown = Destination();
    if (shown.right <= shown.left) {
        return {};
    }
    if (!actualSize_) {
        return At(0, 0, picture_);
    }
    // Adding the origin back turns client coordinates into picture ones, 0 to 800 into 402 to 1202
    // for origin 402. Both rectangles keep the same size, so the copy at 100 % is not scaled.
    return {shown.left + originX_, shown.top + originY_, shown.right + originX_,
            shown.bottom + originY_};
}

}  // namespace preview
