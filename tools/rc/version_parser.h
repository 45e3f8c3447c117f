// A VERSIONINFO resource after its name and keyword: the fixed-info statements, then BEGIN,
// a StringFileInfo block of string tables and a VarFileInfo block of values, and END.
#pragma once

#include <cstdint>

#include "tools/rc/script.h"
#include "tools/rc/token_cursor.h"

namespace rc {

ScriptVersion ParseVersionInfo(TokenCursor& cursor, std::uint16_t id, std::uint16_t language);

}  // namespace rc
