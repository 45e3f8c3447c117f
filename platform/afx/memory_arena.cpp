/*
 * Serves the requests that the current chunk cannot hold, and frees or trades whole chunks. Chunks
 * form a list from newest to oldest, while cursor_ and end_ bound the free room of the newest one.
 * Room left in an older chunk is not used again.
 */
#include "platform/afx/memory_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/afx/exception.h"

namespace afx {

constexpr std::size_t MemoryArena::kHeaderBytes = RoundUp(sizeof(Chunk));

MemoryArena::~MemoryArena() {
    ReleaseAll();
}

void* MemoryArena::AllocateFromNewChunk(std::size_t bytes) {
    // A request too large to round up and carry a header cannot be met by any system.
    if (bytes > SIZE_MAX - kHeaderBytes - kAlignment) {
        AfxThrowMemoryException();
    }
    const std::size_t rounded = RoundUp(std::max<std::size_t>(bytes, 1));
    const std::size_t chunkBytes = std::max(nextChunkBytes_, kHeaderBytes + rounded);
    // Obtained before any member changes, so a refusal leaves the arena as it was.
    void* memory = MapOutOfMemory([chunkBytes] { return ::operator new(chunkBytes); });

    auto* chunk = new (memory) Chunk{newest_};
    newest_ = chunk;
    std::byte* start = static_cast<std::byte*>(memory) + kHeaderBytes;
    cursor_ = start + rounded;
    end_ = static_cast<std::byte*>(memory) + chunkBytes;
    // The first size, 4032, grows to 4032 * 2 + 64 = 8128, again 64 below a power of two.
    nextChunkBytes_ = std::min(nextChunkBytes_ * 2 + kLibraryOverhead, kLargestChunkBytes);
    return start;
}

void MemoryArena::Swap(MemoryArena& other) noexcept {
    std::swap(newest_, other.newest_);
    std::swap(cursor_, other.cursor_);
    std::swap(end_, other.end_);
    std::swap(nextChunkBytes_, other.nextChunkBytes_);
}

void MemoryArena::ReleaseAll() noexcept {
    while (newest_ != nullptr) {
        // Read first, since the link is freed with its chunk.
        Chunk* older = newest_->older;
        newest_->~Chunk();
        ::operator delete(newest_);
        newest_ = older;
    }
    cursor_ = nullptr;
    end_ = nullptr;
    nextChunkBytes_ = kFirstChunkBytes;
}

}  // namespace afx
