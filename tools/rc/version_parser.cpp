/*
 * Parses the body of a version resource by recursive descent, with one TokenCursor passed from
 * method to method and one ScriptVersion being filled. ParseVersionInfo first has the fixed
 * statements read up to and including BEGIN, then hands each block to the parser for its name,
 * which consumes everything through the block's own END. Each step leaves the cursor just after
 * what it read, so the order of calls is the grammar. A mismatch throws at the token where it is
 * found, and no partly filled version is returned.
 */
#include "tools/rc/version_parser.h"

#include <algorithm>
#include <string_view>

#include "tools/rc/compile_error.h"
#include "tools/rc/expression.h"

namespace rc {

namespace {

// Ties a keyword to the 32-bit member it sets. A further statement of this sort needs a row in
// kFixedFields and its name in the error text of ParseFixedInfo.
struct FixedField {
    std::string_view keyword;
    std::uint32_t ScriptVersion::*field;
};

constexpr FixedField kFixedFields[] = {
    {"FILEFLAGSMASK", &ScriptVersion::fileFlagsMask},
    {"FILEFLAGS", &ScriptVersion::fileFlags},
    {"FILEOS", &ScriptVersion::fileOS},
    {"FILETYPE", &ScriptVersion::fileType},
    {"FILESUBTYPE", &ScriptVersion::fileSubtype},
};

// The cast keeps only the low 16 bits, so it relies on ParseInRange holding the value to the
// limits passed.
std::uint16_t ParseWord(TokenCursor& cursor, const char* what) {
    return static_cast<std::uint16_t>(ParseInRange(cursor, 0, 0xFFFF, what));
}

// One to four parts, most significant first; the parts left out are 0.
std::array<std::uint16_t, 4> ParseVersionNumber(TokenCursor& cursor) {
    std::array<std::uint16_t, 4> parts{};
    for (std::uint16_t& part : parts) {
        part = ParseWord(cursor, "version part");
        // The test for the last part comes first so that a comma after it stays unread. "1,2"
        // gives 1, 2, 0, 0; in "1,2,3,4,5" the fourth comma is left for ParseFixedInfo, which
        // fails on it.
        if (&part == &parts.back() || !cursor.Accept(TokenKind::Comma)) {
            break;
        }
    }
    return parts;
}

// The statements before BEGIN; consumes BEGIN.
void ParseFixedInfo(TokenCursor& cursor, ScriptVersion& version) {
    for (;;) {
        // Looked up before anything is consumed, while Peek still shows the statement's keyword.
        // The text of a string token could match too, so the branch using the result also asks for
        // an identifier.
        const auto field =
            std::ranges::find(kFixedFields, cursor.Peek().text, &FixedField::keyword);
        if (cursor.AcceptKeyword("FILEVERSION")) {
            version.fileVersion = ParseVersionNumber(cursor);
        } else if (cursor.AcceptKeyword("PRODUCTVERSION")) {
            version.productVersion = ParseVersionNumber(cursor);
        } else if (cursor.At(TokenKind::Identifier) && field != std::end(kFixedFields)) {
            cursor.Next();
            // Statements come in any order, and a repeated one overwrites the earlier value.
            version.*(field->field) = ParseExpression(cursor);
        } else if (cursor.AcceptKeyword("BEGIN")) {
            return;
        } else {
            cursor.Fail(
                "BEGIN or a fixed-info statement (FILEVERSION, PRODUCTVERSION, "
                "FILEFLAGSMASK, FILEFLAGS, FILEOS, FILETYPE, FILESUBTYPE)");
        }
    }
}

bool IsLanguageAndCodePage(std::string_view key) {
    // Checks the form alone: "041F04B0" passes, seven digits or a letter G do not. The key is
    // stored as written, without a change of case.
    return key.size() == 8 && key.find_first_not_of("0123456789abcdefABCDEF") == key.npos;
}

void ParseStringFileInfo(TokenCursor& cursor, ScriptVersion& version) {
    cursor.ExpectKeyword("BEGIN");
    while (!cursor.AcceptKeyword("END")) {
        if (!cursor.AcceptKeyword("BLOCK")) {
            cursor.Fail("BLOCK or END");
        }
        // Tested while the name is still unread, so that the error stands at the name and not at
        // the token after it.
        if (!cursor.At(TokenKind::String) || !IsLanguageAndCodePage(cursor.Peek().text)) {
            cursor.Fail("a block name of eight hex digits, language and code page");
        }
        ScriptStringTable table{.key = cursor.Next().text};
        cursor.ExpectKeyword("BEGIN");
        // An empty BEGIN END pair is accepted and yields a table without strings. Values keep
        // script order, and a repeated name gives a second entry.
        while (!cursor.AcceptKeyword("END")) {
            if (!cursor.AcceptKeyword("VALUE")) {
                cursor.Fail("VALUE or END");
            }
            ScriptVersionString entry;
            entry.name = cursor.Expect(TokenKind::String, "the value's name in quotes").text;
            cursor.Expect(TokenKind::Comma, "',' after the value's name");
            entry.value = cursor.Expect(TokenKind::String, "the value's text in quotes").text;
            table.strings.push_back(std::move(entry));
        }
        version.stringTables.push_back(std::move(table));
    }
}

void ParseVarFileInfo(TokenCursor& cursor, ScriptVersion& version) {
    cursor.ExpectKeyword("BEGIN");
    while (!cursor.AcceptKeyword("END")) {
        if (!cursor.AcceptKeyword("VALUE")) {
            cursor.Fail("VALUE or END");
        }
        ScriptVersionVar var;
        var.name = cursor.Expect(TokenKind::String, "the value's name in quotes").text;
        cursor.Expect(TokenKind::Comma, "',' after the value's name");
        // At least one value is required, and a comma demands another after it. "1055, 1200" gives
        // two entries in one flat list; nothing here pairs them up.
        do {
            var.values.push_back(ParseWord(cursor, "value"));
        } while (cursor.Accept(TokenKind::Comma));
        version.vars.push_back(std::move(var));
    }
}

}  // namespace

ScriptVersion ParseVersionInfo(TokenCursor& cursor, std::uint16_t id, std::uint16_t language) {
    ScriptVersion version{.id = id, .language = language};
    ParseFixedInfo(cursor, version);
    // The two kinds of block may come in either order, be left out or repeat; a second
    // StringFileInfo adds its tables to those already read.
    while (!cursor.AcceptKeyword("END")) {
        if (!cursor.AcceptKeyword("BLOCK")) {
            cursor.Fail("BLOCK or END");
        }
        if (cursor.At(TokenKind::String) && cursor.Peek().text == "StringFileInfo") {
            cursor.Next();
            ParseStringFileInfo(cursor, version);
        } else if (cursor.At(TokenKind::String) && cursor.Peek().text == "VarFileInfo") {
            cursor.Next();
            ParseVarFileInfo(cursor, version);
        } else {
            cursor.Fail("\"StringFileInfo\" or \"VarFileInfo\"");
        }
    }
    return version;
}

}  // namespace rc
