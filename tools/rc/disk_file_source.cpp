/*
 * Reads a whole regular file into memory, or says why it could not. The path is checked, the file
 * opened and its size tested before the read loop, which tests the limit again because the size
 * may have changed. Faults come back as a FileRead with a reason, not as exceptions.
 */
#include "tools/rc/disk_file_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/gdi/dib/byte_source.h"

namespace rc {

namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

FileRead Failure(std::string reason) {
    return {.reason = std::move(reason)};
}

FileRead SystemFailure(int error) {
    // `missing` separates a path that leads nowhere from a file that is there but cannot be read.
    return {.missing = error == ENOENT || error == ENOTDIR, .reason = std::strerror(error)};
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { ::close(descriptor_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace

FileRead DiskFileSource::Read(const std::string& path) const {
    // c_str() would end at the NUL, and a different, shorter name would be opened.
    if (path.find('\0') != std::string::npos) {
        return Failure("the name holds a NUL character");
    }
    const gdi::OpenedFile opened = gdi::OpenRegularFile(path.c_str());
    switch (opened.failure) {
        case gdi::OpenedFile::Failure::kNone:
            break;
        case gdi::OpenedFile::Failure::kSystem:
            return SystemFailure(opened.error);
        case gdi::OpenedFile::Failure::kDirectory:
            return SystemFailure(EISDIR);
        case gdi::OpenedFile::Failure::kNotRegular:
            return Failure("not a regular file");
    }
    // Owns the descriptor from here on, so each return below closes it.
    const Descriptor file(opened.descriptor);
    const std::string tooLarge =
        "larger than the " + std::to_string(kMaximumFileSize >> 20) + " MiB limit";
    if (opened.size > kMaximumFileSize) {
        return Failure(tooLarge);
    }
    // Read to the end rather than to the size first seen: a file may grow while it is read,
    // and some report no size at all. The one byte more sees the end without growing.
    std::string bytes(static_cast<std::size_t>(opened.size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        // Also keeps the read from asking for 0 bytes, whose result of 0 would pass for the end of
        // the file.
        if (done == bytes.size()) {
            if (done > kMaximumFileSize) {
                return Failure(tooLarge);
            }
            // Capped one byte above the limit: filling that byte is what proves the file too
            // large. A file that reports size 0 starts with 1 byte and grows to 65537.
            bytes.resize(std::min<std::uint64_t>(done + kChunk, kMaximumFileSize + 1));
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return SystemFailure(errno);
        }
        if (got == 0) {
            bytes.resize(done);
            return {.bytes = std::move(bytes)};
        }
        done += static_cast<std::size_t>(got);
    }
}

}  // namespace rc
