/*
 * Holds a list's items, selection and scroll position without touching a window, so painting and
 * notices are left to the callers. In a single-selection list m_cur is the selected item; in a
 * multiple-selection list it is only the focus item, and the items' own flags carry the selection.
 * Insertion and deletion shift m_cur to follow its item, and bad indices are answered with LB_ERR.
 * ListKeyTarget keeps no state and turns a navigation key into an index.
 */
#include "fw/dlg/ListModel.h"

#include <algorithm>

#include "fw/wnd/Messages.h"

namespace fw {

namespace {

unsigned char Fold(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Fold(static_cast<unsigned char>(text[i])) !=
            Fold(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

int CompareListStrings(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes of 128 and above sort after ASCII whether or not char is
        // signed.
        unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one string begins the other, the shorter comes first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int ListModel::AddString(const std::string& s) {
    if (!m_sorted) return InsertString(-1, s);
    // Finds the place after any equal strings, so duplicates keep the order they were added in.
    // The binary search relies on the items already being in this order, which InsertString with a
    // chosen index does not check.
    auto it = std::upper_bound(
        m_items.begin(), m_items.end(), s,
        [](const std::string& v, const Item& i) { return CompareListStrings(v, i.text) < 0; });
    return InsertString(static_cast<int>(it - m_items.begin()), s);
}

int ListModel::InsertString(int index, const std::string& s) {
    // -1 appends, and does so in sorted lists too.
    if (index == -1) index = GetCount();
    if (index < 0 || index > GetCount()) return LB_ERR;
    m_items.insert(m_items.begin() + index, Item{s, 0, false});
    // An m_cur of LB_ERR is below every valid index and stays as it is.
    if (m_cur >= index) ++m_cur;
    return index;
}

int ListModel::DeleteString(int index) {
    if (!Valid(index)) return LB_ERR;
    m_items.erase(m_items.begin() + index);
    // Losing the current item clears a single selection. In a multiple-selection list the focus
    // stays at that position or drops to the new last item: with four items and the focus on 3,
    // deleting it gives min(3, 2) = 2, and emptying the list gives -1.
    if (m_cur == index)
        m_cur = m_multi ? std::min(m_cur, GetCount() - 1) : LB_ERR;
    else if (m_cur > index)
        --m_cur;
    if (m_top >= GetCount()) m_top = std::max(0, GetCount() - 1);
    return GetCount();
}

void ListModel::ResetContent() {
    m_items.clear();
    m_cur = LB_ERR;
    m_top = 0;
}

int ListModel::GetText(int index, std::string& out) const {
    if (!Valid(index)) return LB_ERR;
    out = m_items[static_cast<size_t>(index)].text;
    return static_cast<int>(out.size());
}

int ListModel::GetTextLen(int index) const {
    return Valid(index) ? static_cast<int>(m_items[static_cast<size_t>(index)].text.size())
                        : LB_ERR;
}

DWORD_PTR ListModel::GetItemData(int index) const {
    return Valid(index) ? m_items[static_cast<size_t>(index)].data : static_cast<DWORD_PTR>(LB_ERR);
}

int ListModel::SetItemData(int index, DWORD_PTR data) {
    if (!Valid(index)) return LB_ERR;
    m_items[static_cast<size_t>(index)].data = data;
    return 0;
}

int ListModel::FindString(int start, const std::string& s) const {
    int n = GetCount();
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
        // Starts after the start item and wraps, so a start of 2 among four items tries 3, 0, 1
        // and then 2. An empty list never enters the loop, which avoids a division by zero.
        int i = (start + k) % n;
        if (StartsWithNoCase(m_items[static_cast<size_t>(i)].text, s)) return i;
    }
    return LB_ERR;
}

int ListModel::FindStringExact(int start, const std::string& s) const {
    int n = GetCount();
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        if (CompareListStrings(m_items[static_cast<size_t>(i)].text, s) == 0) return i;
    }
    return LB_ERR;
}

int ListModel::SetCurSel(int index) {
    if (m_multi) {
        // Multiple-selection lists move only the focus item.
        if (!Valid(index)) return LB_ERR;
        m_cur = index;
        return index;
    }
    for (Item& i : m_items)
        i.selected = false;
    // An invalid index such as -1 clears the selection, and LB_ERR is returned even though that
    // worked.
    if (!Valid(index)) {
        m_cur = LB_ERR;
        return LB_ERR;
    }
    m_cur = index;
    m_items[static_cast<size_t>(index)].selected = true;
    return index;
}

int ListModel::SetSel(int index, bool select) {
    if (!m_multi) return LB_ERR;
    // -1 sets or clears every item and leaves the focus item where it is.
    if (index == -1) {
        for (Item& i : m_items)
            i.selected = select;
        return 0;
    }
    if (!Valid(index)) return LB_ERR;
    m_items[static_cast<size_t>(index)].selected = select;
    m_cur = index;
    return 0;
}

int ListModel::GetSel(int index) const {
    if (!Valid(index)) return LB_ERR;
    return m_items[static_cast<size_t>(index)].selected ? 1 : 0;
}

int ListModel::GetSelCount() const {
    if (!m_multi) return LB_ERR;
    return static_cast<int>(
        std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

std::vector<int> ListModel::GetSelItems() const {
    std::vector<int> out;
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[static_cast<size_t>(i)].selected) out.push_back(i);
    return out;
}

void ListModel::SetTopIndex(int index) {
    m_top = std::clamp(index, 0, std::max(0, GetCount() - 1));
}

// Returns -1 for keys that do not navigate. count must be at least 1 for the clamp to be valid.
// With 20 items and a page of 9, page up from 2 gives -7, clamped to 0, and page down from 15
// gives 24, clamped to 19.
int ListKeyTarget(UINT key, int cur, int count, int page) {
    int target;
    switch (key) {
    case VK_UP: target = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: target = cur < 0 ? 0 : cur + 1; break;
    case VK_PRIOR: target = cur - page; break;
    case VK_NEXT: target = cur + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return -1;
    }
    return std::clamp(target, 0, count - 1);
}

} // namespace fw
