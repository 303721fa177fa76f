// What every file of dialog templates builds its tables with: the control
// styles the dialogs use and short makers for a template and its items.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"

namespace tk {

// Gives dialog files a common set of styles, fonts and makers, so that their tables hold little
// more than ids, texts and rectangles. Label, Edit, Button and Group go through Item, which fills
// in the fields that stay the same, and Make joins the finished items with a caption, font and
// frame. It all creates data only: no window exists until such a template is used.
constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kReadOnlyEdit = kEdit | ES_READONLY;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kAutoCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// A radio button that starts its group, and one that follows in the group.
constexpr DWORD kFirstRadio = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
// No WS_TABSTOP: Tab enters the group at its first button, and the arrow keys reach these.
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Inline makes this one object shared by all files that include the header.
inline const DialogFont kArial8{8, "Arial"};
inline const DialogFont kArial9{9, "Arial"};
inline const DialogFont kJapanese{9, "MS UI Gothic"};

inline DlgTemplate Make(UINT id, const char* caption, DialogFont font, int cx, int cy,
                        std::vector<DlgItemTemplate> items, DWORD style = kModal) {
    DlgTemplate t;
    t.id = id;
    t.caption = caption;
    t.font = std::move(font);
    t.style = style;
    t.cx = cx;
    t.cy = cy;
    t.items = std::move(items);
    return t;
}

inline DlgItemTemplate Item(DlgCtl kind, UINT id, const char* text, int x, int y, int cx, int cy,
                            DWORD style) {
    return DlgItemTemplate{kind, id, text, x, y, cx, cy, style, ""};
}

// The default height of 8 units fits one line; wrapped text needs a larger cy.
inline DlgItemTemplate Label(const char* text, int x, int y, int cx, int cy = 8) {
    return Item(DlgCtl::Static, 0xFFFF, text, x, y, cx, cy, kVis);
}
inline DlgItemTemplate Edit(UINT id, int x, int y, int cx, int cy, DWORD style = kEdit) {
    return Item(DlgCtl::Edit, id, "", x, y, cx, cy, style);
}
inline DlgItemTemplate Button(UINT id, const char* text, int x, int y, int cx, int cy,
                              DWORD style = kButton) {
    return Item(DlgCtl::Button, id, text, x, y, cx, cy, style);
}
inline DlgItemTemplate Group(const char* text, int x, int y, int cx, int cy) {
    return Item(DlgCtl::Button, 0xFFFF, text, x, y, cx, cy, kGroupBox);
}

} // namespace tk
