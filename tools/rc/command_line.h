// What image_rc does with its arguments:
//   image_rc [-I folder]... -o tables.cpp script.rc
// Returns the exit status: 0 when the tables are written, 1 when the script has an error or
// a file cannot be read (reported on `errors`) or memory runs out, 2 for a wrong command line
// or an output that cannot or must not be written (output_file.h), which is left as it was.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace rc {

int RunCompiler(std::span<const std::string_view> arguments, std::ostream& errors);

}  // namespace rc
