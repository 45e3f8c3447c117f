// A compiled accelerator table: the keys of one ACCELERATORS resource, each a virtual key with
// the modifiers it needs exactly and the command it gives.
#pragma once

#include <span>

#include "platform/gdi/gdi.h"

namespace user {

struct AcceleratorEntry {
    BYTE flags;    // FVIRTKEY, with FCONTROL, FSHIFT and FALT as the key needs them
    WORD key;      // the virtual key
    WORD command;  // the WM_COMMAND identifier
};

struct AcceleratorTable {
    int id;
    WORD language;
    std::span<const AcceleratorEntry> entries;  // in script order: the first match wins
};

}  // namespace user
