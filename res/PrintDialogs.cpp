// Template of the print options dialog (148).  Japanese texts are written as
// they appear; the dialog layer converts them to the CP932 bytes the windows
// hold.
#include "res/PrintDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/resource.h"

namespace {

constexpr DWORD kVis = WS_VISIBLE;
// BS_AUTOCHECKBOX makes Windows flip the mark on each click, so no handler is needed just to
// toggle a box.
constexpr DWORD kAutoCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// Fills DlgItemTemplate by position, so the order of values in the braces must follow the order of
// its members. The closing empty string is the same for each control here.
DlgItemTemplate Item(DlgCtl kind, UINT id, const char* text, int x, int y, int cx, int cy,
                     DWORD style) {
    return DlgItemTemplate{kind, id, text, x, y, cx, cy, style, ""};
}

// Sizes are dialog units, which scale with the dialog's font. The layout keeps a margin of 7: OK
// ends at 129 + 50 = 179 of 186, and the resolution box at 66 + 39 = 105 of 112.
DlgTemplate PrintOptions() {
    DlgTemplate t;
    t.id = IDD_PRINTOPT;
    t.caption = "印刷ｵﾌﾟｼｮﾝの設定";
    t.font = DialogFont{9, "MS UI Gothic"};
    t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 186;
    t.cy = 112;
    // The order of the entries is the tab order, and a WS_GROUP entry opens a group that runs
    // until the next one. That gives three groups: the first check boxes, the resolution controls,
    // and the two buttons. The id 0xFFFF is shared by the group box and the dpi text, so neither
    // can be looked up by its id.
    t.items = {
        Item(DlgCtl::Button, IDC_PRINT_SHEET_FRAME, "図面枠(&F)", 10, 9, 100, 10,
             kAutoCheck | WS_GROUP),
        Item(DlgCtl::Button, IDC_PRINT_PART_NUMBER, "ﾊﾟｰﾂ番号(&N)", 10, 23, 100, 10, kAutoCheck),
        Item(DlgCtl::Button, IDC_PRINT_PART_NAME, "ﾊﾟｰﾂ名(&V)", 10, 37, 100, 10, kAutoCheck),
        Item(DlgCtl::Button, IDC_PRINT_COMPAT, "Pelk 0.58互換の印刷(&C)", 10, 51, 110, 10,
             kAutoCheck),
        Item(DlgCtl::Button, 0xFFFF, "印刷時の解像度", 7, 66, 116, 39, kVis | BS_GROUPBOX),
        // The dialog's code enables the edit as the box changes.
        Item(DlgCtl::Button, IDC_PRINT_AUTO_RES, "印刷解像度の自動設定(&A)", 14, 77, 104, 10,
             kAutoCheck | WS_GROUP),
        Item(DlgCtl::Edit, IDC_PRINT_RES, "", 14, 89, 24, 12, kEdit),
        Item(DlgCtl::Static, 0xFFFF, "dpi ( 50...300 )", 42, 91, 70, 8, kVis),
        Item(DlgCtl::Button, IDOK, "OK", 129, 7, 50, 14,
             WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON),
        Item(DlgCtl::Button, IDCANCEL, "ｷｬﾝｾﾙ", 129, 24, 50, 14,
             WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON),
    };
    return t;
}

} // namespace

void RegisterPrintDialogs() {
    fw::RegisterDialogTemplate(PrintOptions());
}
