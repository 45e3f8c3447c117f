#include "image/pixel_store.h"

#include <memory>

#include "platform/afx/exception.h"

void SavePixels(const WorkImage& image, CObList& store) {
    const INT_PTR countBefore = store.GetCount();
    try {
        image.ForEachPixel([&image, &store](int x, int y) {
            auto record = std::unique_ptr<CPixelValue>(new CPixelValue);
            record->SetColor(image.ReadPixel(x, y));
            store.AddHead(record.get());
            record.release();
        });
    } catch (...) {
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
    if (store.GetCount() < image.PixelCount()) {
        AfxThrowInvalidArgException();
    }
    POSITION position = store.GetTailPosition();
    image.ForEachPixel([&image, &store, &position](int x, int y) {
        const auto* record = static_cast<const CPixelValue*>(store.GetPrev(position));
        image.WritePixel(x, y, record->GetColor());
    });
}

void ReleasePixels(CObList& store) {
    POSITION position = store.GetHeadPosition();
    while (position != nullptr) {
        delete store.GetNext(position);
    }
    store.RemoveAll();
}
