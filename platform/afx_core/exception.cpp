/*
 * Gives the framework's exceptions their fixed texts, which need no allocation, and the functions
 * that throw them.
 */
#include "platform/afx_core/exception.h"

CException::~CException() = default;

const char* CMemoryException::what() const noexcept {
    return "out of memory";
}

const char* CInvalidArgException::what() const noexcept {
    return "invalid argument";
}

void AfxThrowMemoryException() {
    throw CMemoryException();
}

void AfxThrowInvalidArgException() {
    throw CInvalidArgException();
}
