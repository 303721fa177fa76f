// The items of a list box or of a combo box's list: strings (CP932 bytes)
// with an item data value each, optionally kept sorted, and the selection.
// Indexes are 0-based; LB_ERR (-1) means none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fw/core/types.h"

using DWORD_PTR = std::uintptr_t; // item data: wide enough for a pointer

constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;
constexpr int CB_ERR = -1;

namespace fw {

// Compares list strings the way sorted lists order them: ASCII letters
// without regard to case, every other byte by its value.
int CompareListStrings(const std::string& a, const std::string& b);

// The item a navigation key moves to in a list of count items showing page
// rows, from the current item cur (-1 for none), kept within the list; -1
// for a key that does not move (the caller handles others itself).
int ListKeyTarget(UINT key, int cur, int count, int page);

class ListModel {
  public:
    struct Item {
        std::string text;
        DWORD_PTR data = 0;
        bool selected = false;
    };

    void SetSorted(bool sorted) { m_sorted = sorted; }
    bool IsSorted() const { return m_sorted; }
    void SetMultiSelect(bool multi) { m_multi = multi; }
    bool IsMultiSelect() const { return m_multi; }

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Adds at the sorted place (after equal strings) or at the end.
    int AddString(const std::string& s);
    // Inserts at index (-1: the end), never sorting.  LB_ERR when index is
    // beyond the end.
    int InsertString(int index, const std::string& s);
    // Returns the count left, or LB_ERR.
    int DeleteString(int index);
    void ResetContent();

    bool Valid(int index) const { return index >= 0 && index < GetCount(); }
    const Item* At(int index) const {
        return Valid(index) ? &m_items[static_cast<size_t>(index)] : nullptr;
    }
    int GetText(int index, std::string& out) const; // length, or LB_ERR
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const; // LB_ERR as a value when out of range
    int SetItemData(int index, DWORD_PTR data);

    // First item from after `start` (wrapping; -1 searches all) whose text
    // starts with s / equals s, without regard to case.
    int FindString(int start, const std::string& s) const;
    int FindStringExact(int start, const std::string& s) const;

    // Single selection: the current item, or LB_ERR.  In a multiple-selection
    // list it is the focus item.
    int GetCurSel() const { return m_cur; }
    // Selects one item (LB_ERR clears); returns the index or LB_ERR.
    int SetCurSel(int index);
    // Multiple selection.
    int SetSel(int index, bool select); // index -1: all items
    int GetSel(int index) const;        // > 0 selected, 0 not, LB_ERR
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;

    int GetTopIndex() const { return m_top; }
    void SetTopIndex(int index);

  private:
    std::vector<Item> m_items;
    bool m_sorted = false;
    bool m_multi = false;
    int m_cur = LB_ERR;
    int m_top = 0;
};

} // namespace fw
