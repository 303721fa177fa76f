// Dialog templates of the signal sinks parts: the WAVOUT and TXTOUT output
// file dialogs and the SCOPE settings dialog.  Japanese texts are written as
// they appear; the dialog layer converts them to the CP932 bytes the windows
// hold.
#include "res/SignalDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/resource.h"

namespace {

constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const DialogFont kArial{9, "Arial"};
const DialogFont kJapanese{9, "ＭＳ Ｐゴシック"};

// A modal dialog of the given size; the controls follow in tab order.
DlgTemplate Make(UINT id, const char* caption, const DialogFont& font, int cx, int cy,
                 std::vector<DlgItemTemplate> items) {
    return DlgTemplate{id, caption, font, kModal, 0, 0, cx, cy, std::move(items)};
}

DlgItemTemplate Item(DlgCtl kind, UINT id, const char* text, int x, int y, int cx, int cy,
                     DWORD style) {
    return DlgItemTemplate{kind, id, text, x, y, cx, cy, style, ""};
}

DlgItemTemplate Label(const char* text, int x, int y, int cx, int cy) {
    return Item(DlgCtl::Static, 0xFFFF, text, x, y, cx, cy, kVis);
}

// The file name label (1060) shows stored names: no '&' prefixes.
DlgItemTemplate FileName(int x, int y, int cx, int cy) {
    return Item(DlgCtl::Static, 1060, "", x, y, cx, cy, kVis | SS_NOPREFIX);
}

DlgTemplate WavOutPara() {
    return Make(IDD_WAVOUTPARA, "WAVOUT Parameters", kArial, 191, 93,
                {
                    Label("Output Wave File Name:", 14, 13, 90, 11),
                    FileName(101, 14, 75, 31),
                    Item(DlgCtl::Button, 1058, "Change Output File", 13, 28, 79, 16, kButton),
                    Item(DlgCtl::Button, IDOK, "OK", 37, 57, 48, 14, kDefault),
                    Item(DlgCtl::Button, IDCANCEL, "Cancel", 106, 57, 48, 14, kButton),
                });
}

DlgTemplate TxtOutPara() {
    return Make(IDD_TXTOUTPARA, "TXTOUT Parameters", kArial, 187, 89,
                {
                    Item(DlgCtl::Button, IDOK, "OK", 32, 57, 50, 14, kDefault),
                    Item(DlgCtl::Button, IDCANCEL, "Cancel", 104, 57, 50, 14, kButton),
                    Item(DlgCtl::Button, 1058, "Change Output File", 12, 31, 80, 16, kButton),
                    Label("Output Text File Name:", 13, 14, 80, 11),
                    FileName(101, 14, 77, 26),
                });
}

// The left group is the vertical axis, the right one the horizontal axis;
// each holds the range and offset of the two traces.
DlgTemplate ScopePara() {
    return Make(IDD_SCOPEPARA, "SCOPEパラメータ", kJapanese, 226, 177,
                {
                    Item(DlgCtl::Button, 0xFFFF, "縦軸", 13, 13, 98, 109, kGroupBox),
                    Label("Range (1) =", 21, 34, 41, 12),
                    Item(DlgCtl::Edit, 1063, "", 65, 31, 33, 13, kEdit),
                    Label("Offset (1) =", 21, 53, 41, 12),
                    Item(DlgCtl::Edit, 1064, "", 65, 51, 33, 13, kEdit),
                    Label("Range (2) =", 21, 82, 41, 12),
                    Item(DlgCtl::Edit, 1067, "", 65, 79, 33, 13, kEdit),
                    Label("Offset (2) =", 21, 101, 41, 12),
                    Item(DlgCtl::Edit, 1068, "", 65, 99, 33, 13, kEdit),
                    Item(DlgCtl::Button, 0xFFFF, "横軸", 118, 13, 96, 109, kGroupBox),
                    Label("Range (1) =", 127, 34, 41, 12),
                    Item(DlgCtl::Edit, 1065, "", 170, 31, 33, 13, kEdit),
                    Label("Offset (1) =", 127, 53, 42, 12),
                    Item(DlgCtl::Edit, 1066, "", 170, 51, 33, 13, kEdit),
                    Label("Range (2) =", 126, 82, 41, 12),
                    Item(DlgCtl::Edit, 1069, "", 170, 79, 33, 13, kEdit),
                    Label("Offset (2) =", 126, 101, 42, 12),
                    Item(DlgCtl::Edit, 1070, "", 170, 99, 33, 13, kEdit),
                    Item(DlgCtl::Button, IDOK, "OK", 42, 138, 50, 14, kDefault),
                    Item(DlgCtl::Button, IDCANCEL, "ｷｬﾝｾﾙ", 133, 138, 50, 14, kButton),
                });
}

} // namespace

void RegisterSignalSinksDialogs() {
    fw::RegisterDialogTemplate(WavOutPara());
    fw::RegisterDialogTemplate(TxtOutPara());
    fw::RegisterDialogTemplate(ScopePara());
}
