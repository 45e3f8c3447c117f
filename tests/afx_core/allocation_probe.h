// Watches and limits the program's heap: this file replaces the global operator new and
// delete of any test program it is linked into, and the page source the arenas map their large
// chunks from (platform/afx_core/page_source.h), whose blocks it counts as allocations. Tests use
// it to see that memory comes back and to make an allocation fail at a chosen point. The tests run
// on one thread; the window system's own threads may allocate too, so the counts are atomic.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace probe {

// Allocations made through operator new and not yet deleted.
std::size_t LiveAllocations();

// Bytes asked for through operator new since the program started.
std::size_t RequestedBytes();

// Bytes held by the allocations made through operator new and not yet deleted, as the C
// library sizes them.
std::size_t LiveBytes();

// While alive, lets `allowed` more allocations through and makes each one after them throw
// std::bad_alloc. Nothing that allocates may run inside except the code under test: a
// failing test assertion, for one, would itself be refused memory.
class ScopedAllocationLimit {
public:
    explicit ScopedAllocationLimit(std::size_t allowed);
    ~ScopedAllocationLimit();
    ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
    ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
};

// An output stream's buffer over a fixed array, so that what the code under test writes while
// its allocations are refused needs no memory; what does not fit is dropped.
class FixedBuffer : public std::streambuf {
public:
    FixedBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }
    std::string Text() const { return std::string(pbase(), pptr()); }

private:
    char buffer_[256];
};

// Makes the first allocation that takes the bytes asked for past `bytes` throw
// std::bad_alloc, once; every allocation after it succeeds again, so that a window system can
// go on showing what the code under test says about the failure.
void FailOneAllocationAfter(std::size_t bytes);

// Whether the failure armed by FailOneAllocationAfter has happened.
bool OneAllocationFailed();

}  // namespace probe
