// LoadPictureFileA, and the dispatch by a file's first bytes behind it.
#include "platform/gdi/picture/picture_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "platform/gdi/dib/byte_source.h"
#include "platform/gdi/dib/dib_decoder.h"
#include "platform/gdi/picture/jpeg_reader.h"
#include "platform/gdi/picture/png_reader.h"

namespace gdi {

namespace {

enum class PictureFormat { kBmp, kPng, kJpeg, kOther };

constexpr std::array<BYTE, 2> kBmpSignature = {'B', 'M'};
constexpr std::array<BYTE, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};
// Enough of a file to tell the formats apart.
constexpr std::size_t kSignatureBytes = kPngSignature.size();

// The length is compared first because `first` may not ask for more bytes than there are. A
// shorter file, an empty one included, just does not match.
bool StartsWith(std::span<const BYTE> bytes, std::span<const BYTE> signature) {
    return bytes.size() >= signature.size() &&
           std::ranges::equal(bytes.first(signature.size()), signature);
}

// The three signatures differ in their first byte, so at most one can match and the order of the
// tests does not matter.
PictureFormat FormatOf(std::span<const BYTE> start) {
    if (StartsWith(start, kBmpSignature)) {
        return PictureFormat::kBmp;
    }
    if (StartsWith(start, kPngSignature)) {
        return PictureFormat::kPng;
    }
    if (StartsWith(start, kJpegSignature)) {
        return PictureFormat::kJpeg;
    }
    return PictureFormat::kOther;
}

DecodeError OtherFormat() {
    return NotSupported("not a BMP, PNG or JPEG file");
}

// FileSource tells only that nothing is at the path; the system gives the same answer when a
// folder on the way is missing.
bool FolderOfExists(const char* path) {
    // For "a/b.png" this gives "a", for "/b.png" the root, and for a bare "b.png" nothing, which
    // stands for the working directory.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    struct stat status {};
    // `stat` follows links, so a link to a folder counts as one, while a plain file in the
    // folder's place does not.
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

DecodeResult<std::unique_ptr<FileSource>> OpenPictureFile(const char* path) {
    DecodeResult<std::unique_ptr<FileSource>> file = FileSource::Open(path);
    // Only the not-found answer is looked at again; other errors, and an opened file, pass through
    // as they are.
    if (!file.HasValue() && file.Error().code == ERROR_FILE_NOT_FOUND && !FolderOfExists(path)) {
        return DecodeError{ERROR_PATH_NOT_FOUND, "a folder of the path does not exist"};
    }
    return file;
}

}  // namespace

DecodeResult<std::unique_ptr<Bitmap>> DecodePicture(std::span<const BYTE> file,
                                                    const PictureSizeCheck& approve,
                                                    std::uint64_t maxPixels) {
    switch (FormatOf(file)) {
        case PictureFormat::kBmp:
            return DecodeBmpFile(file, maxPixels, approve);
        case PictureFormat::kPng:
            return DecodePng(file, approve, maxPixels);
        case PictureFormat::kJpeg:
            return DecodeJpeg(file, approve, maxPixels);
        case PictureFormat::kOther:
            break;
    }
    return OtherFormat();
}

namespace {

// Reads the start to learn the format, then either lets the bitmap decoder read from the file
// itself or loads the whole file for the decoders that need it in memory.
DecodeResult<std::unique_ptr<Bitmap>> DecodePictureFile(FileSource& file,
                                                        const PictureSizeCheck& approve) {
    // Asks for no more than the file holds: 8 bytes of a 5000-byte file, but 5 of a 5-byte one.
    DecodeResult<std::span<const BYTE>> start = file.Read(
        0, static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kSignatureBytes)));
    if (!start.HasValue()) {
        return start.Error();
    }
    switch (FormatOf(start.Value())) {
        case PictureFormat::kBmp:
            // Leaves before the size limit below, which therefore does not bind bitmap files.
            return DecodeBmpFile(file, kMaxPixels, approve);
        case PictureFormat::kPng:
        case PictureFormat::kJpeg:
            break;
        case PictureFormat::kOther:
            return OtherFormat();
    }
    // Tested before the read, so that an oversized file is refused on its length alone, without
    // being brought into memory.
    if (file.Size() > kMaxCompressedFileBytes) {
        return TooLarge("file of " + std::to_string(file.Size()) + " bytes is over the limit of " +
                        std::to_string(kMaxCompressedFileBytes) + " bytes");
    }
    DecodeResult<std::span<const BYTE>> whole = file.Read(0, static_cast<std::size_t>(file.Size()));
    if (!whole.HasValue()) {
        return whole.Error();
    }
    // The format is told again from the bytes now in memory, so the decoder chosen always fits the
    // bytes it gets.
    return DecodePicture(whole.Value(), approve);
}

}  // namespace

DecodeResult<std::unique_ptr<Bitmap>> LoadPictureFile(const char* path,
                                                      const PictureSizeCheck& approve) {
    DecodeResult<std::unique_ptr<FileSource>> opened = OpenPictureFile(path);
    if (!opened.HasValue()) {
        return opened.Error();
    }
    FileSource& file = *opened.Value();
    // The decode is an argument and so finishes before UnlessChanged runs, which puts that check
    // after the last read.
    return UnlessChanged(file, DecodePictureFile(file, approve));
}

}  // namespace gdi

HBITMAP LoadPictureFileA(LPCSTR path, PICTURESIZEPROC approve, void* context) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    gdi::PictureSizeCheck check;
    if (approve != nullptr) {
        // Copies of the callback and its context are captured; any nonzero answer approves the
        // size.
        check = [approve, context](LONG width, LONG height) {
            return approve(width, height, context) != FALSE;
        };
    }
    gdi::DecodeResult<std::unique_ptr<gdi::Bitmap>> bitmap = gdi::LoadPictureFile(path, check);
    if (!bitmap.HasValue()) {
        // Only the code reaches the caller; the error's text is dropped here.
        SetLastError(bitmap.Error().code);
        return nullptr;
    }
    // Ownership passes to the caller with the handle.
    return bitmap.Value().release();
}
