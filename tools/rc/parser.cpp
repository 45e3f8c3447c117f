/*
 * Makes one pass over the tokens and gathers the resources in a single ResourceScript. Parse
 * chooses by keyword, and the helpers and the parsers for each resource type take their tokens
 * from the same cursor. Each resource is stamped with the language in force when it is reached, so
 * a LANGUAGE statement affects only what follows it. The result is moved out at the end, so a
 * Parser serves for one Parse.
 */
#include "tools/rc/parser.h"

#include <span>
#include <utility>

#include "tools/rc/accelerator_parser.h"
#include "tools/rc/compile_error.h"
#include "tools/rc/dialog_parser.h"
#include "tools/rc/expression.h"
#include "tools/rc/icon_file.h"
#include "tools/rc/version_parser.h"

namespace rc {

namespace {

constexpr std::string_view kStringTable = "STRINGTABLE";

// The range is checked before the cast, so no bits are lost. Zero is refused here, though
// ParseStringTable accepts it for strings.
std::uint16_t ParseIdentifier(TokenCursor& cursor, const char* what) {
    return static_cast<std::uint16_t>(ParseInRange(cursor, 1, 0xFFFF, what));
}

}  // namespace

Parser::Parser(std::vector<Token> tokens, SourceFinder& finder, WorkBudget& budget)
    : cursor_(std::move(tokens)), finder_(finder), budget_(budget) {}

ResourceScript Parser::Parse() {
    while (!cursor_.At(TokenKind::End)) {
        if (cursor_.AcceptKeyword("LANGUAGE")) {
            language_ = ParseLanguage(cursor_);
            continue;
        }
        // A string table has no identifier in front, so it must be recognised before one is
        // demanded.
        if (cursor_.AtKeyword(kStringTable)) {
            cursor_.Next();
            ParseStringTable();
            continue;
        }
        const SourcePosition at = cursor_.Peek().position;
        const std::uint16_t id = ParseIdentifier(cursor_, "resource identifier");
        if (cursor_.AcceptKeyword("DIALOGEX")) {
            // Claimed before the body is parsed, so a duplicate is reported at its identifier
            // ahead of any error inside it.
            Claim("DIALOGEX", id, at);
            script_.dialogs.push_back(ParseDialogEx(cursor_, id, language_));
        } else if (cursor_.AcceptKeyword("ICON")) {
            Claim("ICON", id, at);
            ParseIcon(id);
        } else if (cursor_.AcceptKeyword("ACCELERATORS")) {
            Claim("ACCELERATORS", id, at);
            script_.acceleratorTables.push_back(ParseAccelerators(cursor_, id, language_));
        } else if (cursor_.AcceptKeyword("VERSIONINFO")) {
            // Not claimed by identifier: a second version is refused even under a different one.
            if (script_.version) {
                throw CompileError(at, "a second VERSIONINFO: the program has one version");
            }
            script_.version = ParseVersionInfo(cursor_, id, language_);
        } else {
            cursor_.Fail(
                "DIALOGEX, ICON, ACCELERATORS or VERSIONINFO after the resource identifier");
        }
    }
    return std::move(script_);
}

void Parser::ParseStringTable() {
    cursor_.ExpectKeyword("BEGIN");
    while (!cursor_.AcceptKeyword("END")) {
        const SourcePosition at = cursor_.Peek().position;
        const auto id =
            static_cast<std::uint16_t>(ParseInRange(cursor_, 0, 0xFFFF, "string identifier"));
        // All string tables share one set of identifiers, and the language is no part of the key:
        // string 5 in a second table is a duplicate even after another LANGUAGE.
        Claim(kStringTable, id, at);
        // The comma is optional.
        cursor_.Accept(TokenKind::Comma);
        const std::string& text = cursor_.Expect(TokenKind::String, "the string in quotes").text;
        script_.strings.push_back({.id = id, .language = language_, .text = text});
    }
}

void Parser::ParseIcon(std::uint16_t id) {
    const Token& name = cursor_.Expect(TokenKind::String, "the icon file name in quotes");
    const SourceFile file = finder_.Find(name, "icon file");
    IconFileContents contents =
        ReadIconFile({reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()},
                     budget_, name.position);
    if (!contents.error.empty()) {
        throw CompileError(name.position,
                           "icon file '" + Shorten(name.text) + "': " + contents.error);
    }
    script_.icons.push_back(
        {.id = id, .language = language_, .images = std::move(contents.images)});
}

// Keys pair type and identifier, so DIALOGEX 1 and ICON 1 can coexist. The map keeps only a view
// of `type`, which must outlive the parser; the callers pass string literals or kStringTable. On a
// duplicate try_emplace leaves the first position in place, and the message quotes it.
void Parser::Claim(std::string_view type, std::uint32_t id, const SourcePosition& at) {
    const auto [first, added] = claimed_.try_emplace({type, id}, at);
    if (!added) {
        throw CompileError(at, "duplicate " + std::string(type) + " " + std::to_string(id) +
                                   " (first defined at " + first->second.ToString() + ")");
    }
}

}  // namespace rc
