// The colour table of a 1-, 2-, 4- or 8-bit bitmap.
#pragma once

#include <array>
#include <cstddef>

#include "platform/gdi/dib/byte_reader.h"
#include "platform/gdi/dib/dib_format.h"
#include "platform/gdi/gdi.h"

namespace gdi {

class Palette {
public:
    // Reads `count` (at most kMaxPaletteEntries) entries of blue, green, red and, when
    // `entryBytes` is 4, an unused byte. A short read leaves the reader failed.
    static Palette Read(ByteReader& reader, std::size_t count, std::size_t entryBytes);

    // Always a full table: an index past the file's entries reads black, so no pixel value can
    // reach outside it.
    COLORREF operator[](BYTE index) const { return colours_[index]; }

private:
    std::array<COLORREF, kMaxPaletteEntries> colours_{};
};

}  // namespace gdi
