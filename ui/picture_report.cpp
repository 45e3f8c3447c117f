#include "ui/picture_report.h"

// The literals below are Windows-1254 bytes written as escapes, since the sources are UTF-8;
// a literal is split where the letter after an escape would read as one more hex digit.

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
// "the picture is too large": the load's reason, and the store refusal's before its numbers.
constexpr char kTooLarge[] = "resim \xE7ok b\xFCy\xFCk";
// "folder not found"
constexpr char kNoFolder[] = "klas\xF6r bulunamad\xFD";

// "dosya bulunamadı", "dosya okunamıyor", ...
const char* LoadReasonText(DWORD lastError) {
    switch (lastError) {
        case ERROR_FILE_NOT_FOUND:
            return "dosya bulunamad\xFD";
        case ERROR_PATH_NOT_FOUND:
            return kNoFolder;
        case ERROR_ACCESS_DENIED:
            return "dosya okunam\xFDyor";
        case ERROR_BAD_FORMAT:
            return "resim dosyas\xFD bozuk";
        case ERROR_NOT_SUPPORTED:
            return "bu resim t\xFCr\xFC desteklenmiyor; okunan t\xFCrler: BMP, PNG, JPEG";
        case ERROR_NOT_ENOUGH_MEMORY:
            return kTooLarge;
        default:
            return nullptr;
    }
}

// "yazma izni yok", "diskte yer kalmadı", ...
const char* SaveReasonText(DWORD lastError) {
    switch (lastError) {
        case ERROR_ACCESS_DENIED:
            return "yazma izni yok";
        case ERROR_PATH_NOT_FOUND:
            return kNoFolder;
        case ERROR_WRITE_PROTECT:
            return "disk salt okunur";
        case ERROR_DISK_FULL:
            return "diskte yer kalmad\xFD";
        case ERROR_FILENAME_EXCED_RANGE:
            return "dosya ad\xFD \xE7ok uzun";
        case ERROR_DIRECTORY:
            return "bu adda bir klas\xF6r var";
        case ERROR_NOT_SUPPORTED:
            return "bu uzant\xFD desteklenmiyor; kaydedilen t\xFCrler: .bmp, .png, .jpg";
        case ERROR_NOT_ENOUGH_MEMORY:
            return "bellek yetmedi";
        case ERROR_WRITE_FAULT:
            return "yaz\xFDlamad\xFD";
        default:
            return nullptr;
    }
}

// "“4.bmp” <verb>: <reason>.", the reason's number when it has no text.
CString Report(const char* fileName, const char* verb, const char* reason, DWORD lastError) {
    CString unknown;
    if (reason == nullptr) {
        unknown.Format("hata %lu", static_cast<unsigned long>(lastError));  // "error 123"
        reason = unknown;
    }
    CString message;
    // The name is the file system's bytes, UTF-8 on this system; the message is code-page text.
    message.Format("\"%s\" %s: %s.", static_cast<const char*>(CString::FromUtf8(fileName)), verb,
                   reason);
    return message;
}

// What is left under the limit that bound the room, before its figure.
const char* RoomText(MemoryLimit limit) {
    switch (limit) {
        case MemoryLimit::kAddressSpace:
            return "s\xFCrecin adres alan\xFD s\xFDn\xFDr\xFDna kalan";
        case MemoryLimit::kControlGroup:
            return "denetim grubunun bellek s\xFDn\xFDr\xFDna kalan";
        case MemoryLimit::kSystem:
            break;
    }
    return "sistemde kullan\xFDlabilir bellek";
}

constexpr char kCannotOpen[] = "a\xE7\xFDlamad\xFD";  // "açılamadı"
constexpr char kCannotSave[] = "kaydedilemedi";

}  // namespace

CString LoadFailureMessage(const char* fileName, DWORD lastError) {
    return Report(fileName, kCannotOpen, LoadReasonText(lastError), lastError);
}

CString StoreRefusal(const char* fileName, std::int64_t pixelCount, const MemoryRoom& room) {
    const std::uint64_t needed = PictureBytes(pixelCount);
    if (needed <= room.bytes) {
        return {};
    }
    // "the picture is too large: keeping it needs N MiB of memory, <what is left> M MiB"
    CString reason;
    reason.Format("%s: saklamak i\xE7in %llu MiB bellek gerekiyor, %s %llu MiB", kTooLarge,
                  static_cast<unsigned long long>((needed + kMebibyte - 1) / kMebibyte),
                  RoomText(room.limit), static_cast<unsigned long long>(room.bytes / kMebibyte));
    return Report(fileName, kCannotOpen, reason, 0);
}

CString StoreOutOfMemoryMessage(const char* fileName) {
    // "there was not enough memory to keep the picture"
    return Report(fileName, kCannotOpen, "resmi saklamaya bellek yetmedi", 0);
}

CString SaveFailureMessage(const char* fileName, DWORD lastError) {
    return Report(fileName, kCannotSave, SaveReasonText(lastError), lastError);
}
