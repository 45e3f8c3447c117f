// The base of the framework's exceptions. They are thrown by value and caught by reference;
// what() names the failure for logs and test reports.
#pragma once

#include <exception>

#include "platform/afx/object.h"

class CException : public CObject, public std::exception {
public:
    ~CException() override;
};
