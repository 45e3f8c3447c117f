// An ACCELERATORS resource after its name and keyword: BEGIN, one key per line, END. A line
// reads "key, command [, option ...]": the key is one letter or digit in quotes (either case
// names the same key) or a virtual key by number or defined name (VK_F9); the options are
// VIRTKEY, CONTROL, SHIFT, ALT, and NOINVERT, which changes nothing here.
//
// Every key must be a virtual key (VIRTKEY): keys by character ("o" alone, "^O", 111) depend
// on the keyboard layout and are refused, as is a second line with the same key and
// modifiers in one table. Faults throw CompileError at the line's key.
#pragma once

#include <cstdint>

#include "tools/rc/script.h"
#include "tools/rc/token_cursor.h"

namespace rc {

ScriptAcceleratorTable ParseAccelerators(TokenCursor& cursor, std::uint16_t id,
                                         std::uint16_t language);

}  // namespace rc
