// The platform's calls for the version resource, over the compiled one.
#include <cstring>
#include <optional>

#include "platform/user/resources.h"
#include "platform/user/user.h"

namespace {

constexpr DWORD kFixedSignature = 0xFEEF04BD;
constexpr DWORD kFixedStructVersion = 0x00010000;

// The high word is widened to a DWORD before the shift, so none of its bits are lost: 1 and 0 give
// 0x00010000, 0 and 1 give 0x00000001.
DWORD HighLow(WORD high, WORD low) {
    return DWORD{high} << 16 | low;
}

// What LockResource hands out: the fixed part, built once from the compiled resource.
struct VersionBlock {
    VS_FIXEDFILEINFO fixed;
};

// The block is built on the first call and then kept for the rest of the run, so its address can
// serve as a lasting handle. A missing version is remembered as well: later calls give null again
// without asking user::Version().
const VersionBlock* TheVersionBlock() {
    static const std::optional<VersionBlock> block = []() -> std::optional<VersionBlock> {
        const user::VersionInfo* version = user::Version();
        if (version == nullptr) {
            return std::nullopt;
        }
        const auto& file = version->fileVersion;
        const auto& product = version->productVersion;
        return VersionBlock{{kFixedSignature, kFixedStructVersion, HighLow(file[0], file[1]),
                             HighLow(file[2], file[3]), HighLow(product[0], product[1]),
                             HighLow(product[2], product[3]), version->fileFlagsMask,
                             version->fileFlags, version->fileOS, version->fileType,
                             version->fileSubtype, 0, 0}};
    }();
    return block ? &*block : nullptr;
}

}  // namespace

// The type is compared as a pointer value, not as text, so only RT_VERSION itself matches.
HRSRC FindResourceA(HINSTANCE /*module*/, LPCSTR name, LPCSTR type) {
    if (type != RT_VERSION) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const user::VersionInfo* version = user::Version();
    const VersionBlock* block = TheVersionBlock();
    // The block is tested first because version->id must not be read when there is no version.
    if (block == nullptr || user::ResourceIdOf(name) != version->id) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The handle is the block itself: there is nothing to load.
    return reinterpret_cast<HRSRC>(const_cast<VersionBlock*>(block));
}

HGLOBAL LoadResource(HINSTANCE /*module*/, HRSRC resource) {
    return resource;
}

// The pointer leads into static storage, so the caller has nothing to free.
const void* LockResource(HGLOBAL loaded) {
    return loaded;
}

// Only the root query, a single backslash, is answered; on FALSE both outputs keep their old
// values. The buffer points into the block rather than to a copy, and the length is in bytes.
BOOL VerQueryValueA(const void* block, LPCSTR subBlock, void** buffer, UINT* length) {
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr ||
        std::strcmp(subBlock, "\\") != 0) {
        return FALSE;
    }
    const auto* version = static_cast<const VersionBlock*>(block);
    *buffer = const_cast<VS_FIXEDFILEINFO*>(&version->fixed);
    *length = sizeof version->fixed;
    return TRUE;
}
