#include "image/pixel_value.h"

#include "platform/afx/fixed_allocator.h"

namespace {

constinit afx::FixedAllocator pool(sizeof(CPixelValue));

}  // namespace

void* CPixelValue::operator new(std::size_t /*size*/) {
    // The class is final, so every request is for one record.
    return pool.Allocate();
}

void CPixelValue::operator delete(void* record) noexcept {
    pool.Free(record);
}
