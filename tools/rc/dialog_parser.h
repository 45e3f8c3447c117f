// A DIALOGEX resource after its name and keyword: "x, y, cx, cy", the optional statements
// (STYLE, EXSTYLE, CAPTION, FONT, LANGUAGE), then BEGIN, the controls and END.
#pragma once

#include <cstdint>

#include "tools/rc/script.h"
#include "tools/rc/token_cursor.h"

namespace rc {

ScriptDialog ParseDialogEx(TokenCursor& cursor, std::uint16_t id, std::uint16_t language);

}  // namespace rc
