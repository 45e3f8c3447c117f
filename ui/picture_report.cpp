#include "ui/picture_report.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/afx_core/code_page_1254.h"
#include "platform/afx_core/utf8.h"

// The literals below are Windows-1254 bytes written as escapes, since the sources are UTF-8;
// a literal is split where the letter after an escape would read as one more hex digit.

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
// "the picture is too large": the load's reason, and the store refusal's before its numbers.
constexpr char kTooLarge[] = "resim \xE7ok b\xFCy\xFCk";
// "folder not found"
constexpr char kNoFolder[] = "klas\xF6r bulunamad\xFD";
// "the file name is too long"
constexpr char kNameTooLong[] = "dosya ad\xFD \xE7ok uzun";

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
        case ERROR_DIRECTORY:
            return "bir klas\xF6r";
        case ERROR_BAD_FILE_TYPE:  // a pipe, a device or a socket
            return "d\xFCzenli bir dosya de\xF0il";
        case ERROR_CANT_RESOLVE_FILENAME:
            return "sembolik ba\xF0lant\xFD d\xF6ng\xFCs\xFC";
        case ERROR_FILE_INVALID:
            return "dosya okunurken de\xF0i\xFEti";
        case ERROR_FILENAME_EXCED_RANGE:
            return kNameTooLong;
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
            return kNameTooLong;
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

// Kept out of a shown name, whose bytes would otherwise be read as an escape or move the text.
bool IsControlOrBackslash(unsigned char letter) {
    return letter < 0x20 || letter == 0x7F || letter == '\\';
}

std::string EscapedBytes(std::string_view bytes) {
    std::string escaped;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x80 || IsControlOrBackslash(value)) {
            char code[5];  // "\xHH" and the end
            std::snprintf(code, sizeof code, "\\x%02X", unsigned{value});
            escaped += code;
        } else {
            escaped.push_back(byte);
        }
    }
    return escaped;
}

// The name in code-page letters when it has a letter for each of the name's characters;
// otherwise its bytes as written, ASCII as it is and any other byte (or a control character,
// or the backslash itself) as \xHH.
std::string ShownName(std::string_view fileName) {
    std::string letters;
    for (std::string_view rest = fileName; !rest.empty();) {
        const std::optional<char32_t> character = afx::TakeUtf8(rest);
        const std::optional<unsigned char> letter =
            character ? afx::EncodeCp1254(*character) : std::nullopt;
        if (!letter || IsControlOrBackslash(*letter)) {
            return EscapedBytes(fileName);
        }
        letters.push_back(static_cast<char>(*letter));
    }
    return letters;
}

// "“4.bmp” <verb>: <reason>.", the reason's number when it has no text.
CString Report(const char* fileName, const char* verb, const char* reason, DWORD lastError) {
    CString unknown;
    if (reason == nullptr) {
        unknown.Format("hata %lu", static_cast<unsigned long>(lastError));  // "error 123"
        reason = unknown;
    }
    CString message;
    message.Format("\"%s\" %s: %s.", ShownName(fileName).c_str(), verb, reason);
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
