/*
 * Opens a regular file, serves ranges of it from one reused buffer, and can tell afterwards
 * whether it changed. FileSource::Open turns the outcome of OpenRegularFile into a decode error or
 * an object that owns the descriptor and remembers the size and modification time.
 * ByteSource::Read checks each range against that remembered size before ReadInside touches the
 * file. CheckUnchanged belongs after the last read, since it compares the file's state at that
 * moment with the remembered one.
 */
#include "platform/gdi/dib/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace gdi {

namespace {

// Takes the errno as an argument, so later calls cannot alter it; codes without a case of their
// own, such as EACCES, become access denied.
DecodeError OpenError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return {ERROR_FILE_NOT_FOUND, std::strerror(error)};
        case ELOOP:
            return {ERROR_CANT_RESOLVE_FILENAME, std::strerror(error)};
        case ENAMETOOLONG:
            return {ERROR_FILENAME_EXCED_RANGE, std::strerror(error)};
        // What opening a socket, or a device with nothing behind it, says.
        case ENXIO:
        case ENODEV:
            return {ERROR_BAD_FILE_TYPE, std::strerror(error)};
        default:
            return {ERROR_ACCESS_DENIED, std::strerror(error)};
    }
}

std::int64_t ModifiedNanoseconds(const struct stat& status) {
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    // Seconds are widened to 64 bits before the multiplication; 2 s and 5 ns give 2000000005.
    return std::int64_t{status.st_mtim.tv_sec} * kNanosecondsPerSecond + status.st_mtim.tv_nsec;
}

DecodeError Changed(const char* what) {
    return {ERROR_FILE_INVALID, what};
}

}  // namespace

DecodeResult<std::span<const BYTE>> ByteSource::Read(std::uint64_t offset, std::size_t length) {
    const std::uint64_t size = Size();
    // The offset is tested first so that size - offset cannot wrap, and offset + length is never
    // formed. With size 100, offset 90 allows a length up to 10; offset 100 allows only 0.
    if (offset > size || length > size - offset) {
        return BadFormat("read of " + std::to_string(length) + " bytes at " +
                         std::to_string(offset) + " past the end of " + std::to_string(size));
    }
    return ReadInside(offset, length);
}

OpenedFile OpenRegularFile(const char* path) {
    // O_NONBLOCK matters before the type is known: opening a pipe for reading would otherwise wait
    // for a writer.
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return {.failure = OpenedFile::Failure::kSystem, .error = errno};
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        return {.failure = OpenedFile::Failure::kSystem, .error = error};
    }
    // The type is tested on the open descriptor, not the path, so nothing can be swapped in
    // between the test and the reads.
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return {.failure = S_ISDIR(status.st_mode) ? OpenedFile::Failure::kDirectory
                                                   : OpenedFile::Failure::kNotRegular};
    }
    return {.descriptor = descriptor,
            .size = static_cast<std::uint64_t>(status.st_size),
            .modified = ModifiedNanoseconds(status)};
}

DecodeResult<std::unique_ptr<FileSource>> FileSource::Open(const char* path) {
    const OpenedFile file = OpenRegularFile(path);
    if (file.failure == OpenedFile::Failure::kSystem) {
        return OpenError(file.error);
    }
    if (file.failure == OpenedFile::Failure::kDirectory) {
        return DecodeError{ERROR_DIRECTORY, "a folder"};
    }
    if (file.failure == OpenedFile::Failure::kNotRegular) {
        return DecodeError{ERROR_BAD_FILE_TYPE, "not a regular file"};
    }
    return std::unique_ptr<FileSource>(new FileSource(file.descriptor, file.size, file.modified));
}

// This asks about the open descriptor: another file renamed over the path goes unnoticed, but the
// reads still come from the old one.
DecodeStatus FileSource::CheckUnchanged() const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        return DecodeError{ERROR_ACCESS_DENIED, std::string("stat: ") + std::strerror(errno)};
    }
    if (static_cast<std::uint64_t>(status.st_size) != size_) {
        return Changed("the file's size changed while it was read");
    }
    if (ModifiedNanoseconds(status) != modified_) {
        return Changed("the file was written while it was read");
    }
    return std::nullopt;
}

FileSource::~FileSource() {
    ::close(descriptor_);
}

DecodeResult<std::span<const BYTE>> FileSource::ReadInside(std::uint64_t offset,
                                                           std::size_t length) {
    // The buffer only grows. Growing frees the old one, and a smaller read overwrites it, so an
    // earlier span is no longer usable either way. If the allocation fails, buffer and capacity
    // stay as they were.
    if (length > capacity_) {
        try {
            buffer_ = std::make_unique_for_overwrite<BYTE[]>(length);
        } catch (const std::bad_alloc&) {
            return TooLarge("no memory to read the file");
        }
        capacity_ = length;
    }
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so the loop goes on from `done`; a length of 0
    // skips it.
    while (done < length) {
        const ssize_t got = ::pread(descriptor_, buffer_.get() + done, length - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return DecodeError{ERROR_ACCESS_DENIED,
                               std::string("read error: ") + std::strerror(errno)};
        }
        // The range lay inside the size at opening, so an early end means the file got shorter.
        // Without this exit the loop would never finish.
        if (got == 0) {
            return Changed("the file shrank while it was read");
        }
        done += static_cast<std::size_t>(got);
    }
    return std::span<const BYTE>(buffer_.get(), length);
}

std::span<const BYTE> ByteReader::Bytes(std::size_t count) {
    // A failed reader refuses even a count of 0, which otherwise succeeds with an empty span.
    if (failed_ || count > Remaining()) {
        failed_ = true;
        return {};
    }
    const std::span<const BYTE> taken = bytes_.subspan(position_, count);
    position_ += count;
    return taken;
}

BYTE ByteReader::U8() {
    const std::span<const BYTE> b = Bytes(1);
    return b.empty() ? BYTE{0} : b[0];
}

WORD ByteReader::U16() {
    const std::span<const BYTE> b = Bytes(2);
    return b.empty() ? WORD{0} : static_cast<WORD>(b[0] | b[1] << 8);
}

DWORD ByteReader::U32() {
    const std::span<const BYTE> b = Bytes(4);
    if (b.empty()) {
        return 0;
    }
    // Each byte is widened before its shift, since a plain BYTE would promote to int and could
    // reach the sign bit at 24.
    return DWORD{b[0]} | DWORD{b[1]} << 8 | DWORD{b[2]} << 16 | DWORD{b[3]} << 24;
}

LONG ByteReader::S32() {
    return static_cast<LONG>(U32());
}

}  // namespace gdi
