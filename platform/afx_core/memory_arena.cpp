/*
 * Obtains, links and frees the chunks from which the arena's inline Allocate carves pieces. When
 * the newest chunk lacks room, AllocateFromNewChunk maps a chunk or takes one from the heap, puts
 * it at the front of the list and points cursor_ and end_ at what is left after the first piece.
 * Each chunk's header records its size and how to free it, which ReleaseAll follows.
 */
#include "platform/afx_core/memory_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/afx_core/exception.h"
#include "platform/afx_core/page_source.h"

namespace afx {

constexpr std::size_t MemoryArena::kHeaderBytes = RoundUp(sizeof(Chunk));

MemoryArena::~MemoryArena() {
    ReleaseAll();
}

MemoryArena::Chunk* MemoryArena::MapChunk(std::size_t bytes) {
    // Rounds up to whole huge pages, which works as a mask because their size is a power of two: 2
    // MiB and one byte become 4 MiB.
    const std::size_t mapped = (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const PageSource source = CurrentPageSource();
    void* memory = source.map(mapped);
    return memory == nullptr ? nullptr : new (memory) Chunk{nullptr, mapped, source.unmap};
}

MemoryArena::Chunk* MemoryArena::NewHeapChunk(std::size_t bytes) {
    void* memory = MapOutOfMemory([bytes] { return ::operator new(bytes); });
    return new (memory) Chunk{nullptr, bytes, nullptr};
}

void* MemoryArena::AllocateFromNewChunk(std::size_t bytes) {
    // A request too large to round up to whole huge pages with a header cannot be met by any
    // system.
    if (bytes > SIZE_MAX - kHeaderBytes - 2 * kHugePageBytes) {
        AfxThrowMemoryException();
    }
    const std::size_t needed = kHeaderBytes + RoundUp(std::max<std::size_t>(bytes, 1));
    Chunk* chunk = nullptr;
    if (heldBytes_ >= kMappedFromBytes || needed > kLargestHeapChunkBytes) {
        // With 64 MiB held, a small request maps 4 MiB, a sixteenth; below 32 MiB held, the
        // one-huge-page minimum decides.
        chunk = MapChunk(std::max({needed, kHugePageBytes, heldBytes_ / kMappedShare}));
    }
    if (chunk == nullptr) {
        // Reached for small arenas and also when mapping was refused. The first chunk is 4096 - 64
        // = 4032 bytes, the next 8128, unless the request needs more.
        chunk = NewHeapChunk(std::max(nextHeapChunkBytes_ - kLibraryOverhead, needed));
        nextHeapChunkBytes_ = std::min(nextHeapChunkBytes_ * 2, kLargestHeapChunkBytes);
    }
    // Nothing from here on can throw, so a refused allocation above leaves the arena as it was.
    chunk->older = newest_;
    newest_ = chunk;
    heldBytes_ += chunk->bytes;
    cursor_ = reinterpret_cast<std::byte*>(chunk) + needed;
    end_ = reinterpret_cast<std::byte*>(chunk) + chunk->bytes;
    return reinterpret_cast<std::byte*>(chunk) + kHeaderBytes;
}

void MemoryArena::Swap(MemoryArena& other) noexcept {
    std::swap(newest_, other.newest_);
    std::swap(cursor_, other.cursor_);
    std::swap(end_, other.end_);
    std::swap(nextHeapChunkBytes_, other.nextHeapChunkBytes_);
    std::swap(heldBytes_, other.heldBytes_);
}

void MemoryArena::ReleaseAll() noexcept {
    while (newest_ != nullptr) {
        // The header lies inside the memory about to be freed, so it is copied out first.
        const Chunk chunk = *newest_;
        newest_->~Chunk();
        if (chunk.unmap != nullptr) {
            chunk.unmap(newest_, chunk.bytes);
        } else {
            ::operator delete(newest_);
        }
        newest_ = chunk.older;
    }
    cursor_ = nullptr;
    end_ = nullptr;
    nextHeapChunkBytes_ = kFirstChunkBytes;
    heldBytes_ = 0;
}

}  // namespace afx
