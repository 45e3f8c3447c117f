#include "ui/load_report.h"

#include "image/pixel_store.h"

// The literals below are Windows-1254 bytes written as escapes, since the sources are UTF-8;
// a literal is split where the letter after an escape would read as one more hex digit.

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
// "the picture is too large": the load's reason, and the store refusal's before its numbers.
constexpr char kTooLarge[] = "resim \xE7ok b\xFCy\xFCk";

// "dosya bulunamadı", "dosya okunamıyor", ...
const char* ReasonText(DWORD lastError) {
    switch (lastError) {
        case ERROR_FILE_NOT_FOUND:
            return "dosya bulunamad\xFD";
        case ERROR_ACCESS_DENIED:
            return "dosya okunam\xFDyor";
        case ERROR_BAD_FORMAT:
            return "bit e\xFElem dosyas\xFD de\xF0il ya da bozuk";
        case ERROR_NOT_SUPPORTED:
            return "bu bit e\xFElem t\xFCr\xFC desteklenmiyor";
        case ERROR_NOT_ENOUGH_MEMORY:
            return kTooLarge;
        default:
            return nullptr;
    }
}

// "“4.bmp” açılamadı: <reason>."
CString CannotOpen(const char* fileName, const char* reason) {
    CString message;
    // The name is the file system's bytes, UTF-8 on this system; the message is code-page text.
    message.Format("\"%s\" a\xE7\xFDlamad\xFD: %s.",
                   static_cast<const char*>(CString::FromUtf8(fileName)), reason);
    return message;
}

}  // namespace

CString LoadFailureMessage(const char* fileName, DWORD lastError) {
    if (const char* reason = ReasonText(lastError)) {
        return CannotOpen(fileName, reason);
    }
    CString unknown;
    unknown.Format("hata %lu", static_cast<unsigned long>(lastError));  // "error 123"
    return CannotOpen(fileName, unknown);
}

CString StoreRefusal(const char* fileName, std::int64_t pixelCount, std::uint64_t availableBytes) {
    const std::uint64_t needed = StoreBytes(pixelCount);
    if (needed <= availableBytes) {
        return {};
    }
    // "the picture is too large: keeping it needs N MB of memory, M MB are available"
    CString reason;
    reason.Format("%s: saklamak i\xE7in %llu MB bellek gerekiyor, kullan\xFDlabilir bellek %llu MB",
                  kTooLarge, static_cast<unsigned long long>((needed + kMebibyte - 1) / kMebibyte),
                  static_cast<unsigned long long>(availableBytes / kMebibyte));
    return CannotOpen(fileName, reason);
}

CString StoreOutOfMemoryMessage(const char* fileName) {
    // "there was not enough memory to keep the picture"
    return CannotOpen(fileName, "resmi saklamaya bellek yetmedi");
}
