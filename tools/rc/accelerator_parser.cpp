/*
 * Turns the key lines between BEGIN and END into table entries, taking tokens from the caller's
 * cursor strictly left to right. ParseAccelerators runs the loop, ParseKey reads the key and
 * ParseOptions gathers the flags after the command. Whether a key is virtual, and which modifiers
 * it has, is known only at the end of its line, so the checks on both come after the options. The
 * first fault throws, so no partial table is returned.
 */
#include "tools/rc/accelerator_parser.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/user/user.h"
#include "tools/rc/compile_error.h"
#include "tools/rc/expression.h"

namespace rc {

namespace {

struct Option {
    std::string_view keyword;
    std::uint8_t flag;
};

// NOINVERT carries no flag bit: it is accepted but leaves the entry, and the search for
// duplicates, as if it were not written.
constexpr Option kOptions[] = {
    {"VIRTKEY", FVIRTKEY}, {"CONTROL", FCONTROL}, {"SHIFT", FSHIFT}, {"ALT", FALT}, {"NOINVERT", 0},
};

// Virtual keys run from 1 to 254; 255 is no key.
constexpr std::int32_t kLastVirtualKey = 0xFE;

// The position is kept with the code because some faults show only when the cursor has already
// moved past the key.
struct Key {
    std::uint16_t code;
    SourcePosition at;
};

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

Key ParseKey(TokenCursor& cursor) {
    const SourcePosition at = cursor.Peek().position;
    if (!cursor.At(TokenKind::String)) {
        return {static_cast<std::uint16_t>(ParseInRange(cursor, 1, kLastVirtualKey, "virtual key")),
                at};
    }
    const Token& quoted = cursor.Next();
    const std::string& text = quoted.text;
    // Tested before the general check below, which would also refuse "^O" but without suggesting
    // how to write it.
    if (text.size() == 2 && text[0] == '^' && IsLetterOrDigit(text[1])) {
        throw CompileError(at, "control-character key \"" + text + "\" is not supported: write \"" +
                                   text.substr(1) + "\", VIRTKEY, CONTROL");
    }
    if (text.size() != 1 || !IsLetterOrDigit(text[0])) {
        throw CompileError(
            at, "expected one letter or digit as the key in quotes, found " + Describe(quoted));
    }
    // A letter key's virtual key is its upper-case letter.
    const char upper =
        text[0] >= 'a' && text[0] <= 'z' ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
    // Both "o" and "O" give 0x4F; a digit keeps its character code, which is also its virtual key.
    return {static_cast<std::uint16_t>(upper), at};
}

std::uint8_t ParseOptions(TokenCursor& cursor) {
    std::uint8_t flags = 0;
    // A comma commits to an option, so one left at the end of a line is an error. Repeating an
    // option does no harm, as the flags are combined by OR.
    while (cursor.Accept(TokenKind::Comma)) {
        const Token& next = cursor.Peek();
        const auto option = std::ranges::find_if(kOptions, [&next](const Option& candidate) {
            return next.kind == TokenKind::Identifier && next.text == candidate.keyword;
        });
        if (option == std::end(kOptions)) {
            cursor.Fail("VIRTKEY, CONTROL, SHIFT, ALT or NOINVERT");
        }
        cursor.Next();
        flags |= option->flag;
    }
    return flags;
}

}  // namespace

ScriptAcceleratorTable ParseAccelerators(TokenCursor& cursor, std::uint16_t id,
                                         std::uint16_t language) {
    ScriptAcceleratorTable table{.id = id, .language = language};
    // Maps key code and flags to the position where they were first given. "A" and 65 count as the
    // same key, while adding SHIFT to one of them makes it a different one.
    std::map<std::pair<std::uint16_t, std::uint8_t>, SourcePosition> given;
    cursor.ExpectKeyword("BEGIN");
    while (!cursor.AcceptKeyword("END")) {
        // Checked before the key is parsed, so that a script ending too early is told that END may
        // be what it lacks.
        if (cursor.At(TokenKind::End)) {
            cursor.Fail("END or a key");
        }
        const Key key = ParseKey(cursor);
        cursor.Expect(TokenKind::Comma, "',' after the key");
        const auto command =
            static_cast<std::uint16_t>(ParseInRange(cursor, 0, 0xFFFF, "command identifier"));
        const std::uint8_t flags = ParseOptions(cursor);
        if ((flags & FVIRTKEY) == 0) {
            throw CompileError(key.at,
                               "the key needs VIRTKEY: keys by character depend on the keyboard "
                               "layout and are not supported");
        }
        // try_emplace leaves an existing entry alone, so the message can point to the earlier
        // line.
        const auto [first, added] = given.try_emplace({key.code, flags}, key.at);
        if (!added) {
            throw CompileError(key.at,
                               "the same key with the same modifiers is in this table "
                               "already (at " +
                                   first->second.ToString() + ")");
        }
        table.entries.push_back({.flags = flags, .key = key.code, .command = command});
    }
    return table;
}

}  // namespace rc
