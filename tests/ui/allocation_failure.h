// Makes one allocation fail, for the dialog's out-of-memory path: this file replaces the
// global operator new and delete of the test program it is linked into. After
// FailOneAllocationAfter(n), the first operator new that takes the bytes asked for past n
// throws std::bad_alloc; every allocation after it succeeds again, so the window system can
// go on showing what the dialog says about it.
#pragma once

#include <cstddef>

namespace ui_test {

void FailOneAllocationAfter(std::size_t bytes);

// Whether the armed failure has happened.
bool AllocationFailed();

}  // namespace ui_test
