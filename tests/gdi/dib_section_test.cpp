// DIB sections: rows handed out by GetObjectA and CreateDIBSection, and the bitmap a surface
// holds, which is how the image core reaches a picture's rows.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/gdi.h"
#include "tests/support/named_row.h"

namespace {

// Tests DIB sections from creation to lookup, with Section as the shared fixture: it feeds a
// header from here to CreateDIBSection, selects the bitmap into a memory surface and exposes the
// row pointer. The tests then check one store of pixels from three sides: the pointer, GetPixel
// and SetPixel, and the records GetObjectA fills. The refusal cases start from a good 2 x 2
// request and spoil one thing, watching the returned handle, the cleared row pointer and the last
// error. The height is negated here because a negative biHeight means top row first, so callers
// pass it positive.
BITMAPINFO TopDownHeader(LONG width, LONG height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

// A DIB section selected into a surface of its own.
class Section {
public:
    Section(LONG width, LONG height) : surface_(CreateCompatibleDC(nullptr)) {
        const BITMAPINFO info = TopDownHeader(width, height);
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        SelectObject(surface_, bitmap_);
    }
    // The bitmap is still selected when the section goes, and GDI does not delete a bitmap that a
    // surface holds, so the surface is deleted first.
    ~Section() {
        DeleteDC(surface_);
        DeleteObject(bitmap_);
    }
    // A copy would hold the same two handles and delete them a second time.
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    HDC dc() const { return surface_; }
    HBITMAP bitmap() const { return bitmap_; }
    COLORREF* bits() const { return static_cast<COLORREF*>(bits_); }

private:
    HDC surface_;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
};

TEST(CreateDIBSection, StartsBlackWithRowsTopFirstSharedWithThePixelCalls) {
    const Section section(3, 2);
    ASSERT_NE(section.bitmap(), nullptr);
    ASSERT_NE(section.bits(), nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(section.bits()[i], RGB(0, 0, 0)) << i;
    }
    section.bits()[1 * 3 + 2] = RGB(1, 2, 3);  // row 1, column 2
    EXPECT_EQ(GetPixel(section.dc(), 2, 1), RGB(1, 2, 3));
    SetPixel(section.dc(), 0, 1, RGB(4, 5, 6));
    EXPECT_EQ(section.bits()[3], RGB(4, 5, 6));
}

TEST(GetObjectA, GivesADibSectionItsRowsAndItsTopDownHeader) {
    const Section section(3, 2);
    DIBSECTION record;
    // Filled with a pattern so that a field GetObjectA left alone could not pass the checks for
    // zero below.
    std::memset(&record, 0x5A, sizeof record);
    ASSERT_EQ(GetObjectA(section.bitmap(), sizeof record, &record),
              static_cast<int>(sizeof record));
    EXPECT_EQ(record.dsBm.bmBits, section.bits());
    EXPECT_EQ(record.dsBm.bmWidth, 3);
    EXPECT_EQ(record.dsBm.bmHeight, 2);
    EXPECT_EQ(record.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(record.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(record.dsBmih.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(record.dsBmih.biWidth, 3);
    EXPECT_EQ(record.dsBmih.biHeight, -2);
    EXPECT_EQ(record.dsBmih.biBitCount, 32);
    EXPECT_EQ(record.dsBmih.biCompression, BI_RGB);
    // Two rows of 12 bytes; the header given to CreateDIBSection had 0 here, so the size is worked
    // out rather than copied back.
    EXPECT_EQ(record.dsBmih.biSizeImage, 24u);
    EXPECT_EQ(record.dsBitfields[0] | record.dsBitfields[1] | record.dsBitfields[2], 0u);
    EXPECT_EQ(record.dshSection, nullptr);
    EXPECT_EQ(GetObjectA(section.bitmap(), 0, nullptr), static_cast<int>(sizeof record));

    // Asked for a BITMAP only, the rows come too.
    BITMAP info{};
    ASSERT_EQ(GetObjectA(section.bitmap(), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmBits, section.bits());
}

TEST(GetObjectA, GivesAnotherBitmapOnlyItsSizeRecordWithoutRows) {
    const HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    DIBSECTION record;
    std::memset(&record, 0x5A, sizeof record);
    // Keeps the pattern to compare with: the buffer has room for a whole DIBSECTION, yet the
    // header part must come back untouched.
    DIBSECTION before = record;
    ASSERT_EQ(GetObjectA(bitmap, sizeof record, &record), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(record.dsBm.bmBits, nullptr);
    EXPECT_EQ(record.dsBm.bmWidth, 3);
    EXPECT_EQ(std::memcmp(&record.dsBmih, &before.dsBmih, sizeof record.dsBmih), 0);
    DeleteObject(bitmap);
}

struct BadSection : test_support::NamedRow {
    BITMAPINFOHEADER header;
    UINT usage;
    bool fileSection;
};

// The change runs on a header that is otherwise acceptable, so a refusal can be put down to that
// one field. The plain function pointer takes the lambdas below because they capture nothing.
BadSection Changed(const char* name, void (*change)(BITMAPINFOHEADER&)) {
    BadSection request{{name}, TopDownHeader(2, 2).bmiHeader, DIB_RGB_COLORS, false};
    change(request.header);
    return request;
}

class CreateDIBSectionRefuses : public testing::TestWithParam<BadSection> {};

TEST_P(CreateDIBSectionRefuses, WithInvalidParameterAndNoRows) {
    BITMAPINFO info{};
    info.bmiHeader = GetParam().header;
    int mapping = 0;
    // Starts non-null so that a null afterwards proves the call cleared it. The same address
    // doubles as the non-null section handle in the file_mapping case.
    void* bits = &mapping;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, GetParam().usage, &bits,
                               GetParam().fileSection ? &mapping : nullptr, 0),
              nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CreateDIBSectionRefuses,
    testing::Values(Changed("bottom_up", [](BITMAPINFOHEADER& h) { h.biHeight = 2; }),
                    Changed("no_rows", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }),
                    Changed("zero_width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }),
                    Changed("negative_width", [](BITMAPINFOHEADER& h) { h.biWidth = -2; }),
                    Changed("24_bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 24; }),
                    Changed("two_planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }),
                    Changed("bit_fields", [](BITMAPINFOHEADER& h) { h.biCompression = 3; }),
                    Changed("short_header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }),
                    BadSection{{"palette_usage"}, TopDownHeader(2, 2).bmiHeader, 1, false},
                    BadSection{
                        {"file_mapping"}, TopDownHeader(2, 2).bmiHeader, DIB_RGB_COLORS, true}),
    test_support::kRowName);

TEST(CreateDIBSection, RefusesANullHeader) {
    void* bits = &bits;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CreateDIBSection, RefusesPastTheLoadersCapBeforeAskingForMemory) {
    // 8192 rows of 16384 pixels are 2^27; the extra row makes 134,234,112. The header itself is
    // well formed, so the error is the memory one and not ERROR_INVALID_PARAMETER.
    const BITMAPINFO atCapPlusOneRow = TopDownHeader(16384, 8193);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateDIBSection(nullptr, &atCapPlusOneRow, DIB_RGB_COLORS, nullptr, nullptr, 0),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

TEST(GetCurrentObject, GivesTheBitmapSelectedIntoTheSurface) {
    const Section section(2, 2);
    EXPECT_EQ(GetCurrentObject(section.dc(), OBJ_BITMAP), section.bitmap());
    EXPECT_EQ(GetCurrentObject(section.dc(), OBJ_BITMAP + 1), nullptr);
    EXPECT_EQ(GetCurrentObject(nullptr, OBJ_BITMAP), nullptr);

    // A surface with nothing selected yet still holds a bitmap, one pixel wide and one bit deep,
    // so the lookup has something to return.
    const HDC fresh = CreateCompatibleDC(nullptr);
    BITMAP stock{};
    ASSERT_EQ(GetObjectA(GetCurrentObject(fresh, OBJ_BITMAP), sizeof stock, &stock),
              static_cast<int>(sizeof stock));
    EXPECT_EQ(stock.bmWidth, 1);
    EXPECT_EQ(stock.bmBitsPixel, 1);
    DeleteDC(fresh);
}

}  // namespace
