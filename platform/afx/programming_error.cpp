/*
 * Writes a printf-style message to stderr and aborts, so control never returns; the arguments must
 * match the format.
 */
#include "platform/afx/programming_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace afx {

void ProgrammingError(const char* format, ...) {
    std::fputs("programming error: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace afx
