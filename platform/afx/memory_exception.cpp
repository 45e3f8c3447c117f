/*
 * Supplies the out-of-memory exception's fixed text and the function that throws it.
 */
#include "platform/afx/memory_exception.h"

const char* CMemoryException::what() const noexcept {
    return "out of memory";
}

void AfxThrowMemoryException() {
    throw CMemoryException();
}
