// Broken scripts and the one error each must give, with its position.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/rc/icon_builder.h"
#include "tests/rc/memory_file_source.h"
#include "tests/rc/script_fixture.h"
#include "tests/support/named_row.h"
#include "tools/rc/work_budget.h"

namespace rc {
namespace {

using test::CompileText;

using namespace std::string_literals;

// One row of the error tables. The inner braces of a row fill the NamedRow base with the row's
// name, and the script and error follow. Both maps default to empty, so a row that needs no second
// file stops after the error, while one that has just an unreadable file must write {} for
// `others` first.
struct BrokenScript : test_support::NamedRow {
    // A std::string and not a char pointer, because some rows hold a NUL in the middle and others
    // run to millions of bytes.
    std::string script;
    std::string error;
    // Path to contents of the further files the compiler may open, such as headers and icons.
    std::map<std::string, std::string> others = {};
    std::map<std::string, std::string> unreadable = {};  // path to the reason its read fails
};

std::string Name(char prefix, int number) {
    // Parentheses matter here: with braces the 1 would become a character of its own in front of
    // the prefix. Name('N', 12) gives "N12".
    std::string name(1, prefix);
    name += std::to_string(number);
    return name;
}

// `count` names, each standing for the one before: N1 for N0, N2 for N1 ...
std::string ChainOfNames(int count) {
    std::string script = "#define N0 1\n";
    for (int i = 1; i < count; ++i) {
        script += "#define " + Name('N', i) + " " + Name('N', i - 1) + "\n";
    }
    return script;
}

// Each name stands for two of the one before, so the last stands for 2^count tokens.
std::string DoublingNames(int count) {
    // D0 is one token and every later name doubles it, so D29, the last of DoublingNames(30),
    // stands for 2^29 = 536870912 tokens although the script has 30 short lines before its use.
    // The names nest only 30 deep, below the limit of 64, so the step budget has to stop the
    // expansion and not the depth check.
    std::string script = "#define D0 1\n";
    for (int i = 1; i < count; ++i) {
        const std::string previous = Name('D', i - 1);
        script += "#define " + Name('D', i) + " " + previous + " " + previous + "\n";
    }
    return script;
}

// Holds the message without its position: a row puts "test.rc:31:1: " in front, and the budget
// tests compare only the end of the error. The limit, 2^20, is spelled out in the text, so a
// change to it has to be made here as well.
const std::string kOverBudget =
    "the script takes more than 1048576 steps to read and expand: look for a file included or "
    "a name used too many times";

// This is a plain pointer, so a row that joins it to a literal wraps the literal in std::string
// first; two pointers cannot be added.
const char* const kEndOfControls =
    "expected END or a control statement (DEFPUSHBUTTON, PUSHBUTTON, GROUPBOX, LTEXT, CONTROL)";

// Lexer, Preprocessor and Parser below all instantiate this one fixture. A row's name must be
// unique within its own instantiation, since it becomes part of the test's name.
class CompileErrorTest : public testing::TestWithParam<BrokenScript> {};

TEST_P(CompileErrorTest, ReportsFileLineColumnAndWhatWasExpected) {
    // The script is compiled under the name test.rc, which is why the expected positions begin
    // with it and why a row can include itself.
    const CompileResult result =
        CompileText(GetParam().script, GetParam().others, GetParam().unreadable);
    // Both checks are EXPECTs, so a script that wrongly compiles also shows what error text came
    // with it. The comparison is exact: a changed word, line or column fails the row.
    EXPECT_FALSE(result.tables.has_value());
    EXPECT_EQ(result.error, GetParam().error);
}

// Columns start at 1 and count code points, not bytes: in InvalidUtf8 the quote is at 21, the
// two-byte Ç at 22 and the bad byte at 23. An unterminated string or comment is reported where it
// opens, not where the text runs out, and a backslash before a line's end does not carry the
// string on to the next line. A bad escape is reported at its backslash. A malformed number is
// quoted whole, as '12a', instead of being split into a number and a name. 4294967296 is 2^32, one
// more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Lexer, CompileErrorTest,
    testing::Values(
        BrokenScript{{"UnterminatedString"},
                     "1 DIALOGEX 0, 0, 1, 1\nCAPTION \"Image\nBEGIN END\n",
                     "test.rc:2:9: unterminated string"},
        BrokenScript{{"StringCutOffByTheEndOfTheFile"},
                     "STRINGTABLE BEGIN 1 \"abc\\",
                     "test.rc:1:21: unterminated string"},
        BrokenScript{{"StringCutOffAfterABackslash"},
                     "STRINGTABLE BEGIN 1 \"abc\\\nEND\n",
                     "test.rc:1:21: unterminated string"},
        BrokenScript{{"UnknownEscape"},
                     "STRINGTABLE BEGIN 1 \"a\\qb\" END\n",
                     R"(test.rc:1:23: unknown escape sequence: use \n, \t, \r, \\, \" or "")"},
        BrokenScript{{"InvalidUtf8"},
                     "STRINGTABLE BEGIN 1 \"Ç\xFF\" END\n",
                     "test.rc:1:23: invalid UTF-8: the script and its headers must be UTF-8"},
        BrokenScript{{"OverlongUtf8"},
                     "\n\xC0\xAF",
                     "test.rc:2:1: invalid UTF-8: the script and its headers must be UTF-8"},
        BrokenScript{{"OctalNumber"},
                     "STRINGTABLE BEGIN 010 \"x\" END\n",
                     "test.rc:1:19: octal number '010': write it in decimal or as 0x hexadecimal"},
        BrokenScript{{"NumberTooLarge"},
                     "STRINGTABLE BEGIN 4294967296 \"x\" END\n",
                     "test.rc:1:19: number '4294967296' does not fit in 32 bits"},
        BrokenScript{{"HexWithoutDigits"},
                     "STRINGTABLE BEGIN 0x \"x\" END\n",
                     "test.rc:1:19: invalid number '0x'"},
        BrokenScript{{"LettersInANumber"},
                     "1 DIALOGEX 0, 0, 1, 1x BEGIN END\n",
                     "test.rc:1:21: invalid number '1x'"},
        BrokenScript{{"HexLetterInADecimalNumber"},
                     "STRINGTABLE BEGIN 12a \"x\" END\n",
                     "test.rc:1:19: invalid number '12a'"},
        BrokenScript{
            {"StrayCharacter"}, "1 DIALOGEX 0, 0, 1, 1 $\n", "test.rc:1:23: unexpected '$'"},
        BrokenScript{{"ControlCharacter"}, "\x01", "test.rc:1:1: unexpected character U+0001"},
        BrokenScript{
            {"UnterminatedComment"}, "1 /* never closed\n", "test.rc:1:3: unterminated comment"}),
    test_support::kRowName);

// Faults in opening a file are placed at the quoted name, column 10 after `#include `, while a
// fault inside a header carries the header's own name and line. In
// AnUnreadableIncludeIsNotPassedOver a good copy lies under IMAGE_SOURCE_ROOT, yet the failed read
// of the first inc.h must be reported instead of quietly using the other. The `s` suffix in
// NulInsideAnIncludeName keeps the text after the NUL; a plain literal would be cut there. That
// row also supplies inc.h, so a compiler that cut the name at the NUL would find a file and give
// no error.
INSTANTIATE_TEST_SUITE_P(
    Preprocessor, CompileErrorTest,
    testing::Values(
        BrokenScript{{"MissingInclude"},
                     "#include \"missing.h\"\n",
                     "test.rc:1:10: cannot open include file 'missing.h'"},
        BrokenScript{{"UnreadableInclude"},
                     "#include \"inc.h\"\n",
                     "test.rc:1:10: cannot read include file 'inc.h': Permission denied",
                     {},
                     {{"inc.h", "Permission denied"}}},
        BrokenScript{{"AnUnreadableIncludeIsNotPassedOver"},
                     "#include \"inc.h\"\n",
                     "test.rc:1:10: cannot read include file 'inc.h': Is a directory",
                     {{IMAGE_SOURCE_ROOT "/inc.h", "#define A 1\n"}},
                     {{"inc.h", "Is a directory"}}},
        BrokenScript{{"NulInsideAnIncludeName"},
                     "#include \"inc.h\0.txt\"\n"s,
                     "test.rc:1:10: the include file name holds a NUL character",
                     {{"inc.h", "#define A 1\n"}}},
        BrokenScript{
            {"IncludeWithoutQuotes"},
            "#include missing\n",
            "test.rc:1:10: expected a file name in quotes after #include, found 'missing'"},
        BrokenScript{{"TextAfterTheIncludedName"},
                     "#include \"a.h\" x\n",
                     "test.rc:1:16: unexpected 'x' after the #include file name"},
        BrokenScript{{"ErrorInAHeader"},
                     "#include \"inc.h\"\n",
                     "inc.h:2:11: unterminated string",
                     {{"inc.h", "#define A 1\n#define B \"open\n"}}},
        BrokenScript{{"IncludesItself"},
                     "#include \"test.rc\"\n",
                     "test.rc:1:10: #include nested more than 32 deep"},
        BrokenScript{
            {"BareHash"},
            "#\n",
            "test.rc:1:1: expected include, define or pragma after '#', found end of line"},
        BrokenScript{{"HashInsideALine"},
                     "1 # DIALOGEX\n",
                     "test.rc:1:3: a directive's '#' must begin its line"},
        BrokenScript{
            {"UnsupportedDirective"}, "#ifdef X\n", "test.rc:1:2: unsupported directive '#ifdef'"},
        BrokenScript{{"DefineWithoutName"},
                     "#define 5\n",
                     "test.rc:1:9: expected a name after #define, found '5'"},
        BrokenScript{{"NameWithParameters"},
                     "#define F(x) x\n",
                     "test.rc:1:10: names with parameters are not supported"},
        BrokenScript{{"RedefinedDifferently"},
                     "#define A 1\n#define A 2\n",
                     "test.rc:2:9: 'A' redefined differently (first at test.rc:1:9)"},
        BrokenScript{{"OtherCodePage"},
                     "#pragma code_page(1254)\n",
                     "test.rc:1:19: code page 1254 is not supported: the script must be UTF-8, "
                     "code_page(65001)"},
        BrokenScript{{"CodePageWithoutParenthesis"},
                     "#pragma code_page 65001\n",
                     "test.rc:1:19: expected '(' after code_page, found '65001'"},
        BrokenScript{{"UnsupportedPragma"},
                     "#pragma warning(disable)\n",
                     "test.rc:1:9: unsupported pragma 'warning'"},
        BrokenScript{{"NamesNestTooDeeply"},
                     ChainOfNames(70) + "N69\n",
                     "test.rc:71:1: defined names nest more than 64 deep"},
        BrokenScript{
            {"NamesExpandTooFar"}, DoublingNames(30) + "D29\n", "test.rc:31:1: " + kOverBudget}),
    test_support::kRowName);

INSTANTIATE_TEST_SUITE_P(
    Parser, CompileErrorTest,
    testing::Values(
        BrokenScript{{"OldDialogTemplate"},
                     "1 DIALOG 0, 0, 1, 1\n",
                     "test.rc:1:3: expected DIALOGEX, ICON, ACCELERATORS or VERSIONINFO after the "
                     "resource identifier, found 'DIALOG'"},
        BrokenScript{{"NamedResource"},
                     "IDD_MISSING DIALOGEX 0, 0, 1, 1 BEGIN END\n",
                     "test.rc:1:1: expected a number or a defined name, found 'IDD_MISSING'"},
        BrokenScript{{"ResourceIdentifierZero"},
                     "0 DIALOGEX 0, 0, 1, 1 BEGIN END\n",
                     "test.rc:1:1: resource identifier 0 is out of range (1 to 65535)"},
        BrokenScript{{"UndefinedStyle"},
                     "1 DIALOGEX 0, 0, 1, 1\nSTYLE WS_POPUP\nBEGIN END\n",
                     "test.rc:2:7: expected a number or a defined name, found 'WS_POPUP'"},
        BrokenScript{{"NotInsideParentheses"},
                     "1 DIALOGEX 0, 0, 1, 1\nSTYLE (NOT 1)\nBEGIN END\n",
                     "test.rc:2:8: expected a number or a defined name, found 'NOT'"},
        BrokenScript{{"MissingParenthesis"},
                     "1 DIALOGEX 0, 0, 1, 1\nSTYLE (1 | 2\nBEGIN END\n",
                     "test.rc:3:1: expected ')', found 'BEGIN'"},
        BrokenScript{{"ParenthesesTooDeep"},
                     "1 DIALOGEX 0, 0, 1, 1\nSTYLE " + std::string(70, '(') + "\n",
                     "test.rc:2:72: expression nested more than 64 deep"},
        BrokenScript{{"WidthOutOfRange"},
                     "1 DIALOGEX 0, 0, 40000, 1 BEGIN END\n",
                     "test.rc:1:18: width 40000 is out of range (-32768 to 32767)"},
        BrokenScript{{"UnknownDialogStatement"},
                     "1 DIALOGEX 0, 0, 1, 1\nMENU 5\nBEGIN END\n",
                     "test.rc:2:1: expected BEGIN or a dialog statement (STYLE, EXSTYLE, CAPTION, "
                     "FONT, LANGUAGE), found 'MENU'"},
        BrokenScript{{"CaptionWithoutQuotes"},
                     "1 DIALOGEX 0, 0, 1, 1\nCAPTION Image\nBEGIN END\n",
                     "test.rc:2:9: expected the caption in quotes, found 'Image'"},
        BrokenScript{
            {"FontWithoutComma"},
            "1 DIALOGEX 0, 0, 1, 1\nFONT 8 \"MS Shell Dlg\"\n",
            "test.rc:2:8: expected ',' after the point size, found string \"MS Shell Dlg\""},
        BrokenScript{{"ItalicOutOfRange"},
                     "1 DIALOGEX 0, 0, 1, 1\nFONT 8, \"x\", 400, 2\n",
                     "test.rc:2:19: italic flag 2 is out of range (0 to 1)"},
        BrokenScript{{"ControlWithoutComma"},
                     "1 DIALOGEX 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\" 5, 1, 2, 3, 4\nEND\n",
                     "test.rc:3:13: expected ',' after the control's text, found '5'"},
        BrokenScript{
            {"FaultInADefinedName"},
            "#define IDC_X (-1)\n1 DIALOGEX 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\" IDC_X, 1, 2, 3, 4\n",
            "test.rc:4:13: expected ',' after the control's text, found '(' (from IDC_X)"},
        BrokenScript{{"ControlWithoutClass"},
                     "1 DIALOGEX 0, 0, 1, 1\nBEGIN\n  CONTROL \"a\", 5, 0, 1, 2, 3, 4\nEND\n",
                     "test.rc:3:19: expected the window class in quotes, found '0'"},
        BrokenScript{{"ControlRectangleCutShort"},
                     "1 DIALOGEX 0, 0, 1, 1\nBEGIN\n  PUSHBUTTON \"a\", 5, 1, 2, 3\nEND\n",
                     "test.rc:4:1: expected ',' after the width, found 'END'"},
        BrokenScript{{"UnknownControl"},
                     "1 DIALOGEX 0, 0, 1, 1\nBEGIN\n  EDITTEXT 5, 1, 2, 3, 4\nEND\n",
                     std::string("test.rc:3:3: ") + kEndOfControls + ", found 'EDITTEXT'"},
        BrokenScript{{"MissingEnd"},
                     "1 DIALOGEX 0, 0, 1, 1\nBEGIN\n",
                     std::string("test.rc:3:1: ") + kEndOfControls + ", found end of file"},
        BrokenScript{{"DuplicateDialog"},
                     "1 DIALOGEX 0,0,1,1 BEGIN END\n1 DIALOGEX 0,0,1,1 BEGIN END\n",
                     "test.rc:2:1: duplicate DIALOGEX 1 (first defined at test.rc:1:1)"},
        BrokenScript{{"DuplicateString"},
                     "STRINGTABLE BEGIN 5 \"a\" END\nSTRINGTABLE BEGIN 5 \"b\" END\n",
                     "test.rc:2:19: duplicate STRINGTABLE 5 (first defined at test.rc:1:19)"},
        BrokenScript{{"StringIdentifierOutOfRange"},
                     "STRINGTABLE BEGIN 65536 \"x\" END\n",
                     "test.rc:1:19: string identifier 65536 is out of range (0 to 65535)"},
        BrokenScript{{"StringWithoutText"},
                     "STRINGTABLE BEGIN 5 END\n",
                     "test.rc:1:21: expected the string in quotes, found 'END'"},
        BrokenScript{{"SecondVersion"},
                     "1 VERSIONINFO BEGIN END\n2 VERSIONINFO BEGIN END\n",
                     "test.rc:2:1: a second VERSIONINFO: the program has one version"},
        BrokenScript{{"UnknownFixedInfo"},
                     "1 VERSIONINFO\n FILEDATE 5\nBEGIN END\n",
                     "test.rc:2:2: expected BEGIN or a fixed-info statement (FILEVERSION, "
                     "PRODUCTVERSION, FILEFLAGSMASK, FILEFLAGS, FILEOS, FILETYPE, FILESUBTYPE), "
                     "found 'FILEDATE'"},
        BrokenScript{{"VersionPartOutOfRange"},
                     "1 VERSIONINFO\n FILEVERSION 1, 70000\nBEGIN END\n",
                     "test.rc:2:17: version part 70000 is out of range (0 to 65535)"},
        BrokenScript{{"UnknownVersionBlock"},
                     "1 VERSIONINFO\nBEGIN\n  BLOCK \"Strings\"\nEND\n",
                     "test.rc:3:9: expected \"StringFileInfo\" or \"VarFileInfo\", found string "
                     "\"Strings\""},
        BrokenScript{{"StringBlockKeyTooShort"},
                     "1 VERSIONINFO\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"0419\"\n",
                     "test.rc:5:9: expected a block name of eight hex digits, language and code "
                     "page, found string \"0419\""},
        BrokenScript{
            {"VarWithoutValues"},
            "1 VERSIONINFO\nBEGIN\n BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\"\n"
            " END\nEND\n",
            "test.rc:6:2: expected ',' after the value's name, found 'END'"},
        BrokenScript{{"MissingIconFile"},
                     "1 ICON \"none.ico\"\n",
                     "test.rc:1:8: cannot open icon file 'none.ico'"},
        BrokenScript{{"UnreadableIconFile"},
                     "1 ICON \"i.ico\"\n",
                     "test.rc:1:8: cannot read icon file 'i.ico': Input/output error",
                     {},
                     {{"i.ico", "Input/output error"}}},
        BrokenScript{{"NulInsideAnIconName"},
                     "1 ICON \"i.ico\0\"\n"s,
                     "test.rc:1:8: the icon file name holds a NUL character"},
        BrokenScript{{"IconFileNotAnIcon"},
                     "1 ICON \"bad.ico\"\n",
                     "test.rc:1:8: icon file 'bad.ico': not an icon file",
                     {{"bad.ico", "not an icon"}}},
        BrokenScript{{"CharacterKey"},
                     "1 ACCELERATORS\nBEGIN\n  \"o\", 5\nEND\n",
                     "test.rc:3:3: the key needs VIRTKEY: keys by character depend on the "
                     "keyboard layout and are not supported"},
        BrokenScript{{"CharacterCodeKeyWithControl"},
                     "1 ACCELERATORS\nBEGIN\n  111, 5, CONTROL\nEND\n",
                     "test.rc:3:3: the key needs VIRTKEY: keys by character depend on the "
                     "keyboard layout and are not supported"},
        BrokenScript{{"ControlCharacterKey"},
                     "1 ACCELERATORS\nBEGIN\n  \"^O\", 5\nEND\n",
                     "test.rc:3:3: control-character key \"^O\" is not supported: write \"O\", "
                     "VIRTKEY, CONTROL"},
        BrokenScript{{"TwoCharactersInQuotes"},
                     "1 ACCELERATORS BEGIN \"OK\", 5, VIRTKEY END\n",
                     "test.rc:1:22: expected one letter or digit as the key in quotes, found "
                     "string \"OK\""},
        BrokenScript{{"PunctuationInQuotes"},
                     "1 ACCELERATORS BEGIN \"+\", 5, VIRTKEY END\n",
                     "test.rc:1:22: expected one letter or digit as the key in quotes, found "
                     "string \"+\""},
        BrokenScript{{"TurkishLetterInQuotes"},
                     "1 ACCELERATORS BEGIN \"ş\", 5, VIRTKEY END\n",
                     "test.rc:1:22: expected one letter or digit as the key in quotes, found "
                     "string \"ş\""},
        BrokenScript{{"UndefinedVirtualKey"},
                     "1 ACCELERATORS BEGIN VK_F9, 5, VIRTKEY END\n",
                     "test.rc:1:22: expected a number or a defined name, found 'VK_F9'"},
        BrokenScript{{"VirtualKeyOutOfRange"},
                     "1 ACCELERATORS BEGIN 0x100, 5, VIRTKEY END\n",
                     "test.rc:1:22: virtual key 256 is out of range (1 to 254)"},
        BrokenScript{{"CommandOutOfRange"},
                     "1 ACCELERATORS BEGIN \"O\", 65536, VIRTKEY END\n",
                     "test.rc:1:27: command identifier 65536 is out of range (0 to 65535)"},
        BrokenScript{{"KeyWithoutCommand"},
                     "1 ACCELERATORS BEGIN \"O\" VIRTKEY END\n",
                     "test.rc:1:26: expected ',' after the key, found 'VIRTKEY'"},
        BrokenScript{{"AsciiOption"},
                     "1 ACCELERATORS BEGIN \"O\", 5, ASCII END\n",
                     "test.rc:1:30: expected VIRTKEY, CONTROL, SHIFT, ALT or NOINVERT, found "
                     "'ASCII'"},
        BrokenScript{{"SameKeyTwice"},
                     "1 ACCELERATORS\nBEGIN\n  \"O\", 5, VIRTKEY, CONTROL\n"
                     "  \"o\", 6, CONTROL, VIRTKEY\nEND\n",
                     "test.rc:4:3: the same key with the same modifiers is in this table "
                     "already (at test.rc:3:3)"},
        BrokenScript{{"AcceleratorsCutOff"},
                     "1 ACCELERATORS\nBEGIN\n  \"O\", 5, VIRTKEY\n",
                     "test.rc:4:1: expected END or a key, found end of file"},
        BrokenScript{{"DuplicateAccelerators"},
                     "1 ACCELERATORS BEGIN END\n1 ACCELERATORS BEGIN END\n",
                     "test.rc:2:1: duplicate ACCELERATORS 1 (first defined at test.rc:1:1)"},
        BrokenScript{{"LanguageOutOfRange"},
                     "LANGUAGE 0x1f, 64\n",
                     "test.rc:1:16: sublanguage 64 is out of range (0 to 63)"}),
    test_support::kRowName);

// A token of megabytes is quoted by its first 40 code points and "...".
constexpr std::size_t kLongToken = 3'000'000;
// Built once and shared by the rows below, which add it to their scripts.
const std::string kLongX(kLongToken, 'x');
const std::string kShownX = std::string(40, 'x') + "...";

// The fill constructor of std::string repeats a single char, but "ç" is two bytes in UTF-8, so the
// text is appended whole each time. Zero times gives an empty string.
std::string Repeated(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// A fixture of its own, because these rows need the length check below before the texts are
// compared. Only the script and error of a row are used.
class LongTokenTest : public testing::TestWithParam<BrokenScript> {};

TEST_P(LongTokenTest, IsShortenedInTheError) {
    // Counted in bytes. The longest expected error is that of the string row: 111 bytes up to the
    // opening quote, 80 for forty two-byte letters and 4 for the dots and closing quote, 195 in
    // all. A longer message needs this limit raised.
    constexpr std::size_t kLongestError = 200;
    const CompileResult result = CompileText(GetParam().script);
    ASSERT_FALSE(result.tables.has_value());
    // An ASSERT, so that an error holding the whole token ends the test here with its first 200
    // bytes printed; the comparison below would otherwise print megabytes.
    ASSERT_LT(result.error.size(), kLongestError) << result.error.substr(0, kLongestError);
    EXPECT_EQ(result.error, GetParam().error);
}

// The forty code points are counted from the token's own text. The number's leading 1 is one of
// them, leaving 39 x's, whereas the directive's '#' and a string's quotes stand outside the count
// and leave forty. The "ç" row has 1500000 letters, 3000000 bytes, and must keep forty whole
// letters, 80 bytes. ExpandedFromALongName has a short token, END, but a long name after "from",
// which must be shortened too.
INSTANTIATE_TEST_SUITE_P(
    Tokens, LongTokenTest,
    testing::Values(
        BrokenScript{{"Identifier"},
                     "1 " + kLongX + "\n",
                     "test.rc:1:3: expected DIALOGEX, ICON, ACCELERATORS or VERSIONINFO after the "
                     "resource identifier, found '" +
                         kShownX + "'"},
        BrokenScript{{"StringCutBeforeACodePointNotInsideIt"},
                     "1 \"" + Repeated("ç", kLongToken / 2) + "\"",
                     "test.rc:1:3: expected DIALOGEX, ICON, ACCELERATORS or VERSIONINFO after the "
                     "resource identifier, found string \"" +
                         Repeated("ç", 40) + "...\""},
        BrokenScript{{"Number"},
                     "1" + kLongX,
                     "test.rc:1:1: invalid number '1" + std::string(39, 'x') + "...'"},
        BrokenScript{
            {"Directive"}, "#" + kLongX, "test.rc:1:2: unsupported directive '#" + kShownX + "'"},
        BrokenScript{
            {"IncludeName"},
            "#include \"" + kLongX + "\"",
            "test.rc:1:10: the include file name '" + kShownX + "' is longer than 4096 bytes"},
        BrokenScript{{"ExpandedFromALongName"},
                     "#define " + kLongX + " END\n1 " + kLongX + "\n",
                     "test.rc:2:3: expected DIALOGEX, ICON, ACCELERATORS or VERSIONINFO after the "
                     "resource identifier, found 'END' (from " +
                         kShownX + ")"}),
    test_support::kRowName);

// Files in memory that counts its reads and fails any past a cap, so that a compiler without
// a limit of its own fails at once here instead of reading for hours.
class CountingFileSource final : public FileSource {
public:
    // Far above the 16384 reads the test accepts, so the cap ends a runaway compile without hiding
    // a budget that is merely too loose.
    static constexpr int kReadCap = 100000;

    explicit CountingFileSource(std::map<std::string, std::string> files)
        : files_(std::move(files)) {}

    // The interface makes reading const, so the count is kept in a mutable member. Paths are
    // looked up exactly as given, and a file that is not in the map is marked missing, with a
    // reason.
    FileRead Read(const std::string& path) const override {
        // Counting comes before the comparison, so 100000 reads are answered and the next one
        // fails. That failure sets a reason but not `missing`, which tells it apart from an absent
        // file.
        if (++reads_ > kReadCap) {
            return {.reason = "read too often"};
        }
        const auto found = files_.find(path);
        return found != files_.end() ? FileRead{.bytes = found->second}
                                     : FileRead{.missing = true, .reason = "not there"};
    }

    // Counts every call, including those for absent files and those refused past the cap.
    int Reads() const { return reads_; }

private:
    std::map<std::string, std::string> files_;
    mutable int reads_ = 0;
};

TEST(WorkBudgetTest, IncludeFanOutEndsWithTheBudgetError) {
    // Each header includes the next twice: 2^30 reads without a bound on the total.
    constexpr int kHeaders = 30;
    std::map<std::string, std::string> files{{"s.rc", "#include \"h1.h\"\n"}};
    // h1 to h29 each include the next header twice, so h1 is read once, h2 twice and h30 2^29
    // times; with s.rc that adds up to 2^30. The nesting stays at 30, under the include limit of
    // 32, so the depth check cannot end the test first.
    for (int i = 1; i < kHeaders; ++i) {
        const std::string next = "#include \"" + Name('h', i + 1) + ".h\"\n";
        files[Name('h', i) + ".h"] = next + next;
    }
    // The last header includes nothing, which makes the tree finite. It defines X with the same
    // value at each read, so no two definitions differ.
    files[Name('h', kHeaders) + ".h"] = "#define X 1\n";
    const CountingFileSource source(files);
    // Calls Compile directly, since the test needs its own source to count the reads.
    const CompileResult result = Compile({.script = "s.rc", .includeFolders = {}}, source);
    EXPECT_FALSE(result.tables.has_value());
    // The budget runs out somewhere inside the headers, so the position is left open and only the
    // message after it is compared.
    EXPECT_TRUE(result.error.ends_with(": " + kOverBudget)) << result.error;
    // Shifts group from the left: 2^20 / 2^6 = 16384 reads. Against a limit of 2^20 steps this
    // expects a read to cost about 64 steps or more, however short the file.
    EXPECT_LE(source.Reads(), 1 << 20 >> 6);
}

TEST(WorkBudgetTest, ALongTextCountsByItsBytes) {
    // 20000 copies of a 2000-byte string: few tokens, but 40 MB of text.
    std::string script = "#define TEXT \"" + std::string(2000, 'x') + "\"\n";
    // 20000 uses are far below 1048576, so a budget that charged one step per token would let this
    // script through; the error can come only from charging for the length of the text.
    for (int i = 0; i < 20000; ++i) {
        script += "TEXT\n";
    }
    const CompileResult result = CompileText(script);
    EXPECT_FALSE(result.tables.has_value());
    EXPECT_TRUE(result.error.ends_with(": " + kOverBudget)) << result.error;
}

TEST(WorkBudgetTest, IconImagesCountByTheirBytesAndPixels) {
    // Forty icons of one 256 x 256 image at 32 bits: reading the file forty times fits the
    // budget, decoding and copying its image forty times too does not.
    std::string script;
    // The identifiers run from 1 to 40 and all differ, so no duplicate error comes before the
    // budget's.
    for (int id = 1; id <= 40; ++id) {
        script += std::to_string(id) + " ICON \"big.ico\"\n";
    }
    // In an icon file's directory a width or height of 0 means 256. The image's own header gives
    // twice the height, 512, because the colour rows are followed by those of the mask. The colour
    // part alone is 256 * 256 * 4 = 262144 bytes.
    const std::string icon = test::BuildIcon({.entryWidth = 0,
                                              .entryHeight = 0,
                                              .entryBitCount = 32,
                                              .width = 256,
                                              .height = 512,
                                              .bitCount = 32});
    // Guards the premise of the test: if reading the file forty times already broke the budget,
    // the error would prove nothing about the cost of the images. The division drops any
    // remainder.
    ASSERT_LT(40 * (WorkBudget::kStepsPerFile + icon.size() / WorkBudget::kBytesPerStep),
              WorkBudget::kMaximumSteps);
    const CompileResult result = CompileText(script, {{"big.ico", icon}});
    EXPECT_FALSE(result.tables.has_value());
    // Starts like kOverBudget but ends with advice about icon files, so this text is written out
    // separately.
    EXPECT_TRUE(result.error.ends_with(
        ": the script takes more than 1048576 steps to read and expand: look for an icon file "
        "used too many times or with too many images"))
        << result.error;
}

TEST(CompileTest, AScriptThatCannotBeReadIsNamedWithTheReason) {
    // locked.rc is in the map of failing reads and nothing.rc in neither map, which gives the two
    // kinds of failure from one source.
    const test::MemoryFileSource files({}, {{"locked.rc", "Permission denied"}});
    const CompileResult locked = Compile({.script = "locked.rc", .includeFolders = {}}, files);
    EXPECT_FALSE(locked.tables.has_value());
    // No text was read, so the position is fixed at 1:1 and the script's own path stands in front
    // of it.
    EXPECT_EQ(locked.error, "locked.rc:1:1: cannot read the script: Permission denied");

    const CompileResult missing = Compile({.script = "nothing.rc", .includeFolders = {}}, files);
    EXPECT_FALSE(missing.tables.has_value());
    EXPECT_EQ(missing.error, "nothing.rc:1:1: cannot read the script: No such file or directory");
}

}  // namespace
}  // namespace rc
