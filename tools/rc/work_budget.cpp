/*
 * Keeps one running count of steps, which the public methods feed through Charge after converting
 * files, tokens and images to steps.
 */
#include "tools/rc/work_budget.h"

#include <string>

#include "tools/rc/compile_error.h"

namespace rc {

namespace {

constexpr std::string_view kTextSuspect = "a file included or a name used too many times";

}  // namespace

void WorkBudget::ChargeFile(std::size_t bytes, const SourcePosition& at) {
    // The division drops the remainder: 100 bytes cost 64 + 6 = 70 steps, and an empty file still
    // costs 64.
    Charge(kStepsPerFile + bytes / kBytesPerStep, at, kTextSuspect);
}

void WorkBudget::ChargeToken(const Token& token, const SourcePosition& at) {
    Charge(1 + token.text.size() / kBytesPerStep, at, kTextSuspect);
}

void WorkBudget::ChargeImage(std::size_t bytes, std::uint64_t pixels, const SourcePosition& at) {
    Charge(1 + bytes / kBytesPerStep + pixels / kPixelsPerStep, at,
           "an icon file used too many times or with too many images");
}

void WorkBudget::Charge(std::uint64_t steps, const SourcePosition& at, std::string_view suspect) {
    spent_ += steps;
    // Exactly kMaximumSteps is still allowed. The count is not lowered on a throw, so the budget
    // stays spent.
    if (spent_ > kMaximumSteps) {
        throw CompileError(at, "the script takes more than " + std::to_string(kMaximumSteps) +
                                   " steps to read and expand: look for " + std::string(suspect));
    }
}

}  // namespace rc
