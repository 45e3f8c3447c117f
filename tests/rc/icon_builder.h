// Builds one-image icon files for tests. Each field of the directory and of the bitmap's info
// header comes from the fields given, so that a test can spoil exactly one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc::test {

struct IconFields {
    std::uint16_t type = 1;
    std::uint16_t count = 1;
    std::uint8_t entryWidth = 16;  // 0 means 256
    std::uint8_t entryHeight = 16;
    std::uint16_t entryBitCount = 4;
    std::int64_t entrySizeChange = 0;  // added to the true size of the image in the entry
    bool png = false;                  // the image starts with the PNG signature instead
    std::uint32_t headerSize = 40;
    std::int32_t width = 16;
    std::int32_t height = 32;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 4;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::int64_t dataChange = 0;  // bytes added to (or cut from) the pixel data it needs
};

// The file's bytes, in a string as the compiler's file source holds them.
std::string BuildIcon(const IconFields& fields);

// Where an entry of RepeatImage points: at the start of the image's copy `copy`, moved on by
// `shift` bytes.
struct EntryPlace {
    int copy = 0;
    std::int64_t shift = 0;
};

// An icon file holding `copies` copies of the one image of `icon` (made by BuildIcon), one
// after another, behind a directory of a copy of its entry for each place.
std::string RepeatImage(const std::string& icon, int copies, const std::vector<EntryPlace>& places);

}  // namespace rc::test
