/*
 * Gives the exception base's virtual destructor its one out-of-line definition.
 */
#include "platform/afx/exception.h"

CException::~CException() = default;
