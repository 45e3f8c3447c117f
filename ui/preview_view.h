// The preview window's geometry, apart from its drawing and from the window system: where the
// picture goes in the client area, fitted whole or at 100 %, how the 100 % view pans and
// scrolls, the window's first size and where it goes beside the dialog. All in pixels.
//
// Nothing here fails: sizes below 0 count as 0, an empty picture or client area shows
// nothing (empty rectangles), and every pan or scroll is clamped to the picture.
#pragma once

#include "platform/gdi/gdi.h"

namespace preview {

struct Extent {
    int width = 0;
    int height = 0;

    friend bool operator==(const Extent&, const Extent&) = default;
};

// The largest size of `picture`'s proportions within `room`, never beyond the picture's own;
// the side that does not fill the room is rounded to nearest, and is at least 1.
Extent FitInto(Extent picture, Extent room);

// The picture at the largest whole fraction of 100 % (1/1, 1/2, 1/3 ...) within `room`, its
// sides rounded up: the client size the window opens with.
Extent FirstSize(Extent picture, Extent room);

// Where a window of size `frame` goes beside `owner` (both in screen pixels) within
// `workArea`, and where the owner goes with it: right of the owner, else left of it, each
// top-aligned with it as far as the work area allows. Where neither side has room but the two
// fit side by side in the work area, the owner moves sideways the least that makes room. Only
// where they cannot fit side by side does the window cover the owner, flush with one of the
// work area's edges where it covers it least (right, left, below, above: the first of equal
// ones), and the owner stays.
struct Placement {
    RECT window;
    RECT owner;
};
Placement PlaceBeside(const RECT& owner, Extent frame, const RECT& workArea);

enum class Scroll { Left, Right, Up, Down, PageUp, PageDown, Home, End };

class PreviewView {
public:
    // A new picture shows fitted.
    void SetPicture(Extent picture);
    // Fitted, the picture fits the new size; at 100 % the view keeps its top-left, clamped.
    void SetClient(Extent client);
    Extent Picture() const { return picture_; }
    Extent Client() const { return client_; }

    bool IsActualSize() const { return actualSize_; }
    // Fitted: to 100 % with the picture pixel under the client point (x, y) kept under it as
    // far as the view can pan; at 100 %: fitted again.
    void ToggleZoom(int x, int y);
    // At 100 %: the picture follows a pointer moved by (dx, dy). False when nothing moved
    // (fitted, or at the picture's edge).
    bool Drag(int dx, int dy);
    // At 100 %: a step (a tenth of the view) left, right, up or down, a page (the view's
    // height) up or down, the top-left or the bottom-right. False when nothing moved.
    bool Apply(Scroll scroll);

    // Where the picture shows in the client area, and the part of the picture shown there.
    RECT Destination() const;
    RECT Source() const;

private:
    // Moves the view's top-left to (x, y) of the picture, clamped; whether it moved.
    bool MoveTo(int x, int y);

    Extent picture_;
    Extent client_;
    bool actualSize_ = false;
    // At 100 %: the picture point at the client area's top-left; negative along a side where
    // the picture is smaller than the view and shows centred.
    int originX_ = 0;
    int originY_ = 0;
};

}  // namespace preview
