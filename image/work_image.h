// The picture being edited: a memory drawing surface and the size record of the bitmap
// selected into it. Every pass over the picture reads and writes it through here, in the one
// traversal order, so that saving and restoring pair up.
//
// A whole-picture pass reaches the rows themselves when the selected bitmap is a DIB section of
// the record's size, 32 bits a pixel and top-down, as the loaders make pictures: GetObjectA
// hands out its top row and stride. Any other bitmap, or a record of another size, goes pixel
// by pixel through GetPixel and SetPixel, which skip what lies outside the bitmap.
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
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                visit(x, y);
            }
        }
    }

    // Replaces every pixel by map(pixel), in traversal order, each written before the next
    // is read; like SetPixel, without the top byte.
    template <typename Map>
    void MapPixels(Map&& map) {
        MapPixelRuns([&map](COLORREF* pixels, std::ptrdiff_t count) {
            for (std::ptrdiff_t i = 0; i < count; ++i) {
                pixels[i] = map(pixels[i]) & 0x00FFFFFF;
            }
        });
    }

    // Replaces the pixels a run at a time, in traversal order: map(pixels, count) rewrites
    // `count` pixels in place. Rows that a pass reaches come whole; otherwise a run is one
    // pixel.
    template <typename MapRun>
    void MapPixelRuns(MapRun&& map) {
        if (const Rows rows = SelectedRows()) {
            for (std::ptrdiff_t y = 0; y < m_height; ++y) {
                map(rows.Row(y), m_width);
            }
            return;
        }
        ForEachPixel([this, &map](int x, int y) {
            COLORREF pixel = ReadPixel(x, y);
            map(&pixel, std::ptrdiff_t{1});
            WritePixel(x, y, pixel);
        });
    }

    // Reads the pixels a run at a time, in traversal order: visit(pixels, count), as
    // MapPixelRuns hands them out, without writing.
    template <typename VisitRun>
    void ReadPixelRuns(VisitRun&& visit) const {
        if (const Rows rows = SelectedRows()) {
            for (std::ptrdiff_t y = 0; y < m_height; ++y) {
                visit(static_cast<const COLORREF*>(rows.Row(y)), m_width);
            }
            return;
        }
        ForEachPixel([this, &visit](int x, int y) {
            const COLORREF pixel = ReadPixel(x, y);
            visit(&pixel, std::ptrdiff_t{1});
        });
    }

private:
    // The selected bitmap's rows, top first; null when a pass cannot reach them.
    struct Rows {
        COLORREF* top;
        std::ptrdiff_t stride;  // in pixels
        explicit operator bool() const { return top != nullptr; }
        COLORREF* Row(std::ptrdiff_t y) const { return top + y * stride; }
    };
    // Asked of the drawing layer at each pass, so that it always names the bitmap selected now.
    Rows SelectedRows() const;

    HDC m_surface;
    // Held as ptrdiff_t rather than LONG: a 32-bit pixel store cannot alias them, so a pass
    // keeps its bounds in registers.
    std::ptrdiff_t m_width;
    std::ptrdiff_t m_height;
};
