// Lists with POSITION iteration: CObList (CObject pointers), CPtrList (plain
// pointers), CStringList (strings) and the typed wrapper CTypedPtrList.
//
// A POSITION names one element.  GetNext and GetPrev return the element at
// the position and move the position on first, so the element just returned
// may be removed with RemoveAt while iterating:
//
//   for (POSITION pos = list.GetHeadPosition(); pos;) {
//       POSITION cur = pos;
//       if (Dead(list.GetNext(pos))) list.RemoveAt(cur);
//   }
//
// The lists own their nodes, not what pointer elements point to.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "fw/core/CObject.h"
#include "fw/core/CString.h"

struct FwPositionTag;
using POSITION = FwPositionTag*;

namespace fw {

template <class T> class List {
    struct Node {
        Node* next;
        Node* prev;
        T data;
    };

  public:
    using ArgType = const T&;

    List() = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    T& GetHead() { return NonEmpty(m_head)->data; }
    const T& GetHead() const { return NonEmpty(m_head)->data; }
    T& GetTail() { return NonEmpty(m_tail)->data; }
    const T& GetTail() const { return NonEmpty(m_tail)->data; }

    POSITION GetHeadPosition() const { return Pos(m_head); }
    POSITION GetTailPosition() const { return Pos(m_tail); }

    T& GetNext(POSITION& pos) {
        Node* n = At(pos);
        pos = Pos(n->next);
        return n->data;
    }
    const T& GetNext(POSITION& pos) const {
        Node* n = At(pos);
        pos = Pos(n->next);
        return n->data;
    }
    T& GetPrev(POSITION& pos) {
        Node* n = At(pos);
        pos = Pos(n->prev);
        return n->data;
    }
    const T& GetPrev(POSITION& pos) const {
        Node* n = At(pos);
        pos = Pos(n->prev);
        return n->data;
    }
    T& GetAt(POSITION pos) { return At(pos)->data; }
    const T& GetAt(POSITION pos) const { return At(pos)->data; }
    void SetAt(POSITION pos, ArgType v) { At(pos)->data = v; }

    POSITION AddHead(ArgType v) { return InsertBefore(GetHeadPosition(), v); }
    POSITION AddTail(ArgType v) { return InsertAfter(GetTailPosition(), v); }
    // Adds a copy of every element of another list, keeping its order.
    void AddHead(const List* other) {
        if (!other || other == this) return;
        for (POSITION pos = other->GetTailPosition(); pos;)
            AddHead(other->GetPrev(pos));
    }
    void AddTail(const List* other) {
        if (!other || other == this) return;
        for (POSITION pos = other->GetHeadPosition(); pos;)
            AddTail(other->GetNext(pos));
    }

    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, ArgType v) {
        Node* at = pos ? At(pos) : m_head;
        Node* n = new Node{at, at ? at->prev : m_tail, v};
        Link(n);
        return Pos(n);
    }
    POSITION InsertAfter(POSITION pos, ArgType v) {
        Node* at = pos ? At(pos) : m_tail;
        Node* n = new Node{at ? at->next : m_head, at, v};
        Link(n);
        return Pos(n);
    }

    T RemoveHead() {
        Node* n = NonEmpty(m_head);
        T v = n->data;
        Unlink(n);
        return v;
    }
    T RemoveTail() {
        Node* n = NonEmpty(m_tail);
        T v = n->data;
        Unlink(n);
        return v;
    }
    void RemoveAt(POSITION pos) { Unlink(At(pos)); }
    void RemoveAll() {
        while (m_head)
            Unlink(m_head);
    }

    // The first position at or after the one following startAfter (or the
    // head) whose element equals v; null when there is none.
    POSITION Find(ArgType v, POSITION startAfter = nullptr) const {
        Node* n = startAfter ? At(startAfter)->next : m_head;
        for (; n; n = n->next)
            if (n->data == v) return Pos(n);
        return nullptr;
    }
    // The position of the zero-based index, or null when out of range.
    POSITION FindIndex(int index) const {
        if (index < 0 || index >= m_count) return nullptr;
        Node* n = m_head;
        while (index-- > 0)
            n = n->next;
        return Pos(n);
    }

  private:
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* At(POSITION pos) {
        if (!pos) throw std::out_of_range("null list position");
        return reinterpret_cast<Node*>(pos);
    }
    static Node* NonEmpty(Node* n) {
        if (!n) throw std::out_of_range("empty list");
        return n;
    }
    void Link(Node* n) {
        (n->prev ? n->prev->next : m_head) = n;
        (n->next ? n->next->prev : m_tail) = n;
        ++m_count;
    }
    void Unlink(Node* n) {
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        --m_count;
        delete n;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

} // namespace fw

class CObList : public fw::List<CObject*> {};
class CPtrList : public fw::List<void*> {};
class CStringList : public fw::List<CString> {
  public:
    using fw::List<CString>::AddHead;
    using fw::List<CString>::AddTail;
    using fw::List<CString>::Find;
    POSITION AddHead(const char* s) { return AddHead(CString(s)); }
    POSITION AddTail(const char* s) { return AddTail(CString(s)); }
    POSITION Find(const char* s, POSITION startAfter = nullptr) const {
        return Find(CString(s), startAfter);
    }
};

// A list of BASE (CObList or CPtrList) whose elements are TYPE pointers.
// Elements come back by value as TYPE; SetAt replaces one.
template <class BASE, class TYPE> class CTypedPtrList : public BASE {
  public:
    TYPE GetHead() const { return Cast(BASE::GetHead()); }
    TYPE GetTail() const { return Cast(BASE::GetTail()); }
    TYPE GetNext(POSITION& pos) const { return Cast(BASE::GetNext(pos)); }
    TYPE GetPrev(POSITION& pos) const { return Cast(BASE::GetPrev(pos)); }
    TYPE GetAt(POSITION pos) const { return Cast(BASE::GetAt(pos)); }
    TYPE RemoveHead() { return Cast(BASE::RemoveHead()); }
    TYPE RemoveTail() { return Cast(BASE::RemoveTail()); }

  private:
    template <class P> static TYPE Cast(P p) { return static_cast<TYPE>(p); }
};
