// A byte source over a file on disk. Each read lands in one buffer that is reused, so decoding a
// file touches little memory besides the bitmap it fills.
#pragma once

#include <memory>

#include "platform/gdi/dib/byte_source.h"

namespace gdi {

class FileSource final : public ByteSource {
public:
    // Fails with ERROR_FILE_NOT_FOUND when nothing is at `path`, ERROR_ACCESS_DENIED when what
    // is there cannot be read as a file (no permission, a directory, a device).
    static DecodeResult<std::unique_ptr<FileSource>> Open(const char* path);

    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t Size() const override { return size_; }
    // Fails with ERROR_ACCESS_DENIED on an I/O error or when the file has shrunk.
    DecodeResult<std::span<const BYTE>> Read(std::uint64_t offset, std::size_t length) override;

private:
    FileSource(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}

    int descriptor_;
    std::uint64_t size_;
    std::unique_ptr<BYTE[]> buffer_;
    std::size_t capacity_ = 0;
};

}  // namespace gdi
