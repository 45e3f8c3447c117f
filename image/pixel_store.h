// The saved-pixel store: a copy of every pixel of the picture as loaded, one CPixelValue per
// pixel in a CObList, so that the picture can be put back.
#pragma once

#include <cstdint>

#include "image/pixel_value.h"
#include "image/work_image.h"
#include "platform/afx_core/ob_list.h"

// Adds one record per pixel at the head of `store`, in traversal order: the tail then holds
// pixel (0, 0). When memory runs out, the records this call added are removed and freed and
// the CMemoryException goes on to the caller, so the store is as before (empty, for the
// dialog's one save) and never half-filled.
void SavePixels(const WorkImage& image, CObList& store);

// Bytes SavePixels takes for a picture of `pixelCount` pixels: a record's pool slot and a list
// node each (40 bytes a pixel); nothing for an empty picture.
constexpr std::uint64_t StoreBytes(std::int64_t pixelCount) {
    constexpr std::uint64_t kBytesPerPixel = kPixelValueSlotBytes + CObList::kNodeBytes;
    return pixelCount <= 0 ? 0 : static_cast<std::uint64_t>(pixelCount) * kBytesPerPixel;
}

// Writes the saved pixels back, pairing them with the picture's pixels from the tail on. An
// empty store does nothing. A store with fewer records than the picture has pixels throws
// CInvalidArgException before anything is written.
void RestorePixels(WorkImage& image, const CObList& store);

// Frees every record of `store` and empties it, for the store's owner when it goes.
void ReleasePixels(CObList& store);
