#include "platform/afx_core/object.h"

// Out of line so that the class's virtual table lives in one object file.
CObject::~CObject() = default;
