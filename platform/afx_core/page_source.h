// Large blocks straight from the kernel for the arenas' large chunks, aligned for huge pages
// and asking for them, so that filling hundreds of megabytes costs one fault per 2 MiB rather
// than one per 4 KiB. Where the kernel maps the block but keeps its small pages, the block is
// still good. The source is one per process and replaceable, so that tests can count, refuse
// or watch what the arenas map.
#pragma once

#include <cstddef>

namespace afx {

// A huge page on this machine's processors.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

struct PageSource {
    // A block of `bytes` (a positive multiple of kHugePageBytes), aligned to kHugePageBytes;
    // null when the system refuses it.
    void* (*map)(std::size_t bytes) noexcept;
    // Gives back a block `map` handed out, with the same `bytes`.
    void (*unmap)(void* block, std::size_t bytes) noexcept;
};

// The kernel's anonymous memory, with transparent huge pages asked for.
PageSource SystemPageSource() noexcept;

// The source arenas map their next large chunks from; the kernel's unless replaced.
PageSource CurrentPageSource() noexcept;

// Makes `source` the current one and returns the one it replaces. A block goes back to the
// source that mapped it, whatever is current by then.
PageSource ExchangePageSource(PageSource source) noexcept;

}  // namespace afx
