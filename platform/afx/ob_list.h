// A doubly linked list of CObject pointers. Nodes come from blocks of the size given at
// construction, carved from one arena, so a node costs its own 24 bytes and no heap call of
// its own. The list does not own the objects it points to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/afx/exception.h"
#include "platform/afx/memory_arena.h"
#include "platform/afx/object.h"

using INT_PTR = std::intptr_t;

// A place in a list: null before the head and after the tail.
struct ListPosition;
using POSITION = ListPosition*;

class CObList : public CObject {
public:
    // Throws CInvalidArgException when `blockSize` is not positive.
    explicit CObList(INT_PTR blockSize = 10);
    ~CObList() override;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    INT_PTR GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    // The first and last elements; CInvalidArgException on an empty list.
    CObject* GetHead() const { return NodeAt(AsPosition(head_))->data; }
    CObject* GetTail() const { return NodeAt(AsPosition(tail_))->data; }

    // Throws CMemoryException when no node can be had, with the list unchanged.
    POSITION AddHead(CObject* element);
    // CInvalidArgException on an empty list.
    CObject* RemoveHead();
    // Drops every node and gives their blocks back; the objects are not touched.
    void RemoveAll() noexcept;
    // Trades all elements, nodes and blocks with `other`, without allocating: a list made
    // aside can take another's place only once it is whole.
    void Swap(CObList& other) noexcept;

    POSITION GetHeadPosition() const { return AsPosition(head_); }
    POSITION GetTailPosition() const { return AsPosition(tail_); }

    // Returns the element at `position` and moves it one step toward the tail (GetNext) or
    // the head (GetPrev). CInvalidArgException when `position` is null.
    CObject* GetNext(POSITION& position) const {
        const Node* node = NodeAt(position);
        position = AsPosition(node->next);
        return node->data;
    }
    CObject* GetPrev(POSITION& position) const {
        const Node* node = NodeAt(position);
        position = AsPosition(node->previous);
        return node->data;
    }

private:
    struct Node {
        Node* next;
        Node* previous;
        CObject* data;
    };

public:
    // What one element costs: its node, carved from a block with no header of its own.
    static constexpr std::size_t kNodeBytes = sizeof(Node);

private:
    static POSITION AsPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static const Node* NodeAt(POSITION position) {
        if (position == nullptr) {
            AfxThrowInvalidArgException();
        }
        return reinterpret_cast<const Node*>(position);
    }

    Node* NewNode();
    void GrowFreeList();

    INT_PTR blockSize_;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* freeNodes_ = nullptr;
    INT_PTR count_ = 0;
    afx::MemoryArena blocks_;
};
