// Every file of the BMP Suite corpus against its verdict in the corpus manifest, decoded the way
// the program decodes: LoadImageA, then GetPixel through a memory surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/support/named_row.h"

namespace {

const std::filesystem::path kCorpus = BMPSUITE_DIR;

// Named after its file, without the extension and with every other character but letters and
// digits made an underscore.
struct ManifestRow : test_support::NamedRow {
    // Relative to the corpus folder and with its subfolder, such as q/rgb32-111110.bmp.
    // kWideChannelFiles is searched for this exact text.
    std::string file;
    std::string expected;  // decode, reject or either
    // Sizes stay text and are compared with std::to_string of the decoded size, so they must be
    // plain decimal numbers.
    std::string width;
    std::string height;
    std::string reference;  // "-" when there is none
};

// GoogleTest takes letters, digits and underscores in the name of a parameterised test, and no
// name twice. q/rgb32-111110.bmp becomes q_rgb32_111110; the subfolder stays in the name and keeps
// equal file names apart.
std::string TestName(const std::string& file) {
    std::string name = file.substr(0, file.rfind('.'));
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Runs while tests are being registered. A manifest that can't be opened gives an empty list and
// so no test per file, which is why ManifestListsTheWholeCorpus checks the file and the count.
std::vector<ManifestRow> ReadManifest() {
    std::vector<ManifestRow> rows;
    std::ifstream manifest(kCorpus / "manifest.tsv");
    std::string line;
    std::getline(manifest, line);  // column names
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        ManifestRow row;
        std::string set;
        std::getline(fields, row.file, '\t');
        // Read to step over the second column; the value isn't kept.
        std::getline(fields, set, '\t');
        std::getline(fields, row.expected, '\t');
        std::getline(fields, row.width, '\t');
        std::getline(fields, row.height, '\t');
        std::getline(fields, row.reference, '\t');
        row.name = TestName(row.file);
        rows.push_back(row);
    }
    return rows;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<BYTE> rgb;  // top row first
};

Picture ReadPpm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maxValue;
    // Takes the single whitespace byte that ends the header. Skipping whitespace in general would
    // also swallow a first pixel byte that happens to be 0x20 or 0x0A.
    in.get();
    EXPECT_EQ(magic, "P6") << path;
    EXPECT_EQ(maxValue, 255) << path;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
    // A file with fewer bytes than its header promises leaves the stream in a failed state.
    EXPECT_TRUE(in) << path;
    return picture;
}

Picture ReadThroughSurface(HBITMAP bitmap) {
    BITMAP info{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    HDC surface = CreateCompatibleDC(nullptr);
    SelectObject(surface, bitmap);
    Picture picture{info.bmWidth, info.bmHeight, {}};
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            const COLORREF colour = GetPixel(surface, x, y);
            picture.rgb.insert(picture.rgb.end(),
                               {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
        }
    }
    // The surface goes before the caller deletes the bitmap, since GDI doesn't delete a bitmap
    // that is still selected.
    DeleteDC(surface);
    return picture;
}

int LargestDifference(const Picture& a, const Picture& b) {
    int largest = 0;
    for (std::size_t i = 0; i < std::min(a.rgb.size(), b.rgb.size()); ++i) {
        // The bytes are promoted to int before the subtraction, so 3 against 5 gives -2 and then
        // 2, with no wrap.
        largest = std::max(largest, std::abs(a.rgb[i] - b.rgb[i]));
    }
    return largest;
}

// Channels of 10 to 12 bits keep their top 8 bits here, so full scale stays 255; the references
// scale them so that full scale is 254. Everything else with a reference matches it exactly.
const std::set<std::string> kWideChannelFiles = {"q/rgb32-111110.bmp", "q/rgba32-1010102.bmp",
                                                 "q/rgba32-81284.bmp"};

bool IsDecodeRefusal(DWORD code) {
    return code == ERROR_BAD_FORMAT || code == ERROR_NOT_SUPPORTED ||
           code == ERROR_NOT_ENOUGH_MEMORY;
}

TEST(BmpSuite, ManifestListsTheWholeCorpus) {
    ASSERT_TRUE(std::filesystem::is_regular_file(kCorpus / "manifest.tsv"))
        << "BMP Suite corpus missing at " << kCorpus;
    EXPECT_EQ(ReadManifest().size(), 86u);
}

class BmpSuiteFile : public testing::TestWithParam<ManifestRow> {};

// The verdict "either" passes on both paths: a refusal fails for "decode" alone, and a decoded
// bitmap fails for "reject" alone.
TEST_P(BmpSuiteFile, HoldsItsVerdict) {
    const ManifestRow& row = GetParam();
    const std::string path = (kCorpus / row.file).string();
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // Clears any older code, so a refusal that sets none is seen as ERROR_SUCCESS and fails
    // IsDecodeRefusal.
    SetLastError(ERROR_SUCCESS);
    const auto bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (bitmap == nullptr) {
        EXPECT_NE(row.expected, "decode") << "refused with error " << GetLastError();
        EXPECT_TRUE(IsDecodeRefusal(GetLastError())) << "error " << GetLastError();
        return;
    }
    const Picture decoded = ReadThroughSurface(bitmap);
    // The pixels are copied by now. Deleting here, ahead of the assertions that can leave the
    // test, keeps a failure from leaking the bitmap.
    EXPECT_TRUE(DeleteObject(bitmap));
    ASSERT_NE(row.expected, "reject");
    EXPECT_EQ(std::to_string(decoded.width), row.width);
    EXPECT_EQ(std::to_string(decoded.height), row.height);
    if (row.reference == "-") {
        return;
    }
    const Picture reference = ReadPpm(kCorpus / row.reference);
    // Equal sizes first: LargestDifference looks no further than the shorter picture.
    ASSERT_EQ(decoded.width, reference.width);
    ASSERT_EQ(decoded.height, reference.height);
    if (kWideChannelFiles.contains(row.file)) {
        // Exactly 1, not at most 1: a file that came to match its reference would fail here and
        // has to leave the set.
        EXPECT_EQ(LargestDifference(decoded, reference), 1);
    } else {
        EXPECT_TRUE(decoded.rgb == reference.rgb)
            << "differs from the reference by up to " << LargestDifference(decoded, reference);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, BmpSuiteFile, testing::ValuesIn(ReadManifest()),
                         test_support::kRowName);

}  // namespace
