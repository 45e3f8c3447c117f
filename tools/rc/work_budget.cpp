#include "tools/rc/work_budget.h"

#include <string>

#include "tools/rc/compile_error.h"

namespace rc {

void WorkBudget::ChargeFile(std::size_t bytes, const SourcePosition& at) {
    Charge(kStepsPerFile + bytes / kBytesPerStep, at);
}

void WorkBudget::ChargeToken(const Token& token, const SourcePosition& at) {
    Charge(1 + token.text.size() / kBytesPerStep, at);
}

void WorkBudget::Charge(std::uint64_t steps, const SourcePosition& at) {
    spent_ += steps;
    if (spent_ > kMaximumSteps) {
        throw CompileError(at, "the script takes more than " + std::to_string(kMaximumSteps) +
                                   " steps to read and expand: look for a file included or a "
                                   "name used too many times");
    }
}

}  // namespace rc
