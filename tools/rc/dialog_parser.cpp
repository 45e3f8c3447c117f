/*
 * Turns the tokens of one dialog into a ScriptDialog, reading left to right through the caller's
 * cursor: the rectangle, the optional statements up to BEGIN, then one control per turn of the
 * loop until END. A table of keywords drives the controls: the row found supplies the window class
 * and the default styles, and a row with an empty class selects the longer CONTROL form. A fault
 * throws, so a half-read dialog is not returned.
 */
#include "tools/rc/dialog_parser.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "platform/user/styles.h"
#include "tools/rc/compile_error.h"
#include "tools/rc/expression.h"

namespace rc {

namespace {

// What a control statement makes: its window class and the styles it has unless told
// otherwise. CONTROL names its own class.
struct ControlStatement {
    std::string_view keyword;
    std::string_view windowClass;
    std::uint32_t defaultStyle;
};

constexpr ControlStatement kControlStatements[] = {
    {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP},
    {"GROUPBOX", "Button", BS_GROUPBOX},
    {"LTEXT", "Static", SS_LEFT | WS_GROUP},
    {"CONTROL", "", 0},
};

constexpr std::uint32_t kEveryControl = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t kDialogWithoutStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr std::uint8_t kDefaultCharset = 1;
constexpr std::size_t kMaximumControls = 0xFFFF;  // a template counts its controls in 16 bits

// `maximum` must not exceed 0xFFFF, or the cast would drop high bits of a value that passed the
// range check.
std::uint16_t ParseWord(TokenCursor& cursor, std::int32_t maximum, const char* what) {
    return static_cast<std::uint16_t>(ParseInRange(cursor, 0, maximum, what));
}

std::int16_t ParseCoordinate(TokenCursor& cursor, const char* what) {
    return static_cast<std::int16_t>(ParseInRange(cursor, std::numeric_limits<std::int16_t>::min(),
                                                  std::numeric_limits<std::int16_t>::max(), what));
}

// "x, y, cx, cy"
ScriptRect ParseRectangle(TokenCursor& cursor) {
    ScriptRect rect;
    rect.x = ParseCoordinate(cursor, "x");
    cursor.Expect(TokenKind::Comma, "',' after x");
    rect.y = ParseCoordinate(cursor, "y");
    cursor.Expect(TokenKind::Comma, "',' after y");
    rect.cx = ParseCoordinate(cursor, "width");
    cursor.Expect(TokenKind::Comma, "',' after the width");
    rect.cy = ParseCoordinate(cursor, "height");
    return rect;
}

// "points, typeface [, weight [, italic [, charset]]]"
void ParseFont(TokenCursor& cursor, ScriptDialog& dialog) {
    dialog.pointSize = ParseWord(cursor, 0xFFFF, "point size");
    cursor.Expect(TokenKind::Comma, "',' after the point size");
    dialog.faceName = cursor.Expect(TokenKind::String, "the typeface name in quotes").text;
    // Set before the early returns, so a FONT statement that stops after the typeface or the
    // weight still gets a charset.
    dialog.charset = kDefaultCharset;
    if (!cursor.Accept(TokenKind::Comma)) {
        return;
    }
    dialog.weight = ParseWord(cursor, 1000, "weight");
    if (!cursor.Accept(TokenKind::Comma)) {
        return;
    }
    dialog.italic = ParseWord(cursor, 1, "italic flag") != 0;
    if (!cursor.Accept(TokenKind::Comma)) {
        return;
    }
    dialog.charset = static_cast<std::uint8_t>(ParseWord(cursor, 0xFF, "character set"));
}

// The statements between the rectangle and BEGIN; consumes BEGIN.
void ParseOptionalStatements(TokenCursor& cursor, ScriptDialog& dialog) {
    // Flags rather than a test of the values: STYLE 0 is a style that was given and must not be
    // replaced by the default.
    bool styleGiven = false;
    bool fontGiven = false;
    for (;;) {
        if (cursor.AcceptKeyword("STYLE")) {
            // Starts from 0, so a STYLE statement replaces kDialogWithoutStyle instead of adding
            // to it.
            dialog.style = ParseStyle(cursor, 0);
            styleGiven = true;
        } else if (cursor.AcceptKeyword("EXSTYLE")) {
            dialog.exStyle = ParseStyle(cursor, 0);
        } else if (cursor.AcceptKeyword("CAPTION")) {
            dialog.caption = cursor.Expect(TokenKind::String, "the caption in quotes").text;
        } else if (cursor.AcceptKeyword("FONT")) {
            ParseFont(cursor, dialog);
            fontGiven = true;
        } else if (cursor.AcceptKeyword("LANGUAGE")) {
            dialog.language = ParseLanguage(cursor);
        } else if (cursor.AcceptKeyword("BEGIN")) {
            break;
        } else {
            // The loop relies on Fail not returning: no token is consumed here, so it would
            // otherwise see the same one for ever.
            cursor.Fail("BEGIN or a dialog statement (STYLE, EXSTYLE, CAPTION, FONT, LANGUAGE)");
        }
    }
    // Must come before DS_SETFONT is added, since this assignment would wipe the bit. A dialog
    // with FONT but no STYLE ends with the default style and DS_SETFONT.
    if (!styleGiven) {
        dialog.style = kDialogWithoutStyle;
    }
    if (fontGiven) {
        // The template keeps its font only when this bit says it has one.
        dialog.style |= DS_SETFONT;
    }
}

// A control after its keyword. The standard statements read "text, id, x, y, cx, cy
// [, style [, exstyle]]"; CONTROL reads "text, id, class, style, x, y, cx, cy [, exstyle]".
ScriptControl ParseControl(TokenCursor& cursor, const ControlStatement& statement) {
    ScriptControl control;
    control.caption = cursor.Expect(TokenKind::String, "the control's text in quotes").text;
    cursor.Expect(TokenKind::Comma, "',' after the control's text");
    // Not range checked: the 32 bits are reread as signed, so -1 and 0xFFFFFFFF give the same
    // identifier.
    control.id = static_cast<std::int32_t>(ParseExpression(cursor));
    cursor.Expect(TokenKind::Comma, "',' after the control's identifier");
    // ParseStyle starts from these bits, so a script adds to them and needs NOT to remove one:
    // "NOT WS_GROUP" on an LTEXT leaves WS_CHILD, WS_VISIBLE and SS_LEFT.
    const std::uint32_t defaults = kEveryControl | statement.defaultStyle;
    if (statement.windowClass.empty()) {
        control.windowClass = cursor.Expect(TokenKind::String, "the window class in quotes").text;
        cursor.Expect(TokenKind::Comma, "',' after the window class");
        control.style = ParseStyle(cursor, defaults);
        cursor.Expect(TokenKind::Comma, "',' after the style");
        control.rect = ParseRectangle(cursor);
    } else {
        control.windowClass = statement.windowClass;
        control.rect = ParseRectangle(cursor);
        control.style = defaults;
        // The extended style can only follow a style, so without this comma the control is
        // complete.
        if (!cursor.Accept(TokenKind::Comma)) {
            return control;
        }
        control.style = ParseStyle(cursor, defaults);
    }
    if (cursor.Accept(TokenKind::Comma)) {
        control.exStyle = ParseStyle(cursor, 0);
    }
    return control;
}

// Returns a row of the static table, or null when the token is not a control keyword. The pointer
// stays good after the token is consumed.
const ControlStatement* FindControlStatement(const Token& token) {
    if (token.kind != TokenKind::Identifier) {
        return nullptr;
    }
    const auto found =
        std::ranges::find(kControlStatements, token.text, &ControlStatement::keyword);
    return found == std::end(kControlStatements) ? nullptr : found;
}

}  // namespace

ScriptDialog ParseDialogEx(TokenCursor& cursor, std::uint16_t id, std::uint16_t language) {
    // The caller's language holds unless a LANGUAGE statement among the optional ones replaces it.
    ScriptDialog dialog{.id = id, .language = language};
    dialog.rect = ParseRectangle(cursor);
    ParseOptionalStatements(cursor, dialog);
    while (!cursor.AcceptKeyword("END")) {
        const ControlStatement* statement = FindControlStatement(cursor.Peek());
        if (statement == nullptr) {
            cursor.Fail(
                "END or a control statement (DEFPUSHBUTTON, PUSHBUTTON, GROUPBOX, LTEXT, "
                "CONTROL)");
        }
        // Checked before the control is read: 65535 controls are accepted, and the error for the
        // next one points at its keyword.
        if (dialog.controls.size() == kMaximumControls) {
            throw CompileError(cursor.Peek().position,
                               "more than " + std::to_string(kMaximumControls) + " controls");
        }
        // Steps over the keyword, which FindControlStatement only peeked at; ParseControl expects
        // to start at the text.
        cursor.Next();
        dialog.controls.push_back(ParseControl(cursor, *statement));
    }
    return dialog;
}

}  // namespace rc
