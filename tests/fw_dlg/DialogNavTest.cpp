#include <gtest/gtest.h>

#include "fw/dlg/DialogNav.h"
#include "fw/dlg/DlgStyles.h"

namespace {

// edit, three radios (first with group and tab stop), a disabled button, a
// static, OK, Cancel.
std::vector<fw::NavItem> Layout() {
    return {
        {WS_TABSTOP | WS_GROUP, true, false, false},  // 0 edit
        {WS_TABSTOP | WS_GROUP, true, true, false},   // 1 radio
        {0, true, true, true},                        // 2 radio, checked
        {0, true, true, false},                       // 3 radio
        {WS_TABSTOP | WS_GROUP, false, false, false}, // 4 disabled button
        {WS_GROUP, true, false, false},               // 5 static: no tab stop
        {WS_TABSTOP | WS_GROUP, true, false, false},  // 6 OK
        {WS_TABSTOP, true, false, false},             // 7 Cancel
    };
}

TEST(DialogNav, TabVisitsStopsAndTheCheckedRadioOfAGroup) {
    auto items = Layout();
    EXPECT_EQ(fw::NextTabItem(items, 0, false), 2); // into the radios: the checked one
    EXPECT_EQ(fw::NextTabItem(items, 2, false), 6); // past the disabled button and the static
    EXPECT_EQ(fw::NextTabItem(items, 6, false), 7);
    EXPECT_EQ(fw::NextTabItem(items, 7, false), 0); // wraps
    EXPECT_EQ(fw::NextTabItem(items, 0, true), 7);  // Shift+Tab wraps back
    EXPECT_EQ(fw::NextTabItem(items, 6, true), 2);
    EXPECT_EQ(fw::NextTabItem(items, -1, false), 0);
    // With no radio checked, Tab stops at the group's tab-stop button, also going back.
    items[2].checked = false;
    EXPECT_EQ(fw::NextTabItem(items, 0, false), 1);
    EXPECT_EQ(fw::NextTabItem(items, 6, true), 1);
    EXPECT_EQ(fw::NextTabItem({}, -1, false), -1);
}

TEST(DialogNav, ArrowsStayInTheGroupAndSkipWhatCannotFocus) {
    auto items = Layout();
    EXPECT_EQ(fw::NextGroupItem(items, 1, false), 2);
    EXPECT_EQ(fw::NextGroupItem(items, 3, false), 1); // wraps in the group
    EXPECT_EQ(fw::NextGroupItem(items, 1, true), 3);
    items[2].canFocus = false;
    EXPECT_EQ(fw::NextGroupItem(items, 1, false), 3);
    EXPECT_EQ(fw::NextGroupItem(items, 0, false), 0); // alone in its group
    EXPECT_EQ(fw::NextGroupItem(items, 6, false), 7);
}

} // namespace
