// The picture being edited: a memory drawing surface and the size record of the bitmap
// selected into it. Every pass over the picture reads and writes it through here, in the one
// traversal order, so that saving and restoring pair up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi.h"

class WorkImage {
public:
    // `info` is the size record of the bitmap selected into `surface`. A width or height of
    // 0 or less is an empty picture.
    WorkImage(HDC surface, const BITMAP& info);

    LONG Width() const { return static_cast<LONG>(m_width); }
    LONG Height() const { return static_cast<LONG>(m_height); }
    // Width x height, or 0 for an empty picture.
    std::int64_t PixelCount() const;

    // Outside the bitmap, reading gives CLR_INVALID and writing does nothing.
    COLORREF ReadPixel(int x, int y) const { return GetPixel(m_surface, x, y); }
    void WritePixel(int x, int y, COLORREF colour) { SetPixel(m_surface, x, y, colour); }

    // Calls visit(x, y) for every pixel: rows from top to bottom, each row from left to
    // right.
    template <typename Visit>
    void ForEachPixel(Visit&& visit) const {
        // After a load the size record is the selected bitmap's own. The loops then run to
        // the bitmap's own bounds, the compiler sees that every pixel call inside is in range,
        // drops the calls' tests and can vectorise the pass.
        if (const gdi::Bitmap* bitmap = SelectedBitmapOfOwnSize()) {
            VisitRows(bitmap->width, bitmap->height, visit);
        } else {
            VisitRows(m_width, m_height, visit);
        }
    }

    // Replaces every pixel by map(pixel), in traversal order, each written before the next
    // is read.
    template <typename Map>
    void MapPixels(Map&& map) {
        ForEachPixel([this, &map](int x, int y) { WritePixel(x, y, map(ReadPixel(x, y))); });
    }

    // Replaces the pixels a run at a time, in traversal order: map(pixels, count) rewrites
    // `count` pixels in place. A picture whose size record is its bitmap's own comes as its
    // rows; under any other record the pixels go through the per-pixel calls, a run of one at
    // a time.
    template <typename MapRun>
    void MapPixelRuns(MapRun&& map) {
        if (gdi::Bitmap* bitmap = SelectedBitmapOfOwnSize()) {
            for (std::ptrdiff_t y = 0; y < bitmap->height; ++y) {
                map(bitmap->Row(y), bitmap->width);
            }
            return;
        }
        MapPixels([&map](COLORREF pixel) {
            map(&pixel, 1);
            return pixel;
        });
    }

    // Reads the pixels a run at a time, in traversal order: visit(pixels, count), as
    // MapPixelRuns hands them out, without writing.
    template <typename VisitRun>
    void ReadPixelRuns(VisitRun&& visit) const {
        if (const gdi::Bitmap* bitmap = SelectedBitmapOfOwnSize()) {
            for (std::ptrdiff_t y = 0; y < bitmap->height; ++y) {
                visit(bitmap->Row(y), bitmap->width);
            }
            return;
        }
        ForEachPixel([this, &visit](int x, int y) {
            const COLORREF pixel = ReadPixel(x, y);
            visit(&pixel, std::ptrdiff_t{1});
        });
    }

private:
    template <typename Visit>
    static void VisitRows(std::ptrdiff_t width, std::ptrdiff_t height, Visit& visit) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                visit(x, y);
            }
        }
    }

    // The bitmap in the surface when its size is the size record's; null otherwise.
    gdi::Bitmap* SelectedBitmapOfOwnSize() const {
        if (m_surface == nullptr) {
            return nullptr;
        }
        gdi::Bitmap* bitmap = m_surface->selected;
        return bitmap->width == m_width && bitmap->height == m_height ? bitmap : nullptr;
    }

    HDC m_surface;
    // Held as ptrdiff_t rather than LONG: a 32-bit pixel store cannot alias them, so a pass
    // keeps its bounds in registers.
    std::ptrdiff_t m_width;
    std::ptrdiff_t m_height;
};
