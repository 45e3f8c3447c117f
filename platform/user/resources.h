// Looking up the program's compiled resources by identifier. Each resource type keeps one
// resource per identifier (the compiler refuses duplicates), so a lookup needs no language.
#pragma once

#include <optional>
#include <string_view>

#include "platform/user/accelerator_table.h"
#include "platform/user/dialog_template.h"
#include "platform/user/icon_group.h"
#include "platform/user/version_info.h"

namespace user {

// The identifier a MAKEINTRESOURCEA name carries; nullopt for a name by string, which compiled
// resources never have.
std::optional<int> ResourceIdOf(LPCSTR name);

// Null when there is no such template.
const DialogTemplate* FindDialog(int id);

// The string-table entry; nullopt when there is none (an entry may be empty).
std::optional<std::u16string_view> FindString(int id);

// Null when there is no such icon.
const IconGroup* FindIconGroup(int id);

// Null when there is no such table.
const AcceleratorTable* FindAccelerators(int id);

// Null when the program has no version resource.
const VersionInfo* Version();

}  // namespace user
