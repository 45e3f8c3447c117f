// The framework's own spellings of common types, and the markers its declarations carry.
#pragma once

#include "platform/gdi/gdi.h"

using LPCTSTR = const char*;  // text is 8-bit Windows-1254 throughout
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Marks a member as a message handler; it means nothing to the compiler.
#define afx_msg
// The platform's calling convention of some static members; there is only one here.
#define PASCAL
