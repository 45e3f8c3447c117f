// The orientation a JPEG file's EXIF data records: how its stored rows must be turned to show
// the picture upright, as cameras write it and image viewers apply it.
//
// Read from the first APP1 segment that starts "Exif\0\0", before the first scan: its TIFF
// header (byte order "II" or "MM", then 42) and IFD0's tag 0x0112, a SHORT of 1 to 8. Every
// read is bounded; anything absent, cut short or out of range means kExifUpright.
#pragma once

#include <span>

#include "platform/gdi/gdi.h"

namespace gdi {

// The EXIF values: 1 as stored, 2 mirrored left to right, 3 turned half a turn, 4 mirrored top
// to bottom, 5 mirrored along the main diagonal (transposed), 6 turned a quarter turn
// clockwise, 7 mirrored along the other diagonal, 8 turned a quarter turn anticlockwise.
inline constexpr int kExifUpright = 1;
inline constexpr int kExifLastOrientation = 8;

int ReadExifOrientation(std::span<const BYTE> jpeg);

// Orientations 5 to 8 show the stored width as the height.
inline bool SwapsSides(int orientation) {
    return orientation >= 5;
}

}  // namespace gdi
