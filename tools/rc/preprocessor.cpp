/*
 * Flattens a script and the headers it includes into one list of tokens, with defined names
 * replaced. ProcessFile pulls tokens from a lexer, gathers each directive line whole for
 * RunDirective, and sends everything else through Expand into output_. Definitions, the set of
 * files included once and the output are shared by all files, so a name defined in a header holds
 * for the rest of the file that includes it. Tokens are charged to the budget when read and again
 * when expanded.
 */
#include "tools/rc/preprocessor.h"

#include <algorithm>
#include <utility>

#include "tools/rc/compile_error.h"
#include "tools/rc/lexer.h"

namespace rc {

namespace {

constexpr std::uint32_t kUtf8CodePage = 65001;

// Positions are ignored, so spacing does not matter, but 16 and 0x10 differ although their values
// are equal.
bool SameSpelling(std::span<const Token> a, std::span<const Token> b) {
    return std::ranges::equal(
        a, b, [](const Token& x, const Token& y) { return x.kind == y.kind && x.text == y.text; });
}

// The token at `index` of a directive line, which must be of `kind`.
const Token& Expect(std::span<const Token> line, std::size_t index, TokenKind kind,
                    const std::string& expected) {
    // There is no token to point at, so the last one on the line is used; a directive line holds
    // at least its '#'.
    if (index >= line.size()) {
        throw CompileError(line.back().position, "expected " + expected + ", found end of line");
    }
    if (line[index].kind != kind) {
        throw CompileError(line[index].position,
                           "expected " + expected + ", found " + Describe(line[index]));
    }
    return line[index];
}

void ExpectLineEnd(std::span<const Token> line, std::size_t index, const std::string& after) {
    if (index < line.size()) {
        throw CompileError(line[index].position,
                           "unexpected " + Describe(line[index]) + " after " + after);
    }
}

}  // namespace

Preprocessor::Preprocessor(SourceFinder& finder, WorkBudget& budget)
    : finder_(finder), budget_(budget) {}

std::vector<Token> Preprocessor::Run(const SourceFile& script) {
    // Only the script's own End token is appended, to close the list for the parser; Include drops
    // those of the headers.
    output_.push_back(ProcessFile(script, 0));
    return std::move(output_);
}

Token Preprocessor::ProcessFile(const SourceFile& file, int depth) {
    Lexer lexer(file.bytes, file.path);
    Token token = Read(lexer);
    while (token.kind != TokenKind::End) {
        if (token.kind != TokenKind::Hash) {
            Expand(token, token.position, nullptr);
            token = Read(lexer);
            continue;
        }
        if (!token.startsLine) {
            throw CompileError(token.position, "a directive's '#' must begin its line");
        }
        std::vector<Token> line{std::move(token)};
        // Reads one token too many: the first of the next line, or End. It is expanded only after
        // the directive has run, so a #define already applies to the first token below it.
        for (token = Read(lexer); !token.startsLine; token = Read(lexer)) {
            line.push_back(std::move(token));
        }
        RunDirective(line, file, depth);
    }
    return token;
}

Token Preprocessor::Read(Lexer& lexer) {
    Token token = lexer.Next();
    budget_.ChargeToken(token, token.position);
    return token;
}

void Preprocessor::RunDirective(std::span<const Token> line, const SourceFile& file, int depth) {
    // Index 0 is the '#', so the directive's name is at 1 and its arguments begin at 2. A '#'
    // alone on its line is an error.
    const std::string& name =
        Expect(line, 1, TokenKind::Identifier, "include, define or pragma after '#'").text;
    if (name == "include") {
        Include(line, depth);
    } else if (name == "define") {
        Define(line);
    } else if (name == "pragma") {
        Pragma(line, file);
    } else {
        throw CompileError(line[1].position, "unsupported directive '#" + Shorten(name) + "'");
    }
}

void Preprocessor::Include(std::span<const Token> line, int depth) {
    const Token& name = Expect(line, 2, TokenKind::String, "a file name in quotes after #include");
    ExpectLineEnd(line, 3, "the #include file name");
    // Stops a header that keeps including itself. The script has depth 0, so a file at the maximum
    // depth is still read, but an #include inside it is refused.
    if (depth >= kMaximumIncludeDepth) {
        throw CompileError(name.position, "#include nested more than " +
                                              std::to_string(kMaximumIncludeDepth) + " deep");
    }
    const SourceFile found = finder_.Find(name, "include file");
    if (!includedOnce_.contains(*found.path)) {
        ProcessFile(found, depth + 1);
    }
}

void Preprocessor::Define(std::span<const Token> line) {
    const Token& name = Expect(line, 2, TokenKind::Identifier, "a name after #define");
    // Expect has shown that index 2 exists, so this is valid even for "#define X", whose empty
    // body makes X expand to nothing.
    const std::span<const Token> body = line.subspan(3);
    // A parenthesis touching the name opens a parameter list; after a space it belongs to the
    // body. In "#define F(x)" the name is at column 9 and the parenthesis at 9 + 1 = 10, so it is
    // refused; "#define F (1)" is accepted. Names are ASCII, so their size in bytes equals their
    // width in columns.
    const bool parameterList =
        !body.empty() && body.front().kind == TokenKind::LeftParen &&
        body.front().position.line == name.position.line &&
        body.front().position.column == name.position.column + static_cast<int>(name.text.size());
    if (parameterList) {
        throw CompileError(body.front().position, "names with parameters are not supported");
    }
    const auto existing = definitions_.find(name.text);
    if (existing == definitions_.end()) {
        // The body is stored unexpanded. Names in it are looked up on use, so they may be defined
        // later than this one.
        definitions_.emplace(
            name.text,
            Definition{{body.begin(), body.end()}, name.position, MakeSharedName(name.text)});
    } else if (!SameSpelling(existing->second.body, body)) {
        throw CompileError(name.position, "'" + Shorten(name.text) +
                                              "' redefined differently (first at " +
                                              existing->second.definedAt.ToString() + ")");
    }
}

void Preprocessor::Pragma(std::span<const Token> line, const SourceFile& file) {
    const Token& kind = Expect(line, 2, TokenKind::Identifier, "once or code_page after #pragma");
    if (kind.text == "once") {
        ExpectLineEnd(line, 3, "#pragma once");
        // Takes effect for later #include lines; the rest of the current file is still processed.
        includedOnce_.insert(*file.path);
        return;
    }
    if (kind.text != "code_page") {
        throw CompileError(kind.position, "unsupported pragma '" + Shorten(kind.text) + "'");
    }
    Expect(line, 3, TokenKind::LeftParen, "'(' after code_page");
    const Token& page = Expect(line, 4, TokenKind::Number, "a code page number");
    Expect(line, 5, TokenKind::RightParen, "')' after the code page");
    ExpectLineEnd(line, 6, "#pragma code_page");
    // Accepting the page changes no state, as the lexer takes nothing but UTF-8.
    if (page.number != kUtf8CodePage) {
        throw CompileError(page.position, "code page " + Shorten(page.text) +
                                              " is not supported: the script must be UTF-8, "
                                              "code_page(65001)");
    }
}

// Places a token, or the tokens it stands for, in the output. `at` is where the name was used in
// the source, and `from` is the outermost name being replaced, null for a token that comes
// straight from a file.
void Preprocessor::Expand(const Token& token, const SourcePosition& at, const SharedName& from) {
    // Names that get replaced are charged too, so definitions that multiply each other pay for
    // their growth: with A as "B B" and B as "C C", one A costs 1 + 2 + 4 = 7 charges.
    budget_.ChargeToken(token, at);
    const auto definition =
        token.kind == TokenKind::Identifier ? definitions_.find(token.text) : definitions_.end();
    // A name is not replaced inside its own expansion, which ends cycles: with A as "B + 1" and B
    // as "A", A becomes "A + 1".
    const bool replace = definition != definitions_.end() &&
                         std::ranges::find(expanding_, token.text) == expanding_.end();
    if (!replace) {
        Token& placed = output_.emplace_back(token);
        placed.position = at;
        placed.expandedFrom = from;
        return;
    }
    // Each nested name is a further level of recursion, so this bounds the stack.
    if (expanding_.size() >= kMaximumExpansionDepth) {
        throw CompileError(
            at, "defined names nest more than " + std::to_string(kMaximumExpansionDepth) + " deep");
    }
    expanding_.push_back(definition->first);
    for (const Token& part : definition->second.body) {
        // An inner name passes on the outer one: a token reached through A and then B is marked as
        // coming from A.
        Expand(part, at, from ? from : definition->second.name);
    }
    // Released once its body is done, so the same name can be replaced again later, as in "A A".
    expanding_.pop_back();
}

}  // namespace rc
