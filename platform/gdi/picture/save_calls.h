// The system calls through which saving a file can fail, gathered in one table so that tests
// can make them fail on purpose: a full disk, a flush that fails, a rename that is refused.
//
// Every save (AtomicFile, and so SavePictureFileA) calls through SaveCalls(), which starts out
// holding the system's own calls. A test replaces entries while no save runs, from its own
// thread, and puts the old table back afterwards (tests/gdi/save_calls_override.h does both).
// A replacement behaves as the call it stands for: -1 with errno set on failure.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace gdi {

struct SaveCallTable {
    ssize_t (*write)(int descriptor, const void* bytes, std::size_t count);
    int (*fsync)(int descriptor);
    int (*rename)(const char* from, const char* to);
};

inline SaveCallTable& SaveCalls() {
    static SaveCallTable calls{::write, ::fsync, ::rename};
    return calls;
}

}  // namespace gdi
