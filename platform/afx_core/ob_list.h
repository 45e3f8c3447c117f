// A doubly linked list of CObject pointers. Nodes come from blocks of the size given at
// construction, carved from one arena, so a node costs its own 24 bytes and no heap call of
// its own. The list does not own the objects it points to. Adding at the head is inline and,
// with no node given back, only moves a cursor through the newest block, so that filling a
// list of millions costs little more than writing its nodes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/afx_core/exception.h"
#include "platform/afx_core/memory_arena.h"
#include "platform/afx_core/object.h"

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
    POSITION AddHead(CObject* element) {
        Node* node = TakeNode();
        LinkAtHead(node, element);
        return AsPosition(node);
    }
    // Adds element(0), element(1) ... element(count - 1) at the head in turn, as as many
    // AddHead calls would, calling element(i) once a node is had for it. `element` must not
    // throw or touch the list. Throws CMemoryException when no node can be had, with the
    // elements added until then in the list.
    template <typename Element>
    void AddHeadEach(std::size_t count, Element&& element) {
        for (std::size_t i = 0; i < count;) {
            if (freeNodes_ != nullptr) {
                LinkAtHead(TakeNode(), element(i++));
                continue;
            }
            if (unusedNodes_ == blockEnd_) {
                NewBlocks(count - i);
            }
            // The rest of the blocks, each node written once: its neighbour toward the head is
            // the next one carved, except for the new head.
            const std::size_t take =
                std::min(count - i, static_cast<std::size_t>(blockEnd_ - unusedNodes_));
            Node* const first = unusedNodes_;
            Node* const last = first + (take - 1);
            Node* older = head_;
            for (Node* node = first; node != last + 1; ++node) {
                new (node) Node{older, node + 1, element(i++)};
                older = node;
            }
            last->previous = nullptr;
            if (head_ != nullptr) {
                head_->previous = first;
            } else {
                tail_ = first;
            }
            head_ = last;
            unusedNodes_ = last + 1;
            count_ += static_cast<INT_PTR>(take);
        }
    }
    // CInvalidArgException on an empty list.
    [[nodiscard]] CObject* RemoveHead();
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

    void LinkAtHead(Node* node, CObject* element) {
        new (node) Node{head_, nullptr, element};
        if (head_ != nullptr) {
            head_->previous = node;
        } else {
            tail_ = node;
        }
        head_ = node;
        ++count_;
    }
    // Nodes given back are taken first, then the rest of the newest block.
    Node* TakeNode() {
        if (freeNodes_ != nullptr) {
            Node* node = freeNodes_;
            freeNodes_ = node->next;
            return node;
        }
        if (unusedNodes_ == blockEnd_) {
            NewBlocks(1);
        }
        return unusedNodes_++;
    }
    // Blocks enough for `nodes` nodes, side by side, as many as the arena's newest chunk
    // holds and at least one.
    void NewBlocks(std::size_t nodes);

    INT_PTR blockSize_;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* freeNodes_ = nullptr;
    // The newest block's nodes never handed out.
    Node* unusedNodes_ = nullptr;
    Node* blockEnd_ = nullptr;
    INT_PTR count_ = 0;
    afx::MemoryArena blocks_;
};
