// A mistake in the program rather than in its input (a binding to a control its dialog lacks,
// a second application object): says what on stderr and aborts, in every kind of build.
#pragma once

namespace afx {

[[noreturn]] void ProgrammingError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace afx
