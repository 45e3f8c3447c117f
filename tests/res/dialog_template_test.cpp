// The compiled dialog templates against the program's layout tables, row by row.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/user/resources.h"
#include "platform/user/styles.h"
#include "res/resource.h"
#include "tests/support/named_row.h"

namespace user {
namespace {

// The named styles below are complete words, since the rows compare for equality and one stray or
// lacking bit fails. This base is 0x40000000 | 0x10000000 = 0x50000000.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// BS_PUSHBUTTON is 0 and adds no bit; it is the absence of the other button types that makes a
// plain push button, 0x50010000.
constexpr DWORD kPushButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefaultButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
// SS_LEFT is 0 as well, so WS_GROUP alone sets this apart from the base: 0x50020000.
constexpr DWORD kText = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
constexpr DWORD kCheckbox = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
// A horizontal trackbar has no bit of its own; the one vertical slider adds TBS_VERT in its row.
constexpr DWORD kTrackbar = kChild | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP;
// Belongs in the extended word only. Its value, 0x00020000, is the same number as WS_GROUP, so in
// the style word it would mean something else.
constexpr DWORD kButtonEdge = WS_EX_STATICEDGE;

// Group boxes and checkboxes are of the Button class too; only the low bits of their style tell
// them from push buttons.
constexpr std::u16string_view kButton = u"Button";
constexpr std::u16string_view kStatic = u"Static";
constexpr std::u16string_view kTrackbarClass = u"msctls_trackbar32";

// Rows are filled by position, so the order of these fields must match the tables below. The row's
// name, in the base, comes first in its own braces.
struct ControlRow : test_support::NamedRow {
    int dialog;
    int row;  // from 1, in template order
    // Not unique within a dialog: several labels and group boxes share IDC_STATIC, which is why a
    // control is looked up by its row.
    int id;
    std::u16string_view windowClass;
    std::u16string_view caption;
    DWORD style;
    DWORD exStyle;
    // Position and size are in dialog units, as in the script, not in pixels.
    short x;
    short y;
    short cx;
    short cy;
};

class DialogControlTest : public testing::TestWithParam<ControlRow> {};

// Takes the control by its place in the template, so a control added or moved in the middle shifts
// those after it and fails their rows as well.
TEST_P(DialogControlTest, MatchesItsRow) {
    const ControlRow& expected = GetParam();
    const DialogTemplate* dialog = FindDialog(expected.dialog);
    ASSERT_NE(dialog, nullptr);
    // Must stop the test before the indexing below. Row 25 needs at least 25 controls and reads
    // index 24.
    ASSERT_GE(dialog->controls.size(), static_cast<std::size_t>(expected.row));
    const ControlTemplate& control = dialog->controls[expected.row - 1];
    EXPECT_EQ(control.id, expected.id);
    EXPECT_EQ(control.windowClass, expected.windowClass);
    EXPECT_EQ(control.caption, expected.caption);
    EXPECT_EQ(control.style, expected.style);
    EXPECT_EQ(control.exStyle, expected.exStyle);
    EXPECT_EQ(control.rect.x, expected.x);
    EXPECT_EQ(control.rect.y, expected.y);
    EXPECT_EQ(control.rect.cx, expected.cx);
    EXPECT_EQ(control.rect.cy, expected.cy);
}

// One row a line, as the layout table reads.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ImageDialog, DialogControlTest,
    testing::Values(
        ControlRow{{"Row01_IDOK"}, IDD_IMAGE, 1, IDOK, kButton, u"Aç", kDefaultButton, kButtonEdge, 253, 7, 50, 16},
        ControlRow{{"Row02_IDCANCEL"}, IDD_IMAGE, 2, IDCANCEL, kButton, u"Çıkış", kPushButton, kButtonEdge, 253, 52, 50, 16},
        ControlRow{{"Row03_IDC_GRAY"}, IDD_IMAGE, 3, IDC_GRAY, kButton, u"Gri Ölçek", kPushButton, kButtonEdge, 150, 220, 52, 17},
        ControlRow{{"Row04_IDC_STATIC"}, IDD_IMAGE, 4, IDC_STATIC, kStatic, u"Kırmızı", kText, 0, 15, 207, 20, 9},
        ControlRow{{"Row05_IDC_STATIC"}, IDD_IMAGE, 5, IDC_STATIC, kStatic, u"Yeşil", kText, 0, 15, 227, 17, 9},
        ControlRow{{"Row06_IDC_STATIC"}, IDD_IMAGE, 6, IDC_STATIC, kStatic, u"Mavi", kText, 0, 15, 250, 14, 9},
        ControlRow{{"Row07_IDC_GAMMA"}, IDD_IMAGE, 7, IDC_GAMMA, kButton, u"Gama", kPushButton, kButtonEdge, 149, 196, 52, 17},
        ControlRow{{"Row08_IDC_STATIC"}, IDD_IMAGE, 8, IDC_STATIC, kButton, u"Ayarlar", kGroupBox, 0, 8, 186, 197, 86},
        ControlRow{{"Row09_IDC_UNDO"}, IDD_IMAGE, 9, IDC_UNDO, kButton, u"Geri Al", kPushButton, kButtonEdge, 149, 248, 52, 17},
        ControlRow{{"Row10_IDC_ABOUT"}, IDD_IMAGE, 10, IDC_ABOUT, kButton, u"Hakkında", kPushButton, kButtonEdge, 253, 30, 50, 16},
        ControlRow{{"Row11_IDC_STATIC"}, IDD_IMAGE, 11, IDC_STATIC, kButton, u"Parlaklık", kGroupBox, 0, 207, 79, 97, 193},
        ControlRow{{"Row12_IDC_BRIGHTNESS_SLIDER"}, IDD_IMAGE, 12, IDC_BRIGHTNESS_SLIDER, kTrackbarClass, u"", kTrackbar | TBS_VERT, 0, 272, 95, 16, 71},
        ControlRow{{"Row13_IDC_VALUE"}, IDD_IMAGE, 13, IDC_VALUE, kStatic, u"Static", kText, 0, 258, 170, 38, 12},
        ControlRow{{"Row14_IDC_BRIGHTNESS"}, IDD_IMAGE, 14, IDC_BRIGHTNESS, kButton, u"Parlaklık", kPushButton, kButtonEdge, 218, 184, 76, 17},
        ControlRow{{"Row15_IDC_RED"}, IDD_IMAGE, 15, IDC_RED, kButton, u"Kırmızı", kCheckbox, 0, 220, 101, 35, 11},
        ControlRow{{"Row16_IDC_GREEN"}, IDD_IMAGE, 16, IDC_GREEN, kButton, u"Yeşil", kCheckbox, 0, 219, 114, 32, 11},
        ControlRow{{"Row17_IDC_BLUE"}, IDD_IMAGE, 17, IDC_BLUE, kButton, u"Mavi", kCheckbox, 0, 219, 127, 29, 11},
        ControlRow{{"Row18_IDC_REFRESH"}, IDD_IMAGE, 18, IDC_REFRESH, kButton, u"Yenile", kCheckbox, 0, 239, 241, 34, 11},
        ControlRow{{"Row19_IDC_STATIC"}, IDD_IMAGE, 19, IDC_STATIC, kStatic, u"Efektlerin üst üste uygulanmasını istemiyorsanız işaretleyin", kText, 0, 215, 209, 82, 26},
        ControlRow{{"Row20_IDC_RED_SLIDER"}, IDD_IMAGE, 20, IDC_RED_SLIDER, kTrackbarClass, u"", kTrackbar, 0, 40, 204, 83, 16},
        ControlRow{{"Row21_IDC_GREEN_SLIDER"}, IDD_IMAGE, 21, IDC_GREEN_SLIDER, kTrackbarClass, u"", kTrackbar, 0, 39, 227, 83, 16},
        ControlRow{{"Row22_IDC_BLUE_SLIDER"}, IDD_IMAGE, 22, IDC_BLUE_SLIDER, kTrackbarClass, u"", kTrackbar, 0, 39, 249, 83, 16},
        ControlRow{{"Row23_IDC_RED_VALUE"}, IDD_IMAGE, 23, IDC_RED_VALUE, kStatic, u"", kText, 0, 123, 206, 20, 10},
        ControlRow{{"Row24_IDC_GREEN_VALUE"}, IDD_IMAGE, 24, IDC_GREEN_VALUE, kStatic, u"", kText, 0, 123, 227, 20, 10},
        ControlRow{{"Row25_IDC_BLUE_VALUE"}, IDD_IMAGE, 25, IDC_BLUE_VALUE, kStatic, u"", kText, 0, 123, 250, 20, 10}),
    test_support::kRowName);

// The same test class serves both dialogs. The prefix keeps their test names apart, as Row01_IDOK
// occurs in both. The button here also starts a group, which makes its style 0x50010001 |
// 0x00020000 = 0x50030001.
INSTANTIATE_TEST_SUITE_P(
    AboutBox, DialogControlTest,
    testing::Values(
        ControlRow{{"Row01_IDOK"}, IDD_ABOUTBOX, 1, IDOK, kButton, u"OK", kDefaultButton | WS_GROUP, 0, 161, 42, 50, 16},
        ControlRow{{"Row02_IDC_VALUE"}, IDD_ABOUTBOX, 2, IDC_VALUE, kStatic, u"", kText, 0, 45, 7, 106, 34}),
    test_support::kRowName);
// clang-format on

struct DialogRow : test_support::NamedRow {
    int id;
    // The control rows look only at the places they list; this exact count is what notices an
    // extra control after the last row.
    std::size_t controls;
    std::u16string_view caption;
    DWORD style;
    DWORD exStyle;
    short cx;
    short cy;
};

class DialogHeaderTest : public testing::TestWithParam<DialogRow> {};

// What differs between the dialogs comes from the row; language, position and font are written
// here, so both templates must agree on them.
TEST_P(DialogHeaderTest, MatchesItsTemplate) {
    const DialogRow& expected = GetParam();
    const DialogTemplate* dialog = FindDialog(expected.id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->id, expected.id);
    EXPECT_EQ(dialog->controls.size(), expected.controls);
    // 1055 is 0x041F, the language identifier for Turkish in Turkey.
    EXPECT_EQ(dialog->language, 1055) << "Turkish";
    EXPECT_EQ(dialog->caption, expected.caption);
    EXPECT_EQ(dialog->style, expected.style);
    EXPECT_EQ(dialog->exStyle, expected.exStyle);
    EXPECT_EQ(dialog->rect.x, 0) << "centred when it opens";
    EXPECT_EQ(dialog->rect.y, 0);
    EXPECT_EQ(dialog->rect.cx, expected.cx);
    EXPECT_EQ(dialog->rect.cy, expected.cy);
    // The template carries these font fields because its style has DS_SETFONT. A weight of 0
    // leaves the weight to the system.
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->faceName, u"MS Shell Dlg");
    EXPECT_EQ(dialog->weight, 0);
    EXPECT_FALSE(dialog->italic);
    EXPECT_EQ(dialog->charset, 1) << "the default character set";
}

// Together these bits are 0x80C800C8, which is the About box's whole style. DS_SETFONT with
// DS_FIXEDSYS is the pair known as DS_SHELLFONT, used with the face name MS Shell Dlg.
constexpr DWORD kDialogFrame =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;

// The main dialog adds WS_VISIBLE, 0x10000000, and so becomes 0x90C800C8. The counts 25 and 2 must
// follow the control tables above when a control is added or removed.
INSTANTIATE_TEST_SUITE_P(
    Templates, DialogHeaderTest,
    testing::Values(DialogRow{{"IDD_IMAGE"},
                              IDD_IMAGE,
                              25,
                              u"Image Processing",
                              kDialogFrame | WS_VISIBLE,
                              WS_EX_APPWINDOW,
                              311,
                              279},
                    DialogRow{
                        {"IDD_ABOUTBOX"}, IDD_ABOUTBOX, 2, u"Hakkynda", kDialogFrame, 0, 218, 65}),
    test_support::kRowName);

// The style words as the platform documents them, so that a wrong constant in the style
// header cannot hide behind tables written with the same constants.
TEST(CompiledStyleWordsTest, MatchTheDocumentedValues) {
    const DialogTemplate& image = *FindDialog(IDD_IMAGE);
    const DialogTemplate& about = *FindDialog(IDD_ABOUTBOX);
    // Indexes are one less than the row numbers: controls[11] is Row12, the brightness slider. Its
    // word is 0x50010000 for a visible child with a tab stop, plus TBS_BOTH 0x08, TBS_NOTICKS 0x10
    // and TBS_VERT 0x02, which gives 0x5001001A.
    const struct {
        const char* what;
        DWORD actual;
        DWORD documented;
    } words[] = {
        {"main dialog", image.style, 0x90C800C8},
        {"main dialog, extended", image.exStyle, 0x00040000},
        {"About box", about.style, 0x80C800C8},
        {"default push button", image.controls[0].style, 0x50010001},
        {"push button, extended", image.controls[0].exStyle, 0x00020000},
        {"push button", image.controls[1].style, 0x50010000},
        {"static text", image.controls[3].style, 0x50020000},
        {"group box", image.controls[7].style, 0x50000007},
        {"vertical trackbar", image.controls[11].style, 0x5001001A},
        {"checkbox", image.controls[14].style, 0x50010003},
        {"horizontal trackbar", image.controls[19].style, 0x50010018},
        {"About box button", about.controls[0].style, 0x50030001},
    };
    for (const auto& word : words) {
        // EXPECT lets the loop go on, so one run lists each wrong word by its name.
        EXPECT_EQ(word.actual, word.documented) << word.what;
    }
}

// Asks each lookup for an identifier that belongs to another resource type. Dialogs and icon
// groups answer with a null pointer, strings with an empty optional; -1 stands for an identifier
// no dialog has.
TEST(ResourceLookupTest, EachTypeKeepsItsOwnIdentifiers) {
    EXPECT_EQ(FindDialog(IDS_ABOUTBOX), nullptr);
    EXPECT_EQ(FindDialog(IDR_MAINFRAME), nullptr);
    EXPECT_EQ(FindDialog(-1), nullptr);
    EXPECT_EQ(FindIconGroup(IDD_IMAGE), nullptr);
    EXPECT_EQ(FindString(IDD_IMAGE), std::nullopt);
}

}  // namespace
}  // namespace user
