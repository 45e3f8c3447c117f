// A byte source over bytes already in memory: reads are views, nothing is copied.
#pragma once

#include <span>

#include "platform/gdi/dib/byte_source.h"

namespace gdi {

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const BYTE> bytes) : bytes_(bytes) {}

    std::uint64_t Size() const override { return bytes_.size(); }
    DecodeResult<std::span<const BYTE>> Read(std::uint64_t offset, std::size_t length) override {
        return bytes_.subspan(static_cast<std::size_t>(offset), length);
    }

private:
    std::span<const BYTE> bytes_;
};

}  // namespace gdi
