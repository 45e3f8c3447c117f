// A call with an argument the callee cannot work with: an empty list position, a store too
// short for the picture, a format the C library refuses.
#pragma once

#include "platform/afx/exception.h"

class CInvalidArgException : public CException {
public:
    const char* what() const noexcept override;
};

[[noreturn]] void AfxThrowInvalidArgException();
