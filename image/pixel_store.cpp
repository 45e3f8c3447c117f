/*
 * Copies a picture's pixels into a list of pooled records and writes them back. Saving adds at the
 * head and restoring walks from the tail, so both meet the pixels in the same order.
 */
#include "image/pixel_store.h"

#include <cstddef>
#include <memory>

#include "platform/afx_core/exception.h"

void SavePixels(const WorkImage& image, CObList& store) {
    const INT_PTR countBefore = store.GetCount();
    // The newest run of records and the store's count before its nodes: when a node cannot
    // be had, the run's records past those the store took are in no list.
    CPixelValue::Run run{nullptr, 0};
    INT_PTR countAtRun = countBefore;
    try {
        image.ReadPixelRuns([&](const COLORREF* pixels, std::ptrdiff_t count) {
            for (auto left = static_cast<std::size_t>(count); left > 0; left -= run.count) {
                run = CPixelValue::NewRun(pixels, left);
                countAtRun = store.GetCount();
                store.AddHeadEach(run.count, [&run](std::size_t i) { return run.first + i; });
                pixels += run.count;
            }
        });
    } catch (...) {
        // If 60 of a run's 100 records got nodes, this frees records 60 to 99 and the next loop
        // the listed 60. When NewRun throws, the run before it is fully listed, so nothing is
        // freed here.
        for (auto i = static_cast<std::size_t>(store.GetCount() - countAtRun); i < run.count; ++i) {
            delete (run.first + i);
        }
        while (store.GetCount() > countBefore) {
            delete store.RemoveHead();
        }
        throw;
    }
}

void RestorePixels(WorkImage& image, const CObList& store) {
    if (store.GetCount() <= 0) {
        return;
    }
    // Keeps GetPrev from running past the head; surplus records there are ignored.
    if (store.GetCount() < image.PixelCount()) {
        AfxThrowInvalidArgException();
    }
    POSITION position = store.GetTailPosition();
    image.MapPixels([&store, &position](COLORREF /*current*/) {
        return static_cast<const CPixelValue*>(store.GetPrev(position))->GetColor();
    });
}

void ReleasePixels(CObList& store) {
    POSITION position = store.GetHeadPosition();
    while (position != nullptr) {
        // The nodes hold dangling pointers from here until RemoveAll.
        delete store.GetNext(position);
    }
    store.RemoveAll();
}
