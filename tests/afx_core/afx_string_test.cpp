/*
 * Checks CString from the outside: formatting, construction, comparison, and conversion between
 * Windows-1254, UTF-8 and UTF-16. Most groups are tables of named rows that one parameterized test
 * runs through, with separate tests for what does not fit a row, such as locales and failures.
 * Texts are compared by their full byte count, so zero bytes inside them matter. The out-of-memory
 * tests use the allocation probe, whose limit covers the whole program while it is in force and so
 * is kept to a narrow scope.
 */
#include "platform/afx_core/afx_string.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "platform/afx_core/code_page_1254.h"
#include "platform/afx_core/exception.h"
#include "tests/afx_core/allocation_probe.h"
#include "tests/support/named_row.h"

namespace {

// Takes the length from the string and does not stop at a zero byte, so "a\0b" comes back as three
// bytes.
std::string Bytes(const CString& text) {
    return std::string(static_cast<const char*>(text), static_cast<std::size_t>(text.GetLength()));
}

// ---- Format ---------------------------------------------------------------------------

struct FormatCase : test_support::NamedRow {
    std::function<void(CString&)> format;
    std::string expected;
};

class StringFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(StringFormat, FollowsPrintf) {
    // Starts with a text so that a Format which appended, or did nothing, would fail, the "empty"
    // row included.
    CString text("old");
    GetParam().format(text);
    EXPECT_EQ(Bytes(text), GetParam().expected);
}

// 0.25 is exact in binary and so a true tie between 0.2 and 0.3, which goes to the even digit. The
// "%c" row with 0 must give three bytes, and the long row gives 300 + 1 + 3 = 304, enough to
// outgrow a small fixed buffer.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringFormat,
    testing::Values(
        FormatCase{{"turkish_label"},
                   [](CString& s) {
                       // The literal is split after \xF0 because a hex escape takes in as many hex
                       // digits as follow, and the "e" is one.
                       s.Format(
                           "De\xF0"
                           "er %d",
                           -100);
                   },
                   "De\xF0"
                   "er -100"},
        FormatCase{{"gamma_one"}, [](CString& s) { s.Format("%1.1f", 1.0); }, "1.0"},
        FormatCase{{"gamma_rounds_half_to_even_digit"},
                   [](CString& s) { s.Format("%1.1f", 0.25); },
                   "0.2"},
        FormatCase{{"empty"}, [](CString& s) { s.Format("%s", ""); }, ""},
        FormatCase{{"percent"}, [](CString& s) { s.Format("100%%"); }, "100%"},
        FormatCase{
            {"zero_byte_counts"}, [](CString& s) { s.Format("a%cb", 0); }, std::string("a\0b", 3)},
        FormatCase{{"longer_than_any_small_buffer"},
                   [](CString& s) { s.Format("%s|%s", std::string(300, 'x').c_str(), "end"); },
                   std::string(300, 'x') + "|end"}),
    test_support::kRowName);

// The toolkit under the window layer puts the user's locale in force; a gamma label must still
// read "1.0", as the framework formats it, and not "1,0" as a Turkish locale would.
TEST(StringFormat, KeepsThePointAsDecimalSeparatorUnderACommaLocale) {
    locale_t comma{};
    // Installed locales and their spelling differ between systems, so the first that loads is
    // used. Just the numeric category is taken from it.
    for (const char* name : {"tr_TR.UTF-8", "tr_TR.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
        comma = newlocale(LC_NUMERIC_MASK, name, locale_t{});
        if (comma != locale_t{}) {
            break;
        }
    }
    if (comma == locale_t{}) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Changes this thread's locale alone and returns the one to put back.
    const locale_t previous = uselocale(comma);
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    CString text;
    text.Format("%1.1f", 1.0);
    const std::string formatted(text);
    // Must be read before the old locale returns, or it would say nothing about what Format left
    // behind.
    const bool commaStillInForce = std::strcmp(localeconv()->decimal_point, ",") == 0;
    // The locale must be out of use before it is freed. The expectations follow the clean-up, so a
    // failed one cannot leave the comma in force.
    uselocale(previous);
    freelocale(comma);
    EXPECT_EQ(formatted, "1.0");
    EXPECT_TRUE(commaStillInForce) << "formatting must leave the thread's locale as it was";
}

TEST(StringFormat, ANullFormatIsRefusedAndTheTextKept) {
    CString text("kept");
    EXPECT_THROW(text.Format(nullptr), CInvalidArgException);
    EXPECT_EQ(text, "kept");
}

TEST(StringFormat, AConversionTheCLibraryRefusesIsAnInvalidArgumentAndTheTextKept) {
    CString text("kept");
    // In the C locale a wide character past ASCII has no multibyte form.
    EXPECT_THROW(text.Format("%ls", L"\u00E7"), CInvalidArgException);
    EXPECT_EQ(text, "kept");
}

TEST(StringFormat, RefusedMemoryIsAMemoryExceptionAndTheTextKept) {
    CString text("kept");
    bool threw = false;
    {
        // Zero allowed allocations means the first one is refused. The block ends the limit before
        // the expectations, since the test framework may itself need memory to report a failure.
        probe::ScopedAllocationLimit noMore(0);
        try {
            // A short text could fit inside the object and need no allocation, so nothing would be
            // thrown.
            text.Format("%s", "a text too long for the string's own small buffer");
        } catch (const CMemoryException&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(text, "kept");
}

// ---- Construction, length, comparison --------------------------------------------------

TEST(String, CountsBytesIncludingZeroBytes) {
    const CString counted("a\0b", 3);
    EXPECT_EQ(counted.GetLength(), 3);
    EXPECT_FALSE(counted.IsEmpty());
    EXPECT_STREQ(counted, "a");  // as a C string it ends at the zero byte
    EXPECT_TRUE(CString().IsEmpty());
    // A null pointer counts as an empty text here, and with a count of 0 as well. A null with a
    // positive count is refused, as the next test shows.
    EXPECT_TRUE(CString(nullptr).IsEmpty());
    EXPECT_TRUE(CString(nullptr, 0).IsEmpty());
}

TEST(String, ImpossibleLengthsAreRefused) {
    EXPECT_THROW(CString("abc", -1), CInvalidArgException);
    EXPECT_THROW(CString(nullptr, 2), CInvalidArgException);
}

TEST(String, CopyingUnderRefusedMemoryIsAMemoryException) {
    const CString original("a text too long for the string's own small buffer");
    bool threw = false;
    {
        probe::ScopedAllocationLimit noMore(0);
        try {
            // The source is built before the limit starts, so the copy is what runs out of memory.
            const CString copy(original);
        } catch (const CMemoryException&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
}

struct Ordering : test_support::NamedRow {
    CString left;
    CString right;
    std::strong_ordering expected;
};

class StringComparison : public testing::TestWithParam<Ordering> {};

TEST_P(StringComparison, IsByteWiseOverTheWholeCount) {
    const Ordering& row = GetParam();
    EXPECT_EQ(row.left <=> row.right, row.expected);
    EXPECT_EQ(row.left == row.right, row.expected == std::strong_ordering::equal);
    // Comparing 0 with an ordering reverses it: "Gam" against "Gama" is less, so the swapped
    // comparison must be greater.
    EXPECT_EQ(row.right <=> row.left, 0 <=> (row.left <=> row.right));
}

// The \xE7 row fails if bytes are compared as signed: 0xE7 is 231 and sorts after "z" at 122, but
// as a signed char it would be -25. In the zero byte row, three bytes against one make the left
// side greater, although both look like "a" as C strings.
INSTANTIATE_TEST_SUITE_P(
    Rows, StringComparison,
    testing::Values(
        Ordering{{"equal"}, "Gama", "Gama", std::strong_ordering::equal},
        Ordering{{"prefix_first"}, "Gam", "Gama", std::strong_ordering::less},
        Ordering{{"turkish_letter_after_ascii"}, "\xE7", "z", std::strong_ordering::greater},
        Ordering{{"zero_byte_counts"}, CString("a\0b", 3), "a", std::strong_ordering::greater},
        Ordering{{"empty_first"}, "", "a", std::strong_ordering::less}),
    test_support::kRowName);

TEST(StringComparison, AgainstCText) {
    const CString text("1.0");
    EXPECT_TRUE(text == "1.0");
    EXPECT_TRUE("1.0" == text);
    EXPECT_FALSE(text == "1.00");
    EXPECT_TRUE(text < "2");
    // Null compares as an empty text, in line with construction from null.
    EXPECT_TRUE(CString() == nullptr);
}

// ---- Windows-1254 and UTF-8 -------------------------------------------------------------

struct Letter : test_support::NamedRow {
    unsigned char byte;
    std::string utf8;
};

class TurkishLetters : public testing::TestWithParam<Letter> {};

TEST_P(TurkishLetters, ConvertBothWays) {
    const Letter& letter = GetParam();
    // A count of 1 is needed, since no terminator follows the byte.
    const CString text(reinterpret_cast<const char*>(&letter.byte), 1);
    EXPECT_EQ(text.ToUtf8(), letter.utf8);
    EXPECT_EQ(Bytes(CString::FromUtf8(letter.utf8)),
              std::string(1, static_cast<char>(letter.byte)));
}

INSTANTIATE_TEST_SUITE_P(
    CodePage1254, TurkishLetters,
    testing::Values(Letter{{"c_cedilla"}, 0xE7, "\xC3\xA7"},
                    Letter{{"C_cedilla"}, 0xC7, "\xC3\x87"}, Letter{{"g_breve"}, 0xF0, "\xC4\x9F"},
                    Letter{{"G_breve"}, 0xD0, "\xC4\x9E"}, Letter{{"dotless_i"}, 0xFD, "\xC4\xB1"},
                    Letter{{"dotted_I"}, 0xDD, "\xC4\xB0"}, Letter{{"o_umlaut"}, 0xF6, "\xC3\xB6"},
                    Letter{{"O_umlaut"}, 0xD6, "\xC3\x96"}, Letter{{"s_cedilla"}, 0xFE, "\xC5\x9F"},
                    Letter{{"S_cedilla"}, 0xDE, "\xC5\x9E"}, Letter{{"u_umlaut"}, 0xFC, "\xC3\xBC"},
                    Letter{{"U_umlaut"}, 0xDC, "\xC3\x9C"}, Letter{{"euro"}, 0x80, "\xE2\x82\xAC"},
                    Letter{{"ascii"}, 'A', "A"}),
    test_support::kRowName);

// The two tests below share this list: the round trip skips these bytes and the other test walks
// through them, so together they cover all 256 values.
constexpr std::string_view kUndefinedBytes = "\x81\x8D\x8E\x8F\x90\x9D\x9E";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

TEST(CodePage1254, EveryDefinedByteSurvivesTheRoundTrip) {
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        if (kUndefinedBytes.find(byte) != std::string_view::npos) {
            continue;
        }
        // Byte 0 is part of the loop too; the explicit count keeps it from becoming an empty text.
        const std::string utf8 = CString(&byte, 1).ToUtf8();
        EXPECT_NE(utf8, kReplacementUtf8) << "byte " << value;
        EXPECT_EQ(Bytes(CString::FromUtf8(utf8)), std::string(1, byte)) << "byte " << value;
    }
}

TEST(CodePage1254, UndefinedBytesBecomeTheReplacementCharacter) {
    for (const char byte : kUndefinedBytes) {
        EXPECT_EQ(CString(&byte, 1).ToUtf8(), kReplacementUtf8)
            << "byte " << static_cast<int>(static_cast<unsigned char>(byte));
    }
    // The way back is lossy: the replacement character has no byte in the code page and turns into
    // a question mark, not into the byte it came from.
    EXPECT_EQ(CString::FromUtf8(kReplacementUtf8), "?");
}

TEST(CodePage1254, AWholeTextConverts) {
    // Six of the 14 letters and spaces take two bytes in UTF-8, so 20 bytes must shrink to 14 and
    // grow back.
    const std::string utf8 = "G\xC3\xB6r\xC3\xBCnt\xC3\xBC \xC4\xB0\xC5\x9Fle\xC4\x9Fi";
    const CString text = CString::FromUtf8(utf8);
    EXPECT_EQ(text, "G\xF6r\xFCnt\xFC \xDD\xFEle\xF0i");
    EXPECT_EQ(text.ToUtf8(), utf8);
    EXPECT_EQ(CString::FromUtf8(std::string_view("a\0b", 3)).GetLength(), 3);
}

struct Utf8Case : test_support::NamedRow {
    std::string utf8;
    std::string expected;
};

class Utf8Refusals : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Refusals, BecomeOneQuestionMarkEach) {
    EXPECT_EQ(Bytes(CString::FromUtf8(GetParam().utf8)), GetParam().expected);
}

// An ill-formed sequence gives one mark for each longest piece that could have begun a valid
// character. E2 82 before "A" is such a beginning and gives one mark, while in E0 80 AF the 80
// cannot follow E0, so each byte gives its own. A well-formed character absent from the code page
// gives one mark whatever its length, as the four-byte emoji shows.
INSTANTIATE_TEST_SUITE_P(
    IllFormedOrMissing, Utf8Refusals,
    testing::Values(
        Utf8Case{{"lone_continuation"},
                 "a\x80"
                 "b",
                 "a?b"},
        Utf8Case{{"overlong_slash"}, "\xC0\xAF", "??"},
        Utf8Case{{"overlong_three_bytes"}, "\xE0\x80\xAF", "???"},
        Utf8Case{{"surrogate"}, "\xED\xA0\x80", "???"},
        Utf8Case{{"past_unicode"}, "\xF4\x90\x80\x80", "????"},
        Utf8Case{{"invalid_lead"}, "\xF5\x80", "??"}, Utf8Case{{"cut_at_end"}, "ok\xC3", "ok?"},
        Utf8Case{{"cut_before_ascii"},
                 "\xE2\x82"
                 "A",
                 "?A"},
        Utf8Case{{"icelandic_eth_replaced_by_g_breve"}, "\xC3\x90", "?"},
        Utf8Case{{"latin_z_caron"}, "\xC5\xBD", "?"}, Utf8Case{{"c1_control"}, "\xC2\x81", "?"},
        Utf8Case{{"cjk"}, "\xE4\xB8\xAD", "?"}, Utf8Case{{"emoji"}, "\xF0\x9F\x98\x80", "?"}),
    test_support::kRowName);

struct Utf16Case : test_support::NamedRow {
    std::u16string utf16;
    std::string expected;
};

class Utf16ToCodePage : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToCodePage, GivesOneByteEachCharacter) {
    EXPECT_EQ(afx::EncodeCp1254(GetParam().utf16), GetParam().expected);
    // The size is worked out by a separate function and must agree with the encoder, also where a
    // surrogate pair makes two units into one byte.
    EXPECT_EQ(afx::EncodedCp1254Size(GetParam().utf16), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16ToCodePage,
    testing::Values(Utf16Case{{"turkish"}, u"\u011Fi\u015F \u20AC", "\xF0i\xFE \x80"},
                    Utf16Case{{"missing"}, u"\u2713\u00D0\uFFFD", "???"},
                    Utf16Case{{"pair_is_one_character"}, u"a\U0001F600b", "a?b"},
                    Utf16Case{{"lone_high"}, std::u16string{u'a', 0xD83D, u'b'}, "a?b"},
                    Utf16Case{{"high_at_end"}, std::u16string{u'a', 0xD83D}, "a?"},
                    Utf16Case{{"lone_low"}, std::u16string{u'a', 0xDE00, u'b'}, "a?b"},
                    Utf16Case{{"low_before_high"}, std::u16string{0xDE00, 0xD83D}, "??"},
                    Utf16Case{{"zero_inside"}, std::u16string(u"a\0b", 3), std::string("a\0b", 3)}),
    test_support::kRowName);

}  // namespace
