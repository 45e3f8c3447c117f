// The one limit on the work of a compile, so that no script takes hours or all memory however
// its files include each other or its names nest. Every file read, every token read from a
// file, every token met while names are replaced and every icon image decoded is charged
// against it: a file costs kStepsPerFile steps plus one for each kBytesPerStep bytes, a token
// one step plus one for each kBytesPerStep bytes of its text, an icon image one step plus one
// for each kBytesPerStep bytes and each kPixelsPerStep pixels. Going over throws CompileError at
// the position given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/rc/source_position.h"
#include "tools/rc/token.h"

namespace rc {

class WorkBudget {
public:
    static constexpr std::uint64_t kMaximumSteps = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kStepsPerFile = 64;
    static constexpr std::uint64_t kBytesPerStep = 16;
    static constexpr std::uint64_t kPixelsPerStep = 16;

    void ChargeFile(std::size_t bytes, const SourcePosition& at);
    void ChargeToken(const Token& token, const SourcePosition& at);
    void ChargeImage(std::size_t bytes, std::uint64_t pixels, const SourcePosition& at);

private:
    // `suspect` names what to look for when the budget runs out.
    void Charge(std::uint64_t steps, const SourcePosition& at, std::string_view suspect);

    std::uint64_t spent_ = 0;
};

}  // namespace rc
