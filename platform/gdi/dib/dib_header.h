// The info header of a device-independent bitmap, in any of its versions, and the channel masks
// that may follow it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/dib/byte_reader.h"
#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/dib_format.h"

namespace gdi {

// Where each colour channel sits in a 16- or 32-bit pixel. Alpha is never used.
struct ChannelMasks {
    DWORD red;
    DWORD green;
    DWORD blue;
};

struct DibHeader {
    DWORD headerSize;
    std::int64_t width;
    std::int64_t rows;  // the stored height without its sign
    bool topDown;       // a negative stored height: the first row is the top one
    PixelFormat format;
    DWORD coloursUsed;  // 0 = every colour the bit count allows
    std::size_t paletteEntryBytes;
    ChannelMasks masks;  // from the file, or the default layout of the bit count
};

// Reads the header at the reader's position and, when the compression calls for them and the
// header has no room for them, the masks after it. Leaves the reader where the palette starts.
DecodeResult<DibHeader> ReadDibHeader(ByteReader& reader);

}  // namespace gdi
