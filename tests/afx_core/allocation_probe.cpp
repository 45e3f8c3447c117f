#include "tests/afx_core/allocation_probe.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/afx_core/page_source.h"

namespace {

std::atomic<std::size_t> liveAllocations{0};
std::atomic<std::size_t> requestedBytes{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<bool> limited{false};
std::atomic<std::size_t> allowedAllocations{0};
std::atomic<bool> failureArmed{false};
std::atomic<bool> failureHappened{false};
std::atomic<std::size_t> bytesBeforeFailure{0};

bool WouldRefuse(std::size_t size) {
    return (limited && allowedAllocations == 0) || (failureArmed && size > bytesBeforeFailure);
}

bool Refuse(std::size_t size) {
    if (limited) {
        if (allowedAllocations == 0) {
            return true;
        }
        --allowedAllocations;
    }
    if (failureArmed) {
        if (size <= bytesBeforeFailure) {
            bytesBeforeFailure -= size;
        } else {
            failureArmed = false;
            failureHappened = true;
            return true;
        }
    }
    return false;
}

void Count(std::size_t requested, std::size_t held) {
    ++liveAllocations;
    requestedBytes += requested;
    liveBytes += held;
}

void Uncount(std::size_t held) {
    --liveAllocations;
    liveBytes -= held;
}

// The arenas' mapped chunks are heap memory too for the tests: counted, limited and refused
// alike. A refused mapping leaves its failure to the operator new the arena falls back to, so
// that a failure armed once still reaches the code under test.
const afx::PageSource kernelPages =
    afx::ExchangePageSource({[](std::size_t bytes) noexcept -> void* {
                                 if (WouldRefuse(bytes)) {
                                     return nullptr;
                                 }
                                 void* block = kernelPages.map(bytes);
                                 if (block != nullptr) {
                                     Refuse(bytes);
                                     Count(bytes, bytes);
                                 }
                                 return block;
                             },
                             [](void* block, std::size_t bytes) noexcept {
                                 Uncount(bytes);
                                 kernelPages.unmap(block, bytes);
                             }});

}  // namespace

void* operator new(std::size_t size) {
    if (Refuse(size)) {
        throw std::bad_alloc();
    }
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    Count(size, malloc_usable_size(memory));
    return memory;
}

void operator delete(void* memory) noexcept {
    if (memory != nullptr) {
        Uncount(malloc_usable_size(memory));
        std::free(memory);
    }
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    ::operator delete(memory);
}

// The other unaligned forms come to the two above, so that no memory from here meets the
// sanitizer's own forms (the standard library pairs a nothrow new with a plain delete).
void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}

void operator delete[](void* memory) noexcept {
    ::operator delete(memory);
}

void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    ::operator delete(memory);
}

void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    ::operator delete(memory);
}

void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
    ::operator delete(memory);
}

namespace probe {

std::size_t LiveAllocations() {
    return liveAllocations;
}

std::size_t RequestedBytes() {
    return requestedBytes;
}

std::size_t LiveBytes() {
    return liveBytes;
}

ScopedAllocationLimit::ScopedAllocationLimit(std::size_t allowed) {
    allowedAllocations = allowed;
    limited = true;
}

ScopedAllocationLimit::~ScopedAllocationLimit() {
    limited = false;
}

void FailOneAllocationAfter(std::size_t bytes) {
    bytesBeforeFailure = bytes;
    failureHappened = false;
    failureArmed = true;
}

bool OneAllocationFailed() {
    return failureHappened;
}

}  // namespace probe
