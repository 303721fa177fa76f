// Menu tracking: a menu bar popup or a context popup, open with its
// cascading submenus, owning the mouse and the keyboard until an item is
// chosen or the menu is dismissed.
//
// The mouse: a press on a menu bar title opens its popup, which stays open
// when the button comes up; a later click on an item chooses it (a press on
// the title, a drag to an item and the release there choose it too).  A
// press on the open title again, or anywhere outside the menu, dismisses it.
// Pointing at another title opens that one instead; pointing at an item with
// a submenu opens the submenu.  Greyed items, popups included, are drawn grey
// and neither open nor choose.
//
// The keyboard: Up and Down move within the innermost popup, Right opens the
// submenu of the item (or, at the last level of a menu bar popup, the next
// title's popup), Left closes the innermost submenu (or goes to the previous
// title), Enter chooses or opens, a letter chooses the item with that
// mnemonic, Esc closes the innermost popup, Alt or F10 closes them all.
//
// While a menu is open the owner gets WM_INITMENUPOPUP for every popup
// before it shows, and the owner's frame shows the prompt of the string
// table for the highlighted item in its status bar (WM_SETMESSAGESTRING),
// and the idle prompt again when the menu closes.  Mnemonics are underlined
// and the open title is highlighted.
#pragma once

#include "fw/wnd/Menu.h"

namespace fw {

// Tracks the popup of the frame's menu bar title index (byKeyboard: its first
// item is highlighted).  The chosen command is posted to the frame.
void TrackMenuBar(CWnd* frame, int index, bool byKeyboard);

// Tracks a context popup at the screen point; returns the chosen command id,
// 0 when dismissed.  TPM_RIGHTBUTTON lets the right button choose too.
int TrackPopup(CMenu* menu, UINT flags, CPoint at, CWnd* owner);

// What an open menu shows, in screen coordinates (for tests and scripts).
CRect MenuBarTitleRect(CWnd* frame, int index);
// The size of the popup the menu opens as.
CSize MenuPopupSize(const CMenu& menu);
// The number of popups open (0: no menu is tracked).
int OpenMenuLevels();
// The item's rectangle in open popup level (0 the first popup); empty when
// there is no such item.
CRect OpenMenuItemRect(int level, int item);
// The highlighted item of the popup level, -1 for none.
int OpenMenuHotItem(int level);
// The frame whose menu bar title is open and its index, or null and -1.
CWnd* OpenMenuBarFrame(int* index);

} // namespace fw
