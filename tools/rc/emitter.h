// Writes the C++ source that defines user::kModuleResources (platform/user/resource_table.h)
// for a compiled script: the tables the window layer looks its resources up in.
#pragma once

#include <string>
#include <string_view>

#include "tools/rc/script.h"

namespace rc {

// `scriptName` only goes into the heading comment.
std::string EmitResourceTables(const ResourceScript& script, std::string_view scriptName);

}  // namespace rc
