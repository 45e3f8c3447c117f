// Memory handed out in pieces carved from large chunks and given back all at once. Pieces
// cost no per-piece header, which is what lets a list node or a small record cost only its
// own size. Chunks start small and double, so a short list stays small.
#pragma once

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

    // Frees every chunk; the next Allocate starts small again.
    void ReleaseAll() noexcept;

    // Trades every chunk with `other`; the pieces stay where they are.
    void Swap(MemoryArena& other) noexcept;

private:
    struct Chunk {
        Chunk* older;
    };
    // Sizes leave room for the C library's own header, so that a chunk served by whole pages
    // does not spill into one more page.
    static constexpr std::size_t kLibraryOverhead = 64;
    static constexpr std::size_t kFirstChunkBytes = 4096 - kLibraryOverhead;
    static constexpr std::size_t kLargestChunkBytes = (std::size_t{1} << 20) - kLibraryOverhead;

    static const std::size_t kHeaderBytes;

    void* AllocateFromNewChunk(std::size_t bytes);

    Chunk* newest_ = nullptr;
    std::byte* cursor_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t nextChunkBytes_ = kFirstChunkBytes;
};

}  // namespace afx
