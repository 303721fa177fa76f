// Dialog templates of the application shell: the about box (100) and the
// help box (318).  Both hold only the product's own lines.
#include "res/Resources.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"

namespace {

constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kDefault = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;

DlgTemplate AboutBox() {
    DlgTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = "Version Infomation";
    t.font = DialogFont{9, "Arial"};
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    t.cx = 217;
    t.cy = 55;
    t.items = {
        // The icon is named by its ordinal, as resource scripts write it.
        {DlgCtl::Static, 0xFFFF, "#128", 11, 17, 20, 20, kVis | SS_ICON, ""},
        {DlgCtl::Static, 0xFFFF, "Velmora Ulvet Edition v1.66", 40, 21, 130, 8, kVis | SS_NOPREFIX,
         ""},
        {DlgCtl::Button, IDOK, "OK", 178, 7, 32, 14, kDefault, ""},
    };
    return t;
}

DlgTemplate HelpBox() {
    DlgTemplate t;
    t.id = IDD_HELP;
    t.caption = "Velmora Help";
    t.font = DialogFont{9, "Arial"};
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    t.cx = 190;
    t.cy = 55;
    t.items = {
        {DlgCtl::Static, 0xFFFF, "Only Online Help is available so far.", 12, 14, 166, 8, kVis, ""},
        {DlgCtl::Button, IDOK, "OK", 79, 34, 32, 14, kDefault, ""},
    };
    return t;
}

} // namespace

void RegisterShellDialogs() {
    fw::RegisterDialogTemplate(AboutBox());
    fw::RegisterDialogTemplate(HelpBox());
}
