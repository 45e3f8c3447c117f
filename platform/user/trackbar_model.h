// The value model of a trackbar, apart from its drawing: range, position, line and page sizes,
// and what each user action does to the position and which scroll code it reports. "Up" moves
// toward the minimum whatever the orientation, as on the platform.
//
// Nothing here fails: a position outside the range is clamped into it, a maximum below the
// minimum is raised to it, and sizes below 1 become 1.
#pragma once

#include <optional>

#include "platform/user/user.h"

namespace user {

enum class TrackbarAction { LineUp, LineDown, PageUp, PageDown, Top, Bottom };

// The keys a trackbar answers, whatever its orientation.
enum class TrackbarKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

// Left and Up go toward the minimum, Right and Down toward the maximum, in both orientations.
TrackbarAction ActionForKey(TrackbarKey key);

// SB_LINEUP ... SB_BOTTOM.
WORD ScrollCodeOf(TrackbarAction action);

class TrackbarModel {
public:
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Position() const { return position_; }
    int LineSize() const { return lineSize_; }
    // A fifth of the range (at least 1) until set explicitly.
    int PageSize() const;

    void SetRange(int minimum, int maximum);
    void SetMinimum(int minimum) { SetRange(minimum, maximum_); }
    void SetMaximum(int maximum) { SetRange(minimum_, maximum); }
    void SetPosition(int position);
    // Each returns the size it replaces.
    int SetLineSize(int size);
    int SetPageSize(int size);

    // Moves the position as the action asks; returns the scroll code to report.
    WORD Apply(TrackbarAction action);

private:
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    int lineSize_ = 1;
    std::optional<int> pageSize_;
};

}  // namespace user
