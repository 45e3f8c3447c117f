#include "platform/afx_core/page_source.h"

#include <sys/mman.h>

#include <cstdint>
#include <utility>

namespace afx {
namespace {

void* MapHugePages(std::size_t bytes) noexcept {
    // The kernel aligns only to 4 KiB: map one huge page more and trim both ends.
    if (bytes == 0 || bytes % kHugePageBytes != 0 || bytes > SIZE_MAX - kHugePageBytes) {
        return nullptr;
    }
    const std::size_t reserved = bytes + kHugePageBytes;
    void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (rawStart + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::size_t head = start - rawStart;
    if (head != 0) {
        munmap(raw, head);
    }
    munmap(reinterpret_cast<void*>(start + bytes), kHugePageBytes - head);
    void* block = reinterpret_cast<void*>(start);
    // A refusal leaves small pages, which serve as well, only slower.
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void UnmapPages(void* block, std::size_t bytes) noexcept {
    munmap(block, bytes);
}

constinit PageSource current{&MapHugePages, &UnmapPages};

}  // namespace

PageSource SystemPageSource() noexcept {
    return {&MapHugePages, &UnmapPages};
}

PageSource CurrentPageSource() noexcept {
    return current;
}

PageSource ExchangePageSource(PageSource source) noexcept {
    return std::exchange(current, source);
}

}  // namespace afx
