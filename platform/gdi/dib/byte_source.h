// A file's bytes, in two layers. A ByteSource hands out spans at offsets: from memory already
// holding them (MemorySource), or from a file read piece by piece, so that a large picture
// never needs a second full-size buffer (FileSource). A ByteReader reads little-endian fields
// from one such span.
//
// A read that reaches past the source's end is refused by every source alike, so a slip in a
// caller's arithmetic becomes an error, never a read out of bounds. A ByteReader that runs out
// returns zeros and stays failed, so a parser can read a whole header and check once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/gdi.h"

namespace gdi {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t Size() const = 0;
    // The bytes [offset, offset + length), or ERROR_BAD_FORMAT when they reach past Size(). The
    // span stays valid until the next Read.
    DecodeResult<std::span<const BYTE>> Read(std::uint64_t offset, std::size_t length);

private:
    // Called only with a range inside Size().
    virtual DecodeResult<std::span<const BYTE>> ReadInside(std::uint64_t offset,
                                                           std::size_t length) = 0;
};

// Reads are views of the bytes: nothing is copied.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const BYTE> bytes) : bytes_(bytes) {}

    std::uint64_t Size() const override { return bytes_.size(); }

private:
    DecodeResult<std::span<const BYTE>> ReadInside(std::uint64_t offset,
                                                   std::size_t length) override {
        return bytes_.subspan(static_cast<std::size_t>(offset), length);
    }

    std::span<const BYTE> bytes_;
};

// A file opened for reading by OpenRegularFile, or why it was not. The open does not block, so
// a named pipe without a writer cannot stall it; only a regular file is kept open.
struct OpenedFile {
    enum class Failure { kNone, kSystem, kDirectory, kNotRegular };

    int descriptor = -1;     // open when `failure` is kNone; the caller closes it
    std::uint64_t size = 0;  // the size the file had when it was opened
    Failure failure = Failure::kNone;
    int error = 0;              // the system's errno, when `failure` is kSystem
    std::int64_t modified = 0;  // the time of its last change then, in nanoseconds
};

OpenedFile OpenRegularFile(const char* path);

// Each read lands in one buffer that is reused, so decoding a file touches little memory
// besides the bitmap it fills. The size is the one the file had when it was opened.
class FileSource final : public ByteSource {
public:
    // Fails with ERROR_FILE_NOT_FOUND when nothing is at `path`, ERROR_DIRECTORY for a folder,
    // ERROR_BAD_FILE_TYPE for a pipe, device or socket, ERROR_CANT_RESOLVE_FILENAME for
    // symbolic links in a loop, ERROR_FILENAME_EXCED_RANGE for a name too long, and
    // ERROR_ACCESS_DENIED for any other reason the system gives (no permission, most often).
    static DecodeResult<std::unique_ptr<FileSource>> Open(const char* path);

    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t Size() const override { return size_; }

    // ERROR_FILE_INVALID when the file's size or time of change is not what it was at the open:
    // what was read may mix two versions of it.
    [[nodiscard]] DecodeStatus CheckUnchanged() const;

private:
    FileSource(int descriptor, std::uint64_t size, std::int64_t modified)
        : descriptor_(descriptor), size_(size), modified_(modified) {}

    // Fails with ERROR_ACCESS_DENIED on an I/O error, ERROR_FILE_INVALID when the file has
    // shrunk.
    DecodeResult<std::span<const BYTE>> ReadInside(std::uint64_t offset,
                                                   std::size_t length) override;

    int descriptor_;
    std::uint64_t size_;
    std::int64_t modified_;
    std::unique_ptr<BYTE[]> buffer_;
    std::size_t capacity_ = 0;
};

// `result`, a decode of `file`, unless the file changed while it was read: then that is the
// reason, whatever the decode made of the bytes.
template <typename T>
DecodeResult<T> UnlessChanged(const FileSource& file, DecodeResult<T> result) {
    if (DecodeStatus changed = file.CheckUnchanged()) {
        return std::move(*changed);
    }
    return result;
}

class ByteReader {
public:
    explicit ByteReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

    BYTE U8();
    WORD U16();
    DWORD U32();
    LONG S32();
    // The next `count` bytes, or an empty span (and a failed reader) when fewer are left.
    std::span<const BYTE> Bytes(std::size_t count);
    void Skip(std::size_t count) { Bytes(count); }

    bool Failed() const { return failed_; }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

private:
    std::span<const BYTE> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace gdi
