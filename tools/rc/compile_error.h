// A fault in the script or in a file it names, reported as "file:line:column: message". The
// stages throw it to unwind; Compile() hands it back as a value.
#pragma once

#include <stdexcept>
#include <string>

#include "tools/rc/source_position.h"

namespace rc {

class CompileError : public std::runtime_error {
public:
    CompileError(const SourcePosition& where, const std::string& message)
        : std::runtime_error(where.ToString() + ": " + message) {}
};

}  // namespace rc
