#include "tests/gdi/bmp_builder.h"

namespace gdi::testing {

namespace {

constexpr DWORD kFileHeaderBytes = 14;

void Put16(std::vector<BYTE>& out, DWORD value) {
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD value) {
    Put16(out, value);
    Put16(out, value >> 16);
}

void PutMasks(std::vector<BYTE>& out, const ChannelMasks& masks) {
    Put32(out, masks.red);
    Put32(out, masks.green);
    Put32(out, masks.blue);
}

constexpr DWORD kAlphaMask = 0xFF000000;

std::vector<BYTE> BuildHeader(const BmpSpec& spec) {
    std::vector<BYTE> header;
    Put32(header, spec.headerSize);
    if (spec.headerSize == kCoreHeaderSize) {
        Put16(header, static_cast<DWORD>(spec.width));
        Put16(header, static_cast<DWORD>(spec.height));
        Put16(header, spec.planes);
        Put16(header, spec.bitCount);
        return header;
    }
    Put32(header, static_cast<DWORD>(spec.width));
    Put32(header, static_cast<DWORD>(spec.height));
    Put16(header, spec.planes);
    Put16(header, spec.bitCount);
    if (spec.headerSize >= kInfoHeaderSize) {
        Put32(header, spec.compression);
        Put32(header, 0);  // image size
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, spec.coloursUsed);
        Put32(header, 0);  // important colours
    }
    if (spec.headerSize >= kV2HeaderSize && spec.headerSize != kOs2HeaderSize && spec.masks) {
        PutMasks(header, *spec.masks);
    }
    header.resize(spec.headerSize, 0);
    return header;
}

}  // namespace

std::vector<BYTE> BuildDib(const BmpSpec& spec) {
    std::vector<BYTE> dib = BuildHeader(spec);
    if (spec.headerSize == kInfoHeaderSize && spec.masks) {
        PutMasks(dib, *spec.masks);
        if (spec.compression == BI_ALPHABITFIELDS) {
            Put32(dib, kAlphaMask);
        }
    }
    for (COLORREF colour : spec.palette) {
        dib.push_back(GetBValue(colour));
        dib.push_back(GetGValue(colour));
        dib.push_back(GetRValue(colour));
        if (spec.headerSize != kCoreHeaderSize) {
            dib.push_back(0);
        }
    }
    dib.insert(dib.end(), spec.pixels.begin(), spec.pixels.end());
    return dib;
}

std::vector<BYTE> BuildBmp(const BmpSpec& spec) {
    const std::vector<BYTE> dib = BuildDib(spec);
    const auto headersBytes =
        static_cast<DWORD>(kFileHeaderBytes + dib.size() - spec.pixels.size());
    std::vector<BYTE> file = {'B', 'M'};
    Put32(file, static_cast<DWORD>(kFileHeaderBytes + dib.size()));
    Put32(file, 0);  // reserved
    Put32(file, spec.pixelOffset.value_or(headersBytes));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

std::vector<BYTE> Truncated(std::vector<BYTE> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

}  // namespace gdi::testing
