// Size arithmetic in 64 bits that remembers an overflow, so that a whole expression such as
// height * stride + offset is checked once, before anything is allocated from it.
#pragma once

#include <cstdint>

namespace gdi {

class CheckedSize {
public:
    constexpr CheckedSize(std::uint64_t value) : value_(value) {}

    CheckedSize operator+(CheckedSize other) const;
    CheckedSize operator*(CheckedSize other) const;

    bool Overflowed() const { return overflowed_; }
    // Meaningful only when !Overflowed().
    std::uint64_t Value() const { return value_; }
    // False on overflow, so a comparison against a limit needs no separate check.
    bool AtMost(std::uint64_t limit) const { return !overflowed_ && value_ <= limit; }

private:
    std::uint64_t value_;
    bool overflowed_ = false;
};

}  // namespace gdi
