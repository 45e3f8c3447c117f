/*
 * The throwing operator new asks Refuse before it calls malloc, and the other forms of new lead to
 * it; each delete goes to free. FailOneAllocationAfter sets the shared atomics, Refuse uses up the
 * allowance, and AllocationFailed reads the outcome.
 */
#include "tests/ui/allocation_failure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace ui_test {

namespace {

std::atomic<bool> armed{false};
std::atomic<bool> failed{false};
std::atomic<std::size_t> allowance{0};

// True for the one request that is refused.
bool Refuse(std::size_t size) {
    if (!armed.load()) {
        return false;
    }
    const std::size_t left = allowance.load();
    // With 100 bytes allowed, requests for 60 and 40 pass and leave 0; a further request for 1 is
    // refused.
    if (size <= left) {
        allowance -= size;
        return false;
    }
    // Disarmed before the exception is thrown, so that handling it can allocate.
    armed = false;
    failed = true;
    return true;
}

}  // namespace

void FailOneAllocationAfter(std::size_t bytes) {
    allowance = bytes;
    failed = false;
    // Armed last, so that a thread that sees it also sees the new allowance.
    armed = true;
}

bool AllocationFailed() {
    return failed.load();
}

}  // namespace ui_test

// Every form that is not aligned, so that no memory from here meets the sanitizer's own forms.
void* operator new(std::size_t size) {
    if (ui_test::Refuse(size)) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for a failure here.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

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

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}
