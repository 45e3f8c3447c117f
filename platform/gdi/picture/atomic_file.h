// A file that replaces its target whole or not at all, for saving over a picture the user may
// still want if the save fails.
//
// The constructor creates the new file in the target's folder under a random name, created
// exclusively, so that a name planted there in advance is never written through. It gets the
// permission bits (and, where the system allows, the owner) of the file it replaces, or those
// any new file gets: 0666 less the umask. Write appends; Commit flushes the file to disk,
// renames it over the target and flushes the folder. A symbolic link at the target is itself
// replaced: what it points to is left as it was.
//
// The first failure is kept as a last-error code (see SavePictureFileA in gdi.h for the list)
// and every later call does nothing and returns false. A failed or abandoned file is removed,
// so the target keeps its old bytes. Refused before anything is created: a folder at the target
// (ERROR_DIRECTORY), a device or pipe there, or a file we may not write (ERROR_ACCESS_DENIED).
// The system calls that can fail go through SaveCalls() (save_calls.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/gdi/gdi.h"

namespace gdi {

class AtomicFile {
public:
    // `path` as the system takes it: relative to the working directory unless absolute.
    explicit AtomicFile(const char* path);
    // Removes the new file unless Commit succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Writes all of `bytes`, however many calls the system takes.
    bool Write(std::span<const BYTE> bytes);
    // Records a failure of the caller's own, such as an encoder's; the first one is kept.
    void Fail(DWORD code);
    // Called once, after the last Write: true when the target now holds what was written.
    [[nodiscard]] bool Commit();

    bool Ok() const { return error_ == ERROR_SUCCESS; }
    DWORD Error() const { return error_; }

private:
    void FailWithErrno(int error);
    void CreateTemporary(const std::string& name);
    void Discard();

    std::string target_;
    std::string folder_;
    std::string temporary_;  // empty once renamed or removed
    int descriptor_ = -1;
    std::uint64_t written_ = 0;
    std::uint64_t handedToDisk_ = 0;  // the bytes from the start already sent to be written
    DWORD error_ = ERROR_SUCCESS;
};

}  // namespace gdi
