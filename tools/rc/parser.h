// Turns the preprocessed tokens into the script's resources: LANGUAGE statements, and
// DIALOGEX, ICON, ACCELERATORS, VERSIONINFO and STRINGTABLE resources. Each resource type
// keeps one resource per identifier. Icon files are read through `finder`, beside the file
// whose ICON statement names them first, and their images charged to `budget`.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "tools/rc/script.h"
#include "tools/rc/source_finder.h"
#include "tools/rc/token_cursor.h"
#include "tools/rc/work_budget.h"

namespace rc {

class Parser {
public:
    Parser(std::vector<Token> tokens, SourceFinder& finder, WorkBudget& budget);

    // Throws CompileError.
    ResourceScript Parse();

private:
    void ParseStringTable();
    void ParseIcon(std::uint16_t id);
    // Records that `id` of `type` is taken; a second claim is an error at `at`.
    void Claim(std::string_view type, std::uint32_t id, const SourcePosition& at);

    TokenCursor cursor_;
    SourceFinder& finder_;
    WorkBudget& budget_;
    std::uint16_t language_ = 0;  // LANG_NEUTRAL until a LANGUAGE statement
    ResourceScript script_;
    std::map<std::pair<std::string_view, std::uint32_t>, SourcePosition> claimed_;
};

}  // namespace rc
