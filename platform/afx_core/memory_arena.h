// Memory handed out in pieces carved from large chunks and given back all at once. Pieces
// cost no per-piece header, which is what lets a list node or a small record cost only its
// own size. Chunks start small and double, so a short list stays small; from 2 MiB on they
// are mapped from the current page source (platform/afx_core/page_source.h) in huge pages, and
// taken from operator new as the small ones are where the source refuses.
#pragma once

#include <algorithm>
#include <cstddef>

namespace afx {

class MemoryArena {
public:
    // Every piece is aligned for any object type.
    static constexpr std::size_t kAlignment = alignof(std::max_align_t);

    // What a piece of `bytes` takes from its chunk: the next multiple of kAlignment.
    static constexpr std::size_t RoundUp(std::size_t bytes) {
        return (bytes + kAlignment - 1) & ~(kAlignment - 1);
    }

    constexpr MemoryArena() = default;
    ~MemoryArena();
    MemoryArena(const MemoryArena&) = delete;
    MemoryArena& operator=(const MemoryArena&) = delete;

    // A piece of `bytes` (at least 1) that stays valid until ReleaseAll. Throws
    // CMemoryException when the system refuses, with the arena unchanged.
    void* Allocate(std::size_t bytes) {
        // The room left is a multiple of kAlignment, so a request that fits still fits rounded.
        if (bytes != 0 && bytes <= static_cast<std::size_t>(end_ - cursor_)) {
            std::byte* piece = cursor_;
            cursor_ += RoundUp(bytes);
            return piece;
        }
        return AllocateFromNewChunk(bytes);
    }

    // Pieces side by side, each of `bytes` (at least 1) and rounded as Allocate rounds it.
    struct Run {
        std::byte* first;
        std::size_t count;
    };
    // Up to `most` pieces (at least one) in one go: as many as the newest chunk still holds,
    // or, when it holds none, one from a new chunk and as many more as fit after it. Throws
    // CMemoryException as Allocate does.
    [[nodiscard]] Run AllocateRun(std::size_t bytes, std::size_t most) {
        const std::size_t piece = RoundUp(bytes == 0 ? 1 : bytes);
        auto* first = static_cast<std::byte*>(Allocate(piece));
        const std::size_t room = static_cast<std::size_t>(end_ - cursor_) / piece;
        const std::size_t more = most <= 1 ? 0 : std::min(most - 1, room);
        cursor_ += more * piece;
        return {first, 1 + more};
    }

    // Frees every chunk, mapped ones back to the source that mapped them; the next Allocate
    // starts small again.
    void ReleaseAll() noexcept;

    // Trades every chunk with `other`; the pieces stay where they are.
    void Swap(MemoryArena& other) noexcept;

private:
    struct Chunk {
        Chunk* older;
        std::size_t bytes;
        // Null for a chunk from operator new.
        void (*unmap)(void* block, std::size_t bytes) noexcept;
    };
    // Heap chunks leave room for the C library's own header, so that a chunk served by whole
    // pages does not spill into one more page.
    static constexpr std::size_t kLibraryOverhead = 64;
    static constexpr std::size_t kFirstChunkBytes = 4096;
    static constexpr std::size_t kLargestHeapChunkBytes = std::size_t{1} << 20;
    // Chunks are mapped once the arena holds this much, each a sixteenth of what it holds (at
    // least a huge page), so that what the last chunk leaves unused stays a small share.
    static constexpr std::size_t kMappedFromBytes = std::size_t{4} << 20;
    static constexpr std::size_t kMappedShare = 16;

    static const std::size_t kHeaderBytes;

    void* AllocateFromNewChunk(std::size_t bytes);
    // Null when the page source refuses.
    static Chunk* MapChunk(std::size_t bytes);
    static Chunk* NewHeapChunk(std::size_t bytes);

    Chunk* newest_ = nullptr;
    std::byte* cursor_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t nextHeapChunkBytes_ = kFirstChunkBytes;
    std::size_t heldBytes_ = 0;
};

}  // namespace afx
