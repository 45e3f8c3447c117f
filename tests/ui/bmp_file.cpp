/*
 * Builds the file's bytes with the bitmap builder of the gdi tests and writes them with the
 * scratch-file support's WriteBytes.
 */
#include "tests/ui/bmp_file.h"

#include "tests/gdi/bmp_builder.h"
#include "tests/support/scratch_files.h"

namespace ui_test {

std::vector<BYTE> PictureFile(int width, int height, const std::vector<COLORREF>& pixels) {
    return gdi::test::BuildBmp(gdi::test::Rgb24(width, height, pixels));
}

void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
    test_support::WriteBytes(path, bytes);
}

}  // namespace ui_test
