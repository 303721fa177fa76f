// Dialog templates of the signal image parts: the BMPIN and BMPOUT
// parameter dialogs, each showing the part's file with a button to choose
// another.
#include "res/SignalImageDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/SignalDialogs.h"

namespace {

constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// BS_DEFPUSHBUTTON makes Enter press this button while no other push button has the focus.
constexpr DWORD kDefault = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Builds either dialog; only the id, caption and label differ, so a change to the layout reaches
// both. The callers pass string literals, which live as long as the program.
DlgTemplate FileParameter(UINT id, const char* caption, const char* label) {
    DlgTemplate t;
    t.id = id;
    t.caption = caption;
    t.font = DialogFont{9, "MS UI Gothic"};
    t.style = kModal;
    t.cx = 260;
    t.cy = 70;
    // SS_NOPREFIX keeps an '&' in a path visible: without it "a&b.bmp" would show as "ab.bmp" with
    // the b underlined. SS_LEFTNOWORDWRAP clips a long path at the right edge instead of wrapping
    // it. The path field and the right-hand buttons both end at 250.
    t.items = {
        {DlgCtl::Static, 0xFFFF, label, 10, 12, 70, 8, kVis, ""},
        {DlgCtl::Static, IDC_IMAGE_PATH, "", 10, 26, 240, 16,
         kVis | WS_BORDER | SS_NOPREFIX | SS_LEFTNOWORDWRAP, ""},
        {DlgCtl::Button, IDC_IMAGE_CHANGE, "Change", 200, 8, 50, 14, kButton, ""},
        {DlgCtl::Button, IDOK, "OK", 144, 50, 50, 14, kDefault, ""},
        {DlgCtl::Button, IDCANCEL, "ｷｬﾝｾﾙ", 200, 50, 50, 14, kButton, ""},
    };
    return t;
}

} // namespace

void RegisterSignalImageDialogs() {
    fw::RegisterDialogTemplate(FileParameter(IDD_BMPINPARA, "BMPIN Parameter", "Input BMP File :"));
    fw::RegisterDialogTemplate(
        FileParameter(IDD_BMPOUTPARA, "BMPOUT Parameter", "Output BMP File :"));
}
