/*
 * Keeps the list's nodes in two chains: the live one from head_ to tail_, and a free one linked
 * through next alone. AddHead takes a node from the free chain, which is refilled a block at a
 * time when empty, and RemoveHead returns it there. Memory goes back only as a whole, when the
 * list empties or is destroyed.
 */
#include "platform/afx/ob_list.h"

#include <new>
#include <utility>

#include "platform/afx/exception.h"

namespace {

INT_PTR CheckedBlockSize(INT_PTR blockSize) {
    if (blockSize <= 0) {
        AfxThrowInvalidArgException();
    }
    return blockSize;
}

}  // namespace

CObList::CObList(INT_PTR blockSize) : blockSize_(CheckedBlockSize(blockSize)) {}

CObList::~CObList() = default;

POSITION CObList::AddHead(CObject* element) {
    // Comes first because it can throw, and no link has changed yet.
    Node* node = NewNode();
    node->next = head_;
    node->previous = nullptr;
    node->data = element;
    if (head_ != nullptr) {
        head_->previous = node;
    } else {
        tail_ = node;
    }
    head_ = node;
    ++count_;
    return AsPosition(node);
}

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
    // From here next links the free chain, so head_ had to move on before this.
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
    count_ = 0;
    blocks_.ReleaseAll();
}

void CObList::Swap(CObList& other) noexcept {
    std::swap(blockSize_, other.blockSize_);
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
    std::swap(freeNodes_, other.freeNodes_);
    std::swap(count_, other.count_);
    blocks_.Swap(other.blocks_);
}

CObList::Node* CObList::NewNode() {
    if (freeNodes_ == nullptr) {
        GrowFreeList();
    }
    Node* node = freeNodes_;
    freeNodes_ = node->next;
    return node;
}

void CObList::GrowFreeList() {
    const auto nodes = static_cast<std::size_t>(blockSize_);
    // Beyond this limit the product below would wrap and yield a block too small for its nodes.
    if (nodes > SIZE_MAX / sizeof(Node)) {
        AfxThrowMemoryException();
    }
    auto* block = static_cast<Node*>(blocks_.Allocate(nodes * sizeof(Node)));
    // Threaded from the block's end so that nodes are handed out in address order.
    for (std::size_t i = nodes; i-- > 0;) {
        // With three nodes the loop links 2, 1, 0, leaving block[0] first.
        freeNodes_ = new (&block[i]) Node{freeNodes_, nullptr, nullptr};
    }
}
