// Why the dialog refuses a picture, told in Turkish (Windows-1254 text) for its message box,
// and the memory test that comes before the picture's saved copy is made.
//
// Each message names the file. None of these calls fails: a reason they do not know is shown
// by its number.
#pragma once

#include <cstdint>

#include "platform/afx/afx.h"

// The loader refused `fileName` with the last-error code `lastError`. The reason comes from
// that one load: asking the reader again would read the file twice, and it may have changed.
CString LoadFailureMessage(const char* fileName, DWORD lastError);

// Empty when the saved copy of `pixelCount` pixels (StoreBytes) fits in `availableBytes`; otherwise
// the message that refuses it. Under overcommit an allocation that does not fit can succeed and end
// the process when touched, so the store is measured before it is made.
CString StoreRefusal(const char* fileName, std::int64_t pixelCount, std::uint64_t availableBytes);

// The saved copy could not be allocated after all.
CString StoreOutOfMemoryMessage(const char* fileName);
