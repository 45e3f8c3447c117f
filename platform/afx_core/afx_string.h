// CString: the framework's counted 8-bit text. The bytes are Windows-1254 (Turkish); UTF-8
// conversions are for handing text to and from the window layer. A CString may hold zero
// bytes inside; as a const char* it ends at the first one. Lengths stay within int, as the
// framework's interface promises. Loading from the string table arrives with the resources.
#pragma once

#include <compare>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    // A null pointer gives an empty string.
    CString(const char* text);
    // `length` bytes from `text`; CInvalidArgException when negative, or with a null `text`
    // for a positive length.
    CString(const char* text, int length);
    CString(const CString& other);
    CString(CString&& other) noexcept = default;
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept = default;
    ~CString() = default;

    // printf semantics in the "C" locale, whatever locale the process has. On a format the C
    // library refuses (a null one, or a result longer than an int can count) throws
    // CInvalidArgException and keeps the old text.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    operator const char*() const { return text_.c_str(); }

    // Ill-formed UTF-8 and characters the code page lacks each become '?'.
    [[nodiscard]] static CString FromUtf8(std::string_view utf8);
    // Bytes the code page leaves undefined become U+FFFD.
    std::string ToUtf8() const;
    int LoadString(unsigned int nID);  // BOOL: the string-table entry, UTF-16 to Windows-1254

    // Byte by byte, as unsigned values, over the whole count.
    friend bool operator==(const CString& left, const CString& right) {
        return left.text_ == right.text_;
    }
    friend bool operator==(const CString& left, const char* right) {
        return left.text_ == std::string_view(right == nullptr ? "" : right);
    }
    friend std::strong_ordering operator<=>(const CString& left, const CString& right) {
        return left.text_ <=> right.text_;
    }
    friend std::strong_ordering operator<=>(const CString& left, const char* right) {
        return std::string_view(left.text_) <=> std::string_view(right == nullptr ? "" : right);
    }

private:
    explicit CString(std::string text);

    std::string text_;
};
