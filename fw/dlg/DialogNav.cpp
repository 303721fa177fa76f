/*
 * Finds by index arithmetic alone which control the keyboard reaches next, from the styles and
 * flags in the list. GroupBounds gives a group as a half-open span; the Tab search uses it to
 * treat radio buttons as one stop, the arrow search to stay inside the group.
 */
#include "fw/dlg/DialogNav.h"

#include "fw/dlg/DlgStyles.h"

namespace fw {

// The index must be valid. The ends of the list close a group too: with WS_GROUP on 0 and 3 of
// five items, index 4 gives first 3 and end 5.
void GroupBounds(const std::vector<NavItem>& items, int index, int& first, int& end) {
    int n = static_cast<int>(items.size());
    first = index;
    while (first > 0 && !(items[static_cast<size_t>(first)].style & WS_GROUP))
        --first;
    end = index + 1;
    while (end < n && !(items[static_cast<size_t>(end)].style & WS_GROUP))
        ++end;
}

int NextTabItem(const std::vector<NavItem>& items, int current, bool backward) {
    int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    int start = current;
    // Without a current control the first step then wraps to item 0 going forward, or to the last
    // item going backward.
    if (start < 0 || start >= n) start = backward ? 0 : n - 1;
    for (int k = 1; k <= n; ++k) {
        int i = backward ? (start - k + 2 * n) % n : (start + k) % n;
        const NavItem& it = items[static_cast<size_t>(i)];
        if (!it.canFocus) continue;
        if (it.isRadio) {
            // A radio group is one stop: its checked button, else the one Tab
            // reached (the group's first focusable button going forward).
            int first, end;
            GroupBounds(items, i, first, end);
            int cf, ce;
            if (current >= 0 && current < n) {
                GroupBounds(items, current, cf, ce);
                if (cf == first) continue; // still in the group we leave
            }
            bool stop = false;
            for (int j = first; j < end; ++j)
                stop = stop || ((items[static_cast<size_t>(j)].style & WS_TABSTOP) &&
                                items[static_cast<size_t>(j)].canFocus);
            if (!stop) continue;
            for (int j = first; j < end; ++j) {
                const NavItem& r = items[static_cast<size_t>(j)];
                if (r.isRadio && r.checked && r.canFocus) return j;
            }
            // With radio buttons 2 to 4, none checked and WS_TABSTOP only on 2, Shift+Tab from 5
            // meets 4 and returns 2.
            if (!(it.style & WS_TABSTOP)) {
                // Going backward we meet the group's last button first.
                for (int j = first; j < end; ++j)
                    if ((items[static_cast<size_t>(j)].style & WS_TABSTOP) &&
                        items[static_cast<size_t>(j)].canFocus)
                        return j;
                continue;
            }
            return i;
        }
        if (it.style & WS_TABSTOP) return i;
    }
    return -1;
}

int NextGroupItem(const std::vector<NavItem>& items, int current, bool backward) {
    int n = static_cast<int>(items.size());
    if (current < 0 || current >= n) return -1;
    int first, end;
    GroupBounds(items, current, first, end);
    int size = end - first;
    // Stopping before size keeps current out of the search. In a group 3 to 5, forward from 5
    // gives offset (2 + 1) % 3 = 0, so item 3.
    for (int k = 1; k < size; ++k) {
        int off = current - first;
        int i = first + (backward ? (off - k + size) % size : (off + k) % size);
        if (items[static_cast<size_t>(i)].canFocus) return i;
    }
    return current;
}

} // namespace fw
