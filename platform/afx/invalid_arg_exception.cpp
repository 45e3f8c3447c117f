/*
 * Supplies the invalid-argument exception's fixed text and the function that throws it.
 */
#include "platform/afx/invalid_arg_exception.h"

const char* CInvalidArgException::what() const noexcept {
    return "invalid argument";
}

void AfxThrowInvalidArgException() {
    throw CInvalidArgException();
}
