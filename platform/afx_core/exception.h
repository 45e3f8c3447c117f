// The framework's exceptions. They are thrown by value and caught by reference; what() names
// the failure for logs and test reports. Every framework allocation turns the standard
// library's std::bad_alloc into CMemoryException, so callers catch one type for it.
#pragma once

#include <exception>
#include <new>
#include <utility>

#include "platform/afx_core/object.h"

class CException : public CObject, public std::exception {
public:
    ~CException() override;
};

// Out of memory, as the framework reports it.
class CMemoryException : public CException {
public:
    const char* what() const noexcept override;
};

// A call with an argument the callee cannot work with: an empty list position, a store too
// short for the picture, a format the C library refuses.
class CInvalidArgException : public CException {
public:
    const char* what() const noexcept override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowInvalidArgException();

namespace afx {

// Runs `allocate` and reports its std::bad_alloc as CMemoryException.
template <typename Allocate>
decltype(auto) MapOutOfMemory(Allocate&& allocate) {
    try {
        return std::forward<Allocate>(allocate)();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

}  // namespace afx
