// What the dialog tells about a picture it could not open or save, in Turkish (Windows-1254
// text) for its message box, and the memory test that comes before a picture is decoded.
//
// Each message names the file. None of these calls fails: a reason they do not know is shown
// by its number. A name is the file system's bytes (UTF-8 here) and the message box takes
// code-page text, so a name the code page cannot spell (a Cyrillic or CJK letter, bytes that
// are not UTF-8, a control character or a backslash) is shown byte for byte, each byte outside
// printable ASCII and each backslash as \xHH: "\xD0\xAF.bmp" for "Я.bmp", never as '?'.
#pragma once

#include <cstdint>

#include "image/pixel_store.h"
#include "platform/afx/afx.h"
#include "ui/memory_room.h"

// The loader refused `fileName` with the last-error code `lastError`. The reason comes from
// that one load: asking the reader again would read the file twice, and it may have changed.
CString LoadFailureMessage(const char* fileName, DWORD lastError);

// Bytes a picture of `pixelCount` pixels takes once loaded: its bitmap (4 bytes a pixel) and its
// saved copy, with what the copy's arenas map beyond it: each arena's newest chunk, up to a
// sixteenth of what the arena holds, may be left mostly unused.
constexpr std::uint64_t PictureBytes(std::int64_t pixelCount) {
    constexpr std::uint64_t kBitmapBytesPerPixel = 4;
    constexpr std::uint64_t kArenaShare = 16;
    const std::uint64_t store = StoreBytes(pixelCount);
    return store == 0 ? 0
                      : store + store / kArenaShare +
                            kBitmapBytesPerPixel * static_cast<std::uint64_t>(pixelCount);
}

// Empty when a picture of `pixelCount` pixels (PictureBytes) fits in `room`; otherwise the
// message that refuses it, with both figures in MiB (2^20 bytes, what is needed rounded up,
// the room down) and the limit that left too little. Under overcommit an allocation that does
// not fit can succeed and end the process when touched, so the picture is measured from its
// header, before it is decoded.
CString StoreRefusal(const char* fileName, std::int64_t pixelCount, const MemoryRoom& room);

// The saved copy could not be allocated after all.
CString StoreOutOfMemoryMessage(const char* fileName);

// SavePictureFileA refused to write `fileName` with the last-error code `lastError`.
CString SaveFailureMessage(const char* fileName, DWORD lastError);
