/*
 * Adds and multiplies sizes so that an overflow in either operand or in the operation itself marks
 * the result, and the mark carries through the rest of the expression.
 */
#include "platform/gdi/dib/checked_size.h"

namespace gdi {

CheckedSize CheckedSize::operator+(CheckedSize other) const {
    CheckedSize sum(0);
    // An operand already marked skips the addition and leaves the value at 0.
    sum.overflowed_ = overflowed_ || other.overflowed_ ||
                      __builtin_add_overflow(value_, other.value_, &sum.value_);
    return sum;
}

CheckedSize CheckedSize::operator*(CheckedSize other) const {
    CheckedSize product(0);
    product.overflowed_ = overflowed_ || other.overflowed_ ||
                          __builtin_mul_overflow(value_, other.value_, &product.value_);
    return product;
}

}  // namespace gdi
