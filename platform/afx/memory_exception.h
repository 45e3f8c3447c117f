// Out of memory, as the framework reports it. Every framework allocation turns the standard
// library's std::bad_alloc into this exception, so callers catch one type.
#pragma once

#include <new>
#include <utility>

#include "platform/afx/exception.h"

class CMemoryException : public CException {
public:
    const char* what() const noexcept override;
};

[[noreturn]] void AfxThrowMemoryException();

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
