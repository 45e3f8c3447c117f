/*
 * Answers each lookup with a linear search by identifier through one span of kModuleResources, and
 * hands out pointers or views into that table, not copies.
 */
#include "platform/user/resources.h"

#include <algorithm>

#include "platform/user/resource_table.h"

namespace user {

namespace {

template <typename Resource>
const Resource* FindById(std::span<const Resource> resources, int id) {
    // With duplicate identifiers the first entry would win; a miss becomes null here, which
    // FindString turns into nullopt.
    const auto found = std::ranges::find(resources, id, &Resource::id);
    return found == resources.end() ? nullptr : &*found;
}

}  // namespace

std::optional<int> ResourceIdOf(LPCSTR name) {
    const auto value = reinterpret_cast<UINT_PTR>(name);
    // Identifiers fit in 16 bits, so a larger value is a real string pointer. A null name passes
    // as identifier 0.
    if (value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

const DialogTemplate* FindDialog(int id) {
    return FindById(kModuleResources.dialogs, id);
}

std::optional<std::u16string_view> FindString(int id) {
    const StringResource* entry = FindById(kModuleResources.strings, id);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->text;
}

const IconGroup* FindIconGroup(int id) {
    return FindById(kModuleResources.iconGroups, id);
}

const AcceleratorTable* FindAccelerators(int id) {
    return FindById(kModuleResources.acceleratorTables, id);
}

const VersionInfo* Version() {
    return kModuleResources.version;
}

}  // namespace user
