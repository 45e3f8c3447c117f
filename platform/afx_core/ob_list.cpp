/*
 * Takes elements off the list's head, empties and swaps lists, and fetches blocks for new nodes.
 * RemoveHead puts nodes on freeNodes_, which adding uses up before it carves from unusedNodes_.
 * NewBlocks overwrites the range from unusedNodes_ to blockEnd_, so it must be called only when
 * that range is used up.
 */
#include "platform/afx_core/ob_list.h"

#include <utility>

#include "platform/afx_core/exception.h"

namespace {

// NewBlocks converts the block size to unsigned and divides by it, so only positive values may
// reach it.
INT_PTR CheckedBlockSize(INT_PTR blockSize) {
    if (blockSize <= 0) {
        AfxThrowInvalidArgException();
    }
    return blockSize;
}

}  // namespace

CObList::CObList(INT_PTR blockSize) : blockSize_(CheckedBlockSize(blockSize)) {}

CObList::~CObList() = default;

CObject* CObList::RemoveHead() {
    if (head_ == nullptr) {
        AfxThrowInvalidArgException();
    }
    Node* node = head_;
    CObject* element = node->data;
    head_ = node->next;
    if (head_ != nullptr) {
        head_->previous = nullptr;
    } else {
        tail_ = nullptr;
    }
    // The free list reuses the node's next link, so head_ has to be moved on before this.
    node->next = freeNodes_;
    freeNodes_ = node;
    // The last node gone: give the blocks back rather than keep them for a list that may
    // never grow again.
    if (--count_ == 0) {
        RemoveAll();
    }
    return element;
}

void CObList::RemoveAll() noexcept {
    head_ = nullptr;
    tail_ = nullptr;
    freeNodes_ = nullptr;
    unusedNodes_ = nullptr;
    blockEnd_ = nullptr;
    count_ = 0;
    // The pointers cleared above all led into this memory.
    blocks_.ReleaseAll();
}

void CObList::Swap(CObList& other) noexcept {
    std::swap(blockSize_, other.blockSize_);
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
    std::swap(freeNodes_, other.freeNodes_);
    std::swap(unusedNodes_, other.unusedNodes_);
    std::swap(blockEnd_, other.blockEnd_);
    std::swap(count_, other.count_);
    blocks_.Swap(other.blocks_);
}

void CObList::NewBlocks(std::size_t nodes) {
    const auto blockNodes = static_cast<std::size_t>(blockSize_);
    if (blockNodes > SIZE_MAX / sizeof(Node)) {
        AfxThrowMemoryException();
    }
    // Rounds up to whole blocks: 25 nodes in blocks of 10 ask for 1 + 24 / 10 = 3. The arena may
    // return fewer, so blockEnd_ is set from run.count.
    const std::size_t blocks = nodes <= 1 ? 1 : 1 + (nodes - 1) / blockNodes;
    const afx::MemoryArena::Run run = blocks_.AllocateRun(blockNodes * sizeof(Node), blocks);
    unusedNodes_ = reinterpret_cast<Node*>(run.first);
    blockEnd_ = unusedNodes_ + run.count * blockNodes;
}
