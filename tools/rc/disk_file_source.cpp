#include "tools/rc/disk_file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rc {

namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

FileRead Failure(std::string reason) {
    return {.reason = std::move(reason)};
}

FileRead SystemFailure(int error) {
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
    if (path.find('\0') != std::string::npos) {
        return Failure("the name holds a NUL character");
    }
    // Non-blocking, so that a named pipe without a writer cannot stall the open.
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0) {
        return SystemFailure(errno);
    }
    const Descriptor file(opened);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return SystemFailure(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return SystemFailure(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return Failure("not a regular file");
    }
    const std::string tooLarge =
        "larger than the " + std::to_string(kMaximumFileSize >> 20) + " MiB limit";
    if (static_cast<std::uint64_t>(status.st_size) > kMaximumFileSize) {
        return Failure(tooLarge);
    }
    // Read to the end rather than to the size first seen: a file may grow while it is read,
    // and some report no size at all. The one byte more sees the end without growing.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > kMaximumFileSize) {
                return Failure(tooLarge);
            }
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
