/*
 * Turns keys and scroll actions into moves of a bounded position. A key becomes an action in
 * ActionForKey, Apply moves the position by that action, and ScrollCodeOf supplies the code Apply
 * returns. Both setters and Apply keep minimum_ <= position_ <= maximum_, so callers can read the
 * position without checking it.
 */
#include "platform/user/trackbar_model.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace user {

TrackbarAction ActionForKey(TrackbarKey key) {
    switch (key) {
        case TrackbarKey::Left:
        case TrackbarKey::Up:
            return TrackbarAction::LineUp;
        case TrackbarKey::Right:
        case TrackbarKey::Down:
            return TrackbarAction::LineDown;
        case TrackbarKey::PageUp:
            return TrackbarAction::PageUp;
        case TrackbarKey::PageDown:
            return TrackbarAction::PageDown;
        case TrackbarKey::Home:
            return TrackbarAction::Top;
        case TrackbarKey::End:
            return TrackbarAction::Bottom;
    }
    // Reached only by a value that is none of the enumerators, since each of them returns above.
    return TrackbarAction::LineUp;
}

WORD ScrollCodeOf(TrackbarAction action) {
    switch (action) {
        case TrackbarAction::LineUp:
            return SB_LINEUP;
        case TrackbarAction::LineDown:
            return SB_LINEDOWN;
        case TrackbarAction::PageUp:
            return SB_PAGEUP;
        case TrackbarAction::PageDown:
            return SB_PAGEDOWN;
        case TrackbarAction::Top:
            return SB_TOP;
        case TrackbarAction::Bottom:
            return SB_BOTTOM;
    }
    return SB_ENDSCROLL;
}

int TrackbarModel::PageSize() const {
    // Until a size is set, the result is worked out on each call and so follows every change of
    // range.
    if (pageSize_) {
        return *pageSize_;
    }
    // The subtraction is done in 64 bits because the width of a range can exceed int. 0..100 gives
    // 20; 0..3 gives 0, which the clamp raises to 1.
    const std::int64_t fifth = (std::int64_t{maximum_} - minimum_) / 5;
    return static_cast<int>(std::clamp<std::int64_t>(fifth, 1, INT32_MAX));
}

void TrackbarModel::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    // Must come before the clamp below, as std::clamp needs its bounds in order. SetRange(50, 10)
    // leaves 50..50 and position 50.
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
}

void TrackbarModel::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
}

int TrackbarModel::SetLineSize(int size) {
    return std::exchange(lineSize_, std::max(size, 1));
}

int TrackbarModel::SetPageSize(int size) {
    // Read before the assignment, so the first call returns the computed default, 20 for 0..100.
    const int previous = PageSize();
    pageSize_ = std::max(size, 1);
    return previous;
}

WORD TrackbarModel::Apply(TrackbarAction action) {
    // In 64 bits: a step from a position near the ends of int must not overflow.
    const auto moveBy = [this](std::int64_t step) {
        position_ =
            static_cast<int>(std::clamp<std::int64_t>(position_ + step, minimum_, maximum_));
    };
    switch (action) {
        case TrackbarAction::LineUp:
            moveBy(-std::int64_t{lineSize_});
            break;
        case TrackbarAction::LineDown:
            moveBy(lineSize_);
            break;
        case TrackbarAction::PageUp:
            moveBy(-std::int64_t{PageSize()});
            break;
        case TrackbarAction::PageDown:
            moveBy(PageSize());
            break;
        case TrackbarAction::Top:
            position_ = minimum_;
            break;
        case TrackbarAction::Bottom:
            position_ = maximum_;
            break;
    }
    // The code is returned even when the position was already at its limit and did not move.
    return ScrollCodeOf(action);
}

}  // namespace user
