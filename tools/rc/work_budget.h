// The one limit on the work of a compile, so that no script takes hours or all memory however
// its files include each other or its names nest. Every file read, every token read from a
// file and every token met while names are replaced is charged against it: a file costs
// kStepsPerFile steps plus one for each kBytesPerStep bytes, a token one step plus one for
// each kBytesPerStep bytes of its text. Going over throws CompileError at the position given.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/rc/source_position.h"
#include "tools/rc/token.h"

namespace rc {

class WorkBudget {
public:
    static constexpr std::uint64_t kMaximumSteps = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kStepsPerFile = 64;
    static constexpr std::uint64_t kBytesPerStep = 16;

    void ChargeFile(std::size_t bytes, const SourcePosition& at);
    void ChargeToken(const Token& token, const SourcePosition& at);

private:
    void Charge(std::uint64_t steps, const SourcePosition& at);

    std::uint64_t spent_ = 0;
};

}  // namespace rc
