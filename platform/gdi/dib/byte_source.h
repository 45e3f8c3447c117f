// Where the decoder takes a file's bytes from: memory already holding them, or a file read piece
// by piece so that a large picture never needs a second full-size buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/gdi.h"

namespace gdi {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t Size() const = 0;
    // The bytes [offset, offset + length), which the caller keeps within Size(). The span stays
    // valid until the next Read.
    virtual DecodeResult<std::span<const BYTE>> Read(std::uint64_t offset, std::size_t length) = 0;
};

}  // namespace gdi
