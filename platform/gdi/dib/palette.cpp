/*
 * Turns stored blue, green, red entries into COLORREFs, stopping at the first short entry; those
 * left unread stay black because the table starts zeroed.
 */
#include "platform/gdi/dib/palette.h"

#include <algorithm>

namespace gdi {

Palette Palette::Read(ByteReader& reader, std::size_t count, std::size_t entryBytes) {
    Palette palette;
    const std::size_t entries = std::min(count, kMaxPaletteEntries);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::span<const BYTE> entry = reader.Bytes(entryBytes);
        if (entry.size() < 3) {
            break;
        }
        palette.colours_[i] = RGB(entry[2], entry[1], entry[0]);
    }
    return palette;
}

}  // namespace gdi
