// Keyboard navigation among a dialog's controls, apart from the windows:
// Tab and Shift+Tab over the WS_TABSTOP controls, the arrow keys within a
// group (a control with WS_GROUP starts one), the checked radio button as the
// stop of its group.  Controls are given in their z-order (template order).
#pragma once

#include <vector>

#include "fw/core/types.h"

namespace fw {

struct NavItem {
    DWORD style = 0;      // WS_TABSTOP, WS_GROUP
    bool canFocus = true; // visible and enabled
    bool isRadio = false;
    bool checked = false;
};

// The next (or previous) control Tab moves to from `current` (-1: none),
// wrapping; -1 when no control takes the focus.  Moving into a group of
// radio buttons stops at the checked one.
int NextTabItem(const std::vector<NavItem>& items, int current, bool backward);

// The next (or previous) control of current's group that can take the focus,
// wrapping within the group; current itself when it is alone.
int NextGroupItem(const std::vector<NavItem>& items, int current, bool backward);

// The first and one-past-last index of the group that holds index.
void GroupBounds(const std::vector<NavItem>& items, int index, int& first, int& end);

} // namespace fw
