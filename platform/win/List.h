// The framework's doubly linked lists: CList<TYPE, ARG_TYPE>, CPtrList,
// CObList, CStringList and CTypedPtrList<BASE, TYPE>.
//
// A POSITION is a node: it stays valid until that node is removed, so the
// framework's way of removing while walking (keep the position, GetNext, then
// RemoveAt the kept one) is safe. A null position given where a node is needed,
// or a head/tail asked of an empty list, throws std::invalid_argument instead of
// dereferencing nothing.
//
// Nodes come from blocks of blockSize nodes (the constructor's argument), as
// the framework's lists take them: a freed node goes back to its list's free
// chain, and the blocks are given back when the list becomes empty. A list of
// n elements so makes about n / blockSize allocations rather than n.
#pragma once

#include "win/Position.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>

class CObject;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
    struct Node {
        explicit Node(ARG_TYPE v) : data(v) {}
        Node* next = nullptr;
        Node* prev = nullptr;
        TYPE data;
    };
    // One place in a block: a live node, or a link of the free chain. The
    // first slot of a block links the list's blocks instead.
    union Slot {
        Slot() : link(nullptr) {}
        ~Slot() {}
        Slot* link;
        Node node;
    };
    static_assert(alignof(Slot) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    explicit CList(INT_PTR blockSize = 10) : m_blockSize(blockSize > 0 ? blockSize : 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    virtual ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return NonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
    TYPE& GetTail() { return NonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

    TYPE RemoveHead() {
        Node* n = NonEmpty(m_head);
        TYPE v(n->data);
        Unlink(n);
        return v;
    }
    TYPE RemoveTail() {
        Node* n = NonEmpty(m_tail);
        TYPE v(n->data);
        Unlink(n);
        return v;
    }

    POSITION AddHead(ARG_TYPE e) { return InsertBefore(ToPos(m_head), e); }
    POSITION AddTail(ARG_TYPE e) { return InsertAfter(ToPos(m_tail), e); }
    void AddHead(const CList* other) {
        if (!other) return;
        // Walk backwards so the other list's order is kept in front; count the
        // steps, since other may be this list.
        INT_PTR n = other->GetCount();
        POSITION p = other->GetTailPosition();
        for (INT_PTR i = 0; i < n && p; ++i) {
            POSITION at = p;
            other->GetPrev(p);
            AddHead(other->GetAt(at));
        }
    }
    void AddTail(const CList* other) {
        if (!other) return;
        INT_PTR n = other->GetCount();  // other may be this list
        POSITION p = other->GetHeadPosition();
        for (INT_PTR i = 0; i < n && p; ++i) AddTail(other->GetNext(p));
    }

    void RemoveAll() {
        for (Node* n = m_head; n;) {
            Node* next = n->next;
            n->~Node();
            n = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
        m_free = nullptr;
        while (m_blocks) {
            Slot* next = m_blocks->link;
            ::operator delete(m_blocks);
            m_blocks = next;
        }
    }

    POSITION GetHeadPosition() const { return ToPos(m_head); }
    POSITION GetTailPosition() const { return ToPos(m_tail); }

    // The element at pos; pos moves to the next (or previous) node, null at the end.
    TYPE& GetNext(POSITION& pos) {
        Node* n = At(pos);
        pos = ToPos(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        Node* n = At(pos);
        pos = ToPos(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        Node* n = At(pos);
        pos = ToPos(n->prev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const {
        Node* n = At(pos);
        pos = ToPos(n->prev);
        return n->data;
    }

    TYPE& GetAt(POSITION pos) { return At(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return At(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE e) { At(pos)->data = e; }
    void RemoveAt(POSITION pos) { Unlink(At(pos)); }

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION pos, ARG_TYPE e) {
        Node* at = pos ? At(pos) : m_head;
        Node* n = NewNode(e);
        if (!at) return LinkFirst(n);
        n->next = at;
        n->prev = at->prev;
        if (at->prev) at->prev->next = n; else m_head = n;
        at->prev = n;
        ++m_count;
        return ToPos(n);
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE e) {
        Node* at = pos ? At(pos) : m_tail;
        Node* n = NewNode(e);
        if (!at) return LinkFirst(n);
        n->prev = at;
        n->next = at->next;
        if (at->next) at->next->prev = n; else m_tail = n;
        at->next = n;
        ++m_count;
        return ToPos(n);
    }

    // First node after startAfter (from the head when null) whose element equals e.
    POSITION Find(ARG_TYPE e, POSITION startAfter = nullptr) const {
        Node* n = startAfter ? At(startAfter)->next : m_head;
        for (; n; n = n->next) {
            if (n->data == e) return ToPos(n);
        }
        return nullptr;
    }
    // The node at a zero-based index; null outside the list.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= m_count) return nullptr;
        Node* n = m_head;
        while (index-- > 0) n = n->next;
        return ToPos(n);
    }

private:
    static POSITION ToPos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* At(POSITION pos) {
        if (!pos) throw std::invalid_argument("CList: null POSITION");
        return reinterpret_cast<Node*>(pos);
    }
    static Node* NonEmpty(Node* n) {
        if (!n) throw std::invalid_argument("CList: empty list");
        return n;
    }
    POSITION LinkFirst(Node* n) {
        m_head = m_tail = n;
        m_count = 1;
        return ToPos(n);
    }
    void Unlink(Node* n) {
        if (n->prev) n->prev->next = n->next; else m_head = n->next;
        if (n->next) n->next->prev = n->prev; else m_tail = n->prev;
        FreeNode(n);
        if (--m_count == 0) RemoveAll();
    }
    // A node holding a copy of e, from the free chain (a new block when it is
    // empty). A copy that throws leaves the slot on the chain.
    Node* NewNode(ARG_TYPE e) {
        if (!m_free) {
            const size_t n = static_cast<size_t>(m_blockSize);
            Slot* block = static_cast<Slot*>(::operator new(sizeof(Slot) * (n + 1)));
            for (size_t i = 0; i <= n; ++i) new (block + i) Slot;
            block->link = m_blocks;
            m_blocks = block;
            for (size_t i = n; i >= 1; --i) {
                block[i].link = m_free;
                m_free = block + i;
            }
        }
        Slot* s = m_free;
        Slot* next = s->link;
        Node* node = new (&s->node) Node(e);
        m_free = next;
        return node;
    }
    void FreeNode(Node* n) {
        Slot* s = reinterpret_cast<Slot*>(n);
        n->~Node();
        s->link = m_free;
        m_free = s;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
    INT_PTR m_blockSize;
    Slot* m_free = nullptr;    // slots ready for a node
    Slot* m_blocks = nullptr;  // the blocks, each linked from its first slot
};

class CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};
class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};
class CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};

// A pointer list (CPtrList or CObList) seen through its element type. As with
// CTypedPtrArray, the reference-returning members over CObList need TYPE's class
// to have CObject as its first base.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
    using Base = typename BASE_CLASS::BASE_TYPE;

public:
    using BASE_CLASS::BASE_CLASS;

    TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
    POSITION AddHead(TYPE p) { return BASE_CLASS::AddHead((Base)p); }
    POSITION AddTail(TYPE p) { return BASE_CLASS::AddTail((Base)p); }
    void AddHead(CTypedPtrList* other) { BASE_CLASS::AddHead(other); }
    void AddTail(CTypedPtrList* other) { BASE_CLASS::AddTail(other); }
    TYPE& GetNext(POSITION& pos) { return (TYPE&)BASE_CLASS::GetNext(pos); }
    TYPE GetNext(POSITION& pos) const { return (TYPE)BASE_CLASS::GetNext(pos); }
    TYPE& GetPrev(POSITION& pos) { return (TYPE&)BASE_CLASS::GetPrev(pos); }
    TYPE GetPrev(POSITION& pos) const { return (TYPE)BASE_CLASS::GetPrev(pos); }
    TYPE& GetAt(POSITION pos) { return (TYPE&)BASE_CLASS::GetAt(pos); }
    TYPE GetAt(POSITION pos) const { return (TYPE)BASE_CLASS::GetAt(pos); }
    void SetAt(POSITION pos, TYPE p) { BASE_CLASS::SetAt(pos, (Base)p); }
    POSITION InsertBefore(POSITION pos, TYPE p) { return BASE_CLASS::InsertBefore(pos, (Base)p); }
    POSITION InsertAfter(POSITION pos, TYPE p) { return BASE_CLASS::InsertAfter(pos, (Base)p); }
    POSITION Find(TYPE p, POSITION startAfter = nullptr) const { return BASE_CLASS::Find((Base)p, startAfter); }
};
