// Dialog templates of the part selection dialog (102), the library settings
// dialog (103) and the part attribute dialog (136).
#include "res/PartDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/resource.h"

namespace {

// Describes three dialogs as data and registers them with the framework. Each builder fills a
// DlgTemplate with id, caption, font, style and size and then lists its controls with kind, id,
// text, position, size and style. RegisterPartDialogs calls the builders and passes the results
// on. The order of the controls matters, since it sets the tab order and ties a label's access key
// to the control after it.
constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
// WS_GROUP ends the group of controls before the button, so the arrow keys do not run from those
// controls into OK.
constexpr DWORD kDefault = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// DS_SETFONT says that the template carries a font; it belongs with the t.font assignment in each
// builder.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
const DialogFont kFont{9, "Arial"};

DlgTemplate SelPart() {
    DlgTemplate t;
    t.id = IDD_SELPART;
    t.caption = "Parts Select";
    t.font = kFont;
    t.style = kDialogStyle;
    t.cx = 186;
    t.cy = 165;
    // Each label comes right before its list or edit field, so Alt+L and Alt+N move the focus
    // there. LBS_NOINTEGRALHEIGHT keeps a list at its given height instead of cutting it to whole
    // rows: the right one ends at 17 + 141 = 158, 7 units above the bottom edge at 165.
    t.items = {
        {DlgCtl::Static, 0xFFFF, "Library(&L)", 7, 7, 80, 8, kVis, ""},
        {DlgCtl::ListBox, 1004, "", 7, 17, 80, 60,
         kTab | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, ""},
        {DlgCtl::Static, 0xFFFF, "Parts Name(&N)", 7, 83, 80, 8, kVis, ""},
        {DlgCtl::Edit, 1006, "", 7, 93, 80, 12, kTab | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL, ""},
        {DlgCtl::ListBox, 1007, "", 95, 17, 84, 141,
         kTab | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, ""},
        {DlgCtl::Button, IDOK, "OK", 7, 124, 38, 14, kDefault, ""},
        {DlgCtl::Button, IDCANCEL, "Cancel", 49, 124, 38, 14, kButton, ""},
    };
    return t;
}

DlgTemplate SetLib() {
    DlgTemplate t;
    t.id = IDD_SETLIB;
    t.caption = "Library Settings";
    t.font = kFont;
    t.style = kDialogStyle;
    t.cx = 260;
    t.cy = 150;
    // WS_GROUP on "&Up" starts a group that runs through "&Remove" and ends at OK. Control ids
    // count only within their dialog: 1006 is a list box here but an edit field in SelPart.
    t.items = {
        {DlgCtl::ListBox, 1006, "", 7, 7, 190, 136,
         kTab | WS_GROUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
         ""},
        {DlgCtl::Button, 1007, "&Up", 205, 7, 48, 14, kButton | WS_GROUP, ""},
        {DlgCtl::Button, 1008, "&Down", 205, 25, 48, 14, kButton, ""},
        {DlgCtl::Button, 1009, "&Add", 205, 49, 48, 14, kButton, ""},
        {DlgCtl::Button, 1010, "&Remove", 205, 67, 48, 14, kButton, ""},
        {DlgCtl::Button, IDOK, "OK", 205, 111, 48, 14, kDefault, ""},
        {DlgCtl::Button, IDCANCEL, "Cancel", 205, 129, 48, 14, kButton, ""},
    };
    return t;
}

// The edit field 1006 lies at the place of the static text 1004 and lacks WS_VISIBLE, so only the
// text shows. SS_NOPREFIX there keeps an & in a name from turning into an underline. UDS_AUTOBUDDY
// binds the up-down control to the control listed just before it, so 1002 must stay directly
// behind 1003.
DlgTemplate PartAtrb() {
    DlgTemplate t;
    t.id = IDD_PARTATRB;
    t.caption = "Parts Attribute";
    t.font = kFont;
    t.style = kDialogStyle;
    t.cx = 196;
    t.cy = 74;
    // The name field, the block field and its up-down control are not shown:
    // the name passes through unchanged and the block keeps its value.
    t.items = {
        {DlgCtl::Static, 0xFFFF, "Parts Name :", 7, 9, 60, 8, kVis, ""},
        {DlgCtl::Static, 1004, "", 68, 9, 66, 8, kVis | SS_NOPREFIX, ""},
        {DlgCtl::Edit, 1006, "", 68, 9, 66, 12, WS_BORDER | ES_AUTOHSCROLL, ""},
        {DlgCtl::Static, 0xFFFF, "Parts Number :", 7, 30, 60, 8, kVis, ""},
        {DlgCtl::Edit, 1001, "", 68, 28, 66, 12, kTab | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL, ""},
        {DlgCtl::Edit, 1003, "", 68, 44, 24, 12, WS_BORDER | ES_NUMBER, ""},
        {DlgCtl::UpDown, 1002, "", 92, 44, 10, 12,
         UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, ""},
        {DlgCtl::Button, 1055, "Change Parameters", 7, 53, 80, 14, kButton, ""},
        {DlgCtl::Button, IDOK, "OK", 139, 7, 50, 14, kDefault, ""},
        {DlgCtl::Button, IDCANCEL, "Cancel", 139, 25, 50, 14, kButton, ""},
    };
    return t;
}

} // namespace

// The three templates carry different ids and do not refer to each other, so the order of the
// calls does not matter.
void RegisterPartDialogs() {
    fw::RegisterDialogTemplate(SelPart());
    fw::RegisterDialogTemplate(SetLib());
    fw::RegisterDialogTemplate(PartAtrb());
}
