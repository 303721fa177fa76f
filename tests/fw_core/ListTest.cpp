/*
 * Exercises the linked lists through POSITION values, which mark an element and become null past
 * either end. The string list tests compare the list with one joined string, and some also walk it
 * backwards, so that a broken link in either direction shows. The typed list is checked for giving
 * back element pointers of the right type.
 */
#include "fw/core/collections.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// GetNext returns the current element and moves pos on, so the loop ends when pos turns null and
// an empty list gives "".
std::string Join(const CStringList& l) {
    std::string s;
    for (POSITION pos = l.GetHeadPosition(); pos;)
        s += l.GetNext(pos).str();
    return s;
}
std::string JoinBackwards(const CStringList& l) {
    std::string s;
    for (POSITION pos = l.GetTailPosition(); pos;)
        s += l.GetPrev(pos).str();
    return s;
}
} // namespace

TEST(List, RemovingTheCurrentElementWhileIterating) {
    CStringList l;
    for (const char* s : {"a", "x", "b", "x", "x", "c", "x"})
        l.AddTail(s);
    for (POSITION pos = l.GetHeadPosition(); pos;) {
        // GetNext moves pos past the element before it is removed, so pos stays valid. Removing at
        // pos itself would take out the wrong element.
        POSITION cur = pos;
        if (l.GetNext(pos) == "x") l.RemoveAt(cur);
    }
    EXPECT_EQ(Join(l), "abc");
    EXPECT_EQ(JoinBackwards(l), "cba");
    EXPECT_EQ(l.GetCount(), 3);
}

TEST(List, InsertFindAndEnds) {
    CStringList l;
    POSITION b = l.AddTail("b");
    l.AddHead("a");
    l.InsertAfter(b, "d");
    l.InsertBefore(l.Find("d"), "c");
    l.InsertBefore(nullptr, "0"); // null: at the head
    l.InsertAfter(nullptr, "e");  // null: at the tail
    EXPECT_EQ(Join(l), "0abcde");
    EXPECT_EQ(JoinBackwards(l), "edcba0");
    EXPECT_EQ(l.GetHead(), "0");
    EXPECT_EQ(l.GetTail(), "e");
    EXPECT_EQ(l.GetAt(l.FindIndex(3)), "c");
    // Six elements have the indexes 0 to 5, so 6 and -1 both give null.
    EXPECT_EQ(l.FindIndex(6), nullptr);
    EXPECT_EQ(l.FindIndex(-1), nullptr);

    l.AddTail("c");
    POSITION first = l.Find("c");
    // The search starts after the given position; otherwise it would find the first "c" again.
    POSITION second = l.Find("c", first);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(l.Find("c", second), nullptr);
    l.SetAt(second, "f");

    EXPECT_EQ(l.RemoveHead(), "0");
    EXPECT_EQ(l.RemoveTail(), "f");
    EXPECT_EQ(Join(l), "abcde");
    l.RemoveAll();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.GetHeadPosition(), nullptr);
    EXPECT_THROW(l.RemoveHead(), std::out_of_range);
    EXPECT_THROW(l.GetTail(), std::out_of_range);
}

TEST(List, AddingAWholeListKeepsItsOrder) {
    CStringList a, b;
    a.AddTail("m");
    for (const char* s : {"1", "2", "3"})
        b.AddTail(s);
    // The elements of b go in front as a block, not one by one, which would have turned them round
    // to "321".
    a.AddHead(&b);
    a.AddTail(&b);
    a.AddTail(&a); // adding a list to itself does nothing
    EXPECT_EQ(Join(a), "123m123");
    EXPECT_EQ(Join(b), "123");
}

TEST(List, TypedPointerListCastsItsElements) {
    struct Item : CObject {
        int n = 0;
    };
    Item one, two;
    one.n = 1;
    two.n = 2;
    CTypedPtrList<CObList, Item*> l;
    l.AddTail(&one);
    l.AddTail(&two);
    int sum = 0;
    for (POSITION pos = l.GetHeadPosition(); pos;)
        sum = sum * 10 + l.GetNext(pos)->n;
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(l.Find(&two), l.GetTailPosition());
    EXPECT_EQ(l.RemoveHead(), &one);

    int value = 5;
    CPtrList p;
    p.AddTail(&value);
    EXPECT_EQ(p.GetHead(), &value);
}
