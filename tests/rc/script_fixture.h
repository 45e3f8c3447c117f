// Runs the compiler's stages on scripts given as strings. The main script is "test.rc"; the
// repository's top folder is the include folder, as in the build.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/rc/compiler.h"
#include "tools/rc/script.h"
#include "tools/rc/token.h"

namespace rc::test {

inline constexpr const char* kScriptName = "test.rc";

// "test.rc" holding `script`, plus `others` by path.
CompileResult CompileText(const std::string& script,
                          const std::map<std::string, std::string>& others = {});

// Throws CompileError.
ResourceScript ParseText(const std::string& script,
                         const std::map<std::string, std::string>& others = {});

// The preprocessed tokens of "test.rc", without the final End token. Throws CompileError.
std::vector<Token> PreprocessText(const std::string& script,
                                  const std::map<std::string, std::string>& others = {},
                                  const std::vector<std::string>& includeFolders = {});

// The script with the platform's style header included before it.
std::string WithStyles(const std::string& script);

}  // namespace rc::test
