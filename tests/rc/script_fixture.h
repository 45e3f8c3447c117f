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

// Every token of `text` as the lexer reads it from a file `fileName`, the End token last.
// Throws CompileError.
std::vector<Token> TokenizeText(const std::string& text, const std::string& fileName = kScriptName);

// "test.rc" holding `script`, plus `others` by path, and `unreadable` paths whose reads fail
// with the reason given.
CompileResult CompileText(const std::string& script,
                          const std::map<std::string, std::string>& others = {},
                          const std::map<std::string, std::string>& unreadable = {});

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
