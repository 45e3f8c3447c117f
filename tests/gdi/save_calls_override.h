// Makes the drawing layer's saves fail on purpose: SaveCallsOverride puts the system's calls
// back when it goes, and the Failing* calls fail at once with the errno given, e.g.
//
//     gdi::test::SaveCallsOverride calls;
//     gdi::SaveCalls().write = gdi::test::FailingWrite<ENOSPC>;  // a full disk
//     EXPECT_FALSE(SavePictureFileA(bitmap, "picture.bmp"));  // ERROR_DISK_FULL
#pragma once

#include <cerrno>
#include <cstddef>

#include "platform/gdi/picture/save_calls.h"

namespace gdi::test {

class SaveCallsOverride {
public:
    SaveCallsOverride() : saved_(SaveCalls()) {}
    ~SaveCallsOverride() { SaveCalls() = saved_; }
    SaveCallsOverride(const SaveCallsOverride&) = delete;
    SaveCallsOverride& operator=(const SaveCallsOverride&) = delete;

private:
    SaveCallTable saved_;
};

template <int Error>
ssize_t FailingWrite(int /*descriptor*/, const void* /*bytes*/, std::size_t /*count*/) {
    errno = Error;
    return -1;
}

template <int Error>
int FailingFsync(int /*descriptor*/) {
    errno = Error;
    return -1;
}

template <int Error>
int FailingRename(const char* /*from*/, const char* /*to*/) {
    errno = Error;
    return -1;
}

}  // namespace gdi::test
