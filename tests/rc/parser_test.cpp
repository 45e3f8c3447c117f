/*
 * Parses small scripts and checks the resources that come out: dialogs and their controls, string
 * tables, version information, accelerator tables and icons. Helpers wrap a fragment in the
 * smallest script that makes it valid and return the one dialog or accelerator line it produced,
 * so a table row needs only the statement of interest. The tests with several resources check
 * order and how a LANGUAGE statement carries over from one resource to the next.
 */
#include "tools/rc/parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/user/styles.h"
#include "platform/user/user.h"
#include "tests/rc/icon_builder.h"
#include "tests/rc/script_fixture.h"
#include "tests/support/named_row.h"

namespace rc {
namespace {

using test::ParseText;
using test::WithStyles;

// The style a control has before its own statement adds or clears anything.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// The statements go between the dialog's header line and BEGIN, the controls between BEGIN and
// END. The header always gives id 1 and the rectangle 1, 2, 3, 4, on which the header test relies.
ScriptDialog ParseDialog(const std::string& statements, const std::string& controls = "") {
    const ResourceScript script = ParseText(
        WithStyles("1 DIALOGEX 1, 2, 3, 4\n" + statements + "\nBEGIN\n" + controls + "\nEND\n"));
    // An ASSERT can't be used in a function that returns a value, so the at() below stops a script
    // without dialogs by throwing instead of reading past the end.
    EXPECT_EQ(script.dialogs.size(), 1u);
    return script.dialogs.at(0);
}

struct ControlCase : test_support::NamedRow {
    const char* statement;
    const char* windowClass;
    std::uint32_t style;
    std::uint32_t exStyle;
};

class ControlStatementTest : public testing::TestWithParam<ControlCase> {};

// Every row must use the caption "t", the id 7 and the rectangle 10, 20, 30, 40, since these are
// checked here and not in the row. The four numbers differ so that swapped coordinates show up.
// CONTROL places its class and style before the rectangle, the other statements place an optional
// style after it.
TEST_P(ControlStatementTest, GivesItsClassAndStyles) {
    const ScriptDialog dialog = ParseDialog("", GetParam().statement);
    ASSERT_EQ(dialog.controls.size(), 1u);
    const ScriptControl& control = dialog.controls[0];
    EXPECT_EQ(control.windowClass, GetParam().windowClass);
    EXPECT_EQ(control.style, GetParam().style);
    EXPECT_EQ(control.exStyle, GetParam().exStyle);
    EXPECT_EQ(control.caption, "t");
    EXPECT_EQ(control.id, 7);
    EXPECT_EQ(control.rect.x, 10);
    EXPECT_EQ(control.rect.y, 20);
    EXPECT_EQ(control.rect.cx, 30);
    EXPECT_EQ(control.rect.cy, 40);
}

// A style operand changes the statement's defaults and doesn't replace them: 0 leaves a push
// button its WS_TABSTOP, and NOT WS_TABSTOP takes it away. CONTROL has no tab stop by default, so
// the checkbox row asks for one. The trackbar row also shows that a statement may go on to the
// next line after a comma.
INSTANTIATE_TEST_SUITE_P(
    Statements, ControlStatementTest,
    testing::Values(
        ControlCase{{"DefPushButton"},
                    R"(DEFPUSHBUTTON "t", 7, 10, 20, 30, 40)",
                    "Button",
                    kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                    0},
        ControlCase{{"PushButton"},
                    R"(PUSHBUTTON "t", 7, 10, 20, 30, 40)",
                    "Button",
                    kChild | WS_TABSTOP | BS_PUSHBUTTON,
                    0},
        ControlCase{{"PushButtonWithExtendedStyle"},
                    R"(PUSHBUTTON "t", 7, 10, 20, 30, 40, 0, WS_EX_STATICEDGE)",
                    "Button",
                    kChild | WS_TABSTOP,
                    WS_EX_STATICEDGE},
        ControlCase{{"PushButtonWithoutTabStop"},
                    R"(PUSHBUTTON "t", 7, 10, 20, 30, 40, NOT WS_TABSTOP)",
                    "Button",
                    kChild,
                    0},
        ControlCase{
            {"GroupBox"}, R"(GROUPBOX "t", 7, 10, 20, 30, 40)", "Button", kChild | BS_GROUPBOX, 0},
        ControlCase{{"LeftText"},
                    R"(LTEXT "t", 7, 10, 20, 30, 40)",
                    "Static",
                    kChild | WS_GROUP | SS_LEFT,
                    0},
        ControlCase{{"LeftTextWithMoreStyle"},
                    R"(LTEXT "t", 7, 10, 20, 30, 40, SS_NOPREFIX | NOT WS_GROUP)",
                    "Static",
                    kChild | SS_NOPREFIX,
                    0},
        ControlCase{{"ControlCheckbox"},
                    R"(CONTROL "t", 7, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 20, 30, 40)",
                    "Button",
                    kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                    0},
        ControlCase{{"ControlTrackbar"},
                    R"(CONTROL "t", 7, "msctls_trackbar32", TBS_VERT | TBS_BOTH, 10, 20, 30, 40,
                       WS_EX_STATICEDGE)",
                    "msctls_trackbar32",
                    kChild | TBS_VERT | TBS_BOTH,
                    WS_EX_STATICEDGE},
        ControlCase{{"ControlHidden"},
                    R"(CONTROL "t", 7, "Static", NOT WS_VISIBLE, 10, 20, 30, 40)",
                    "Static",
                    WS_CHILD,
                    0}),
    test_support::kRowName);

// The id -1 and the id 0xFFFF must stay apart, which an id cut to 16 bits could not do. The
// positions 32767 and -32768 are the ends of the signed 16-bit range.
TEST(DialogTest, ControlsKeepTheirOrderIdentifiersAndNegativePositions) {
    const ScriptDialog dialog = ParseDialog("",
                                            "LTEXT \"a\", -1, -5, -6, 1, 1\n"
                                            "LTEXT \"b\", 0xFFFF, 32767, -32768, 1, 1\n");
    ASSERT_EQ(dialog.controls.size(), 2u);
    EXPECT_EQ(dialog.controls[0].caption, "a");
    EXPECT_EQ(dialog.controls[0].id, -1);
    EXPECT_EQ(dialog.controls[0].rect.x, -5);
    EXPECT_EQ(dialog.controls[0].rect.y, -6);
    EXPECT_EQ(dialog.controls[1].id, 0xFFFF);
    EXPECT_EQ(dialog.controls[1].rect.x, 32767);
    EXPECT_EQ(dialog.controls[1].rect.y, -32768);
}

// Statements before BEGIN may come together and each fills its own fields. In FONT the order is
// size, face, weight, italic and charset, with italic given as a number and kept as a flag.
TEST(DialogTest, HeaderFieldsFromTheStatements) {
    const ScriptDialog dialog = ParseDialog(
        "STYLE WS_POPUP | WS_CAPTION\nEXSTYLE WS_EX_APPWINDOW\nCAPTION \"Başlık\"\n"
        "FONT 9, \"Face\", 700, 1, 162\nLANGUAGE LANG_TURKISH, SUBLANG_DEFAULT");
    EXPECT_EQ(dialog.id, 1);
    EXPECT_EQ(dialog.language, 1055);
    EXPECT_EQ(dialog.style, WS_POPUP | WS_CAPTION | DS_SETFONT)
        << "a font is only kept with DS_SETFONT";
    EXPECT_EQ(dialog.exStyle, WS_EX_APPWINDOW);
    EXPECT_EQ(dialog.rect.x, 1);
    EXPECT_EQ(dialog.rect.y, 2);
    EXPECT_EQ(dialog.rect.cx, 3);
    EXPECT_EQ(dialog.rect.cy, 4);
    EXPECT_EQ(dialog.caption, "Başlık");
    EXPECT_EQ(dialog.pointSize, 9);
    EXPECT_EQ(dialog.faceName, "Face");
    EXPECT_EQ(dialog.weight, 700);
    EXPECT_TRUE(dialog.italic);
    EXPECT_EQ(dialog.charset, 162);
}

// Without FONT the style has no DS_SETFONT, and the size of 0 and empty face name show that no
// font was given.
TEST(DialogTest, WithoutStyleOrFontTheDefaultsApply) {
    const ScriptDialog dialog = ParseDialog("");
    EXPECT_EQ(dialog.style, WS_POPUP | WS_BORDER | WS_SYSMENU);
    EXPECT_EQ(dialog.pointSize, 0);
    EXPECT_EQ(dialog.faceName, "");
}

// STYLE replaces the default style, unlike a control's style operand: after STYLE 0 nothing of
// WS_POPUP, WS_BORDER or WS_SYSMENU is left, and the only bit is the one FONT adds.
TEST(DialogTest, AFontWithoutWeightItalicOrCharsetTakesDefaults) {
    const ScriptDialog dialog = ParseDialog("STYLE 0\nFONT 8, \"MS Shell Dlg\"");
    EXPECT_EQ(dialog.style, DS_SETFONT);
    EXPECT_EQ(dialog.weight, 0);
    EXPECT_FALSE(dialog.italic);
    EXPECT_EQ(dialog.charset, 1) << "DEFAULT_CHARSET";
}

// The first dialog comes before any LANGUAGE statement and gets 0. The second one's own language
// must not leak out, so the third dialog and the string go back to 1055, set by the statement
// between the first two dialogs.
TEST(LanguageStatementTest, AppliesToTheResourcesAfterItButADialogsOwnStaysWithTheDialog) {
    const ResourceScript script = ParseText(
        WithStyles("1 DIALOGEX 0, 0, 1, 1 BEGIN END\n"
                   "LANGUAGE LANG_TURKISH, SUBLANG_DEFAULT\n"
                   "2 DIALOGEX 0, 0, 1, 1 LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US BEGIN END\n"
                   "3 DIALOGEX 0, 0, 1, 1 BEGIN END\n"
                   "STRINGTABLE BEGIN 5 \"s\" END\n"));
    ASSERT_EQ(script.dialogs.size(), 3u);
    EXPECT_EQ(script.dialogs[0].language, 0);
    EXPECT_EQ(script.dialogs[1].language, 0x0409);
    EXPECT_EQ(script.dialogs[2].language, 1055);
    ASSERT_EQ(script.strings.size(), 1u);
    EXPECT_EQ(script.strings[0].language, 1055);
}

// Both tables feed one list, kept in script order and not sorted by id: 101, 7, 0. An empty text
// is still an entry, and 0 is a valid id.
TEST(StringTableTest, EntriesWithOrWithoutCommaInOrder) {
    const ResourceScript script = ParseText(
        "#define IDS_FIRST 101\n"
        "STRINGTABLE\nBEGIN\n  IDS_FIRST \"&About...\"\n  7, \"\"\nEND\n"
        "STRINGTABLE BEGIN 0 \"zero\" END\n");
    ASSERT_EQ(script.strings.size(), 3u);
    EXPECT_EQ(script.strings[0].id, 101);
    EXPECT_EQ(script.strings[0].text, "&About...");
    EXPECT_EQ(script.strings[1].id, 7);
    EXPECT_EQ(script.strings[1].text, "");
    EXPECT_EQ(script.strings[2].id, 0);
}

// A version with fewer than four numbers is filled up with zeros, so 1,2 becomes 1, 2, 0, 0. The
// blocks go to different lists: the strings under their table's key, the values of VarFileInfo as
// plain 16-bit numbers. Translation has three values here, so they are not required to come in
// pairs.
TEST(VersionInfoTest, FixedPartAndBlocks) {
    const ResourceScript script = ParseText(
        "#include \"platform/user/version_flags.h\"\n"
        "VS_VERSION_INFO VERSIONINFO\n"
        " FILEVERSION 1,2\n PRODUCTVERSION 5,6,7,8\n FILEFLAGSMASK 0x3fL\n FILEFLAGS 0x1\n"
        " FILEOS VOS_NT_WINDOWS32\n FILETYPE VFT_APP\n FILESUBTYPE 9\n"
        "BEGIN\n"
        "  BLOCK \"StringFileInfo\"\n  BEGIN\n"
        "    BLOCK \"041f04B0\"\n    BEGIN\n"
        "      VALUE \"FileVersion\", \"1.2\"\n      VALUE \"ProductName\", \"Ürün\"\n"
        "    END\n  END\n"
        "  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x41f, 1200, 9\n  END\n"
        "END\n");
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(script.version.has_value());
    const ScriptVersion& version = *script.version;
    EXPECT_EQ(version.id, 1);
    EXPECT_EQ(version.fileVersion, (std::array<std::uint16_t, 4>{1, 2, 0, 0}));
    EXPECT_EQ(version.productVersion, (std::array<std::uint16_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(version.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(version.fileFlags, 1u);
    EXPECT_EQ(version.fileOS, 0x00040004u);
    EXPECT_EQ(version.fileType, 1u);
    EXPECT_EQ(version.fileSubtype, 9u);
    ASSERT_EQ(version.stringTables.size(), 1u);
    EXPECT_EQ(version.stringTables[0].key, "041f04B0");
    ASSERT_EQ(version.stringTables[0].strings.size(), 2u);
    EXPECT_EQ(version.stringTables[0].strings[1].name, "ProductName");
    EXPECT_EQ(version.stringTables[0].strings[1].value, "Ürün");
    ASSERT_EQ(version.vars.size(), 1u);
    EXPECT_EQ(version.vars[0].name, "Translation");
    EXPECT_EQ(version.vars[0].values, (std::vector<std::uint16_t>{0x41F, 1200, 9}));
}

// One line of an ACCELERATORS table, with the virtual keys and IDM_GO defined.
ScriptAccelerator ParseAcceleratorLine(const std::string& line) {
    // The line stands alone in its table, so the entry returned is certain to come from it. IDM_GO
    // is 0x20, the command the table-driven test expects in every row.
    const ResourceScript script = ParseText(
        "#include \"platform/user/virtual_keys.h\"\n#define IDM_GO 0x20\n"
        "1 ACCELERATORS\nBEGIN\n    " +
        line + "\nEND\n");
    EXPECT_EQ(script.acceleratorTables.size(), 1u);
    EXPECT_EQ(script.acceleratorTables.at(0).entries.size(), 1u);
    return script.acceleratorTables.at(0).entries.at(0);
}

struct AcceleratorCase : test_support::NamedRow {
    const char* line;
    std::uint16_t key;
    std::uint8_t flags;
};

class AcceleratorLineTest : public testing::TestWithParam<AcceleratorCase> {};

// The flags are compared as a whole, so a modifier that the line doesn't name fails the test just
// as a missing one does.
TEST_P(AcceleratorLineTest, GivesItsVirtualKeyAndExactlyItsModifiers) {
    const ScriptAccelerator entry = ParseAcceleratorLine(GetParam().line);
    EXPECT_EQ(entry.key, GetParam().key);
    EXPECT_EQ(entry.flags, GetParam().flags);
    EXPECT_EQ(entry.command, 0x20);
}

// A letter's virtual key is the code of its capital, so "s" has to give 'S' and needs no Shift
// flag. A key may also be a plain number: 0x70 is VK_F1. NOINVERT is accepted but leaves no bit in
// the flags.
INSTANTIATE_TEST_SUITE_P(
    Lines, AcceleratorLineTest,
    testing::Values(
        AcceleratorCase{
            {"UpperCaseLetter"}, R"("O", IDM_GO, VIRTKEY, CONTROL)", 'O', FVIRTKEY | FCONTROL},
        AcceleratorCase{{"LowerCaseLetterIsTheSameKey"},
                        R"("s", IDM_GO, VIRTKEY, CONTROL)",
                        'S',
                        FVIRTKEY | FCONTROL},
        AcceleratorCase{{"Digit"}, R"("9", IDM_GO, VIRTKEY, ALT)", '9', FVIRTKEY | FALT},
        AcceleratorCase{{"DefinedName"}, "VK_F9, IDM_GO, VIRTKEY", VK_F9, FVIRTKEY},
        AcceleratorCase{{"Number"}, "0x70, IDM_GO, VIRTKEY, SHIFT", VK_F1, FVIRTKEY | FSHIFT},
        AcceleratorCase{{"EveryModifier"},
                        R"("O", IDM_GO, VIRTKEY, SHIFT, CONTROL, ALT)",
                        'O',
                        FVIRTKEY | FSHIFT | FCONTROL | FALT},
        AcceleratorCase{
            {"OptionsInAnyOrder"}, R"("O", IDM_GO, CONTROL, VIRTKEY)", 'O', FVIRTKEY | FCONTROL},
        AcceleratorCase{{"NoInvertChangesNothing"},
                        "VK_RETURN, IDM_GO, VIRTKEY, NOINVERT, CONTROL",
                        VK_RETURN,
                        FVIRTKEY | FCONTROL}),
    test_support::kRowName);

// An empty table is kept, with language 0 because LANGUAGE comes after it; the next table gets
// 0x1f + (1 << 10) = 1055. A command of 0xFFFF stays 65535 and doesn't turn into -1.
TEST(AcceleratorsTest, TablesKeepTheirLinesInOrderAndTheLanguageBeforeThem) {
    const ResourceScript script = ParseText(
        "#include \"platform/user/virtual_keys.h\"\n"
        "7 ACCELERATORS\nBEGIN\nEND\n"
        "LANGUAGE 0x1f, 1\n"
        "8 ACCELERATORS\nBEGIN\n"
        "  \"O\", 32, VIRTKEY, CONTROL\n"
        "  \"O\", 33, VIRTKEY, CONTROL, SHIFT\n"
        "  VK_F9, 0xFFFF, VIRTKEY\n"
        "END\n");
    ASSERT_EQ(script.acceleratorTables.size(), 2u);
    EXPECT_EQ(script.acceleratorTables[0].id, 7);
    EXPECT_EQ(script.acceleratorTables[0].language, 0);
    EXPECT_TRUE(script.acceleratorTables[0].entries.empty());
    const ScriptAcceleratorTable& table = script.acceleratorTables[1];
    EXPECT_EQ(table.id, 8);
    EXPECT_EQ(table.language, 1055);
    ASSERT_EQ(table.entries.size(), 3u);
    EXPECT_EQ(table.entries[0].command, 32);
    EXPECT_EQ(table.entries[1].command, 33) << "the same key with Shift too is another key";
    EXPECT_EQ(table.entries[1].flags, FVIRTKEY | FCONTROL | FSHIFT);
    EXPECT_EQ(table.entries[2].key, VK_F9);
    EXPECT_EQ(table.entries[2].command, 0xFFFF);
}

// The number of images tells which file was read: the one in memory holds a single image, the one
// in the include folder nine.
TEST(IconStatementTest, LooksBesideTheScriptBeforeTheIncludeFolders) {
    const std::string script = "LANGUAGE 0x1f, 1\n5 ICON \"res/image.ico\"\n";
    const ResourceScript beside = ParseText(script, {{"res/image.ico", test::BuildIcon({})}});
    ASSERT_EQ(beside.icons.size(), 1u);
    EXPECT_EQ(beside.icons[0].id, 5);
    EXPECT_EQ(beside.icons[0].language, 1055);
    EXPECT_EQ(beside.icons[0].images.size(), 1u);

    // No file in memory is given this time, so the path beside the script finds nothing and the
    // search goes on to the include folders. This part reads the real icon from disk, and its
    // count has to change with the number of images in that icon.
    const ResourceScript fromIncludeFolder = ParseText(script);
    ASSERT_EQ(fromIncludeFolder.icons.size(), 1u);
    EXPECT_EQ(fromIncludeFolder.icons[0].images.size(), 9u) << "the program's own icon";
}

}  // namespace
}  // namespace rc
