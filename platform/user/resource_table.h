// Every resource of the program, as the resource compiler emits them from the script.
#pragma once

#include <span>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/user/accelerator_table.h"
#include "platform/user/dialog_template.h"
#include "platform/user/icon_group.h"
#include "platform/user/version_info.h"

namespace user {

struct StringResource {
    int id;
    WORD language;
    std::u16string_view text;
};

struct ResourceTable {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const IconGroup> iconGroups;
    std::span<const AcceleratorTable> acceleratorTables;
    const VersionInfo* version;  // null when the script has none
};

// The executable's own resources: the tables compiled from the one script it links
// (rc_add_resources), the program's from res/ or a test's from its fixture script.
extern const ResourceTable kModuleResources;

}  // namespace user
