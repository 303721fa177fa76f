/*
 * Checks the data side of a list box: ordered insertion, selection, prefix and exact search, and
 * per-item data. Positions are zero-based, and LB_ERR reports a bad index, a failed search or an
 * absent selection. Inserting and deleting shift a single selection so that it stays on the same
 * item.
 */
#include <gtest/gtest.h>

#include "fw/dlg/ListModel.h"

namespace {

std::vector<std::string> Texts(const fw::ListModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.GetCount(); ++i)
        out.push_back(m.At(i)->text);
    return out;
}

TEST(ListModel, SortedListInsertsInOrderWithoutRegardToCase) {
    fw::ListModel m;
    m.SetSorted(true);
    for (const char* s : {"800x600", "1024x768", "640x400", "B", "a", "c"})
        m.AddString(s);
    // Order is by text, not by number: "1024x768" comes first because '1' sorts before '6'. Digits
    // sort before letters.
    EXPECT_EQ(Texts(m),
              (std::vector<std::string>{"1024x768", "640x400", "800x600", "a", "B", "c"}));
    // AddString returns where the string went; InsertString puts it where it is told.
    EXPECT_EQ(m.AddString("700x500"), 2);
    EXPECT_EQ(m.InsertString(0, "zz"), 0);
    EXPECT_EQ(m.At(0)->text, "zz");
    EXPECT_EQ(m.InsertString(99, "x"), LB_ERR);
}

TEST(ListModel, SelectionFollowsInsertAndDelete) {
    fw::ListModel m;
    for (const char* s : {"a", "b", "c"})
        m.AddString(s);
    EXPECT_EQ(m.GetCurSel(), LB_ERR);
    EXPECT_EQ(m.SetCurSel(1), 1);
    m.InsertString(0, "first");
    EXPECT_EQ(m.GetCurSel(), 2); // still "b"
    // DeleteString returns the number of items left, here 4 - 1 = 3.
    EXPECT_EQ(m.DeleteString(0), 3);
    EXPECT_EQ(m.GetCurSel(), 1);
    EXPECT_EQ(m.DeleteString(1), 2); // deleting the selected item clears the selection
    EXPECT_EQ(m.GetCurSel(), LB_ERR);
    EXPECT_EQ(m.DeleteString(5), LB_ERR);
    EXPECT_EQ(m.SetCurSel(7), LB_ERR);
    EXPECT_EQ(m.GetCurSel(), LB_ERR);
}

TEST(ListModel, FindsStringsFromAfterTheStartWrapping) {
    fw::ListModel m;
    for (const char* s : {"LPF", "hpf", "LPF2", "BPF"})
        m.AddString(s);
    EXPECT_EQ(m.FindString(-1, "lp"), 0);
    // The search begins after the given index, so starting at 0 skips "LPF" and finds "LPF2" at 2.
    // Passing -1 makes item 0 the first one tried.
    EXPECT_EQ(m.FindString(0, "lp"), 2);
    EXPECT_EQ(m.FindString(2, "lp"), 0); // wraps
    EXPECT_EQ(m.FindStringExact(-1, "LPF2"), 2);
    EXPECT_EQ(m.FindStringExact(-1, "HPF"), 1);
    EXPECT_EQ(m.FindStringExact(-1, "LP"), LB_ERR);
    // An empty prefix finds nothing here because there is no item to match.
    EXPECT_EQ(fw::ListModel().FindString(-1, ""), LB_ERR);
}

TEST(ListModel, ItemDataAndMultipleSelection) {
    fw::ListModel m;
    m.SetMultiSelect(true);
    for (const char* s : {"a", "b", "c", "d"})
        m.AddString(s);
    EXPECT_EQ(m.SetItemData(2, 0xDEADBEEF), 0);
    EXPECT_EQ(m.GetItemData(2), 0xDEADBEEFu);
    EXPECT_EQ(m.SetItemData(4, 1), LB_ERR);
    m.SetSel(1, true);
    m.SetSel(3, true);
    EXPECT_EQ(m.GetSelCount(), 2);
    EXPECT_EQ(m.GetSelItems(), (std::vector<int>{1, 3}));
    // Index -1 addresses every item at once, to clear or to select.
    m.SetSel(-1, false);
    EXPECT_EQ(m.GetSelCount(), 0);
    m.SetSel(-1, true);
    EXPECT_EQ(m.GetSelCount(), 4);
    // A single-selection list has no selection count.
    EXPECT_EQ(fw::ListModel().GetSelCount(), LB_ERR);
}

} // namespace
