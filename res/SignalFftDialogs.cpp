// Dialog templates of the FFT monitor: its parameters (289) and the scale of
// a spectrum plot (287), which the line monitors' frequency plots share.
#include "res/SignalDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/resource.h"

namespace {

constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
// Every radio of the parameter dialog stands in a group of its own; the
// dialog keeps one of each set checked.
constexpr DWORD kLoneRadio = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kDefault = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr UINT kStatic = 0xFFFF;

DlgItemTemplate Text(const char* text, int x, int y, int cx, int cy) {
    return {DlgCtl::Static, kStatic, text, x, y, cx, cy, kVis, ""};
}
DlgItemTemplate Group(const char* text, int x, int y, int cx, int cy) {
    return {DlgCtl::Button, kStatic, text, x, y, cx, cy, kGroupBox, ""};
}
DlgItemTemplate Edit(UINT id, int x, int y, int cx, int cy, DWORD style = kEdit) {
    return {DlgCtl::Edit, id, "", x, y, cx, cy, style, ""};
}
DlgItemTemplate Radio(UINT id, const char* text, int x, int y, int cx, int cy,
                      DWORD style = kLoneRadio) {
    return {DlgCtl::Button, id, text, x, y, cx, cy, style, ""};
}
DlgItemTemplate Ok(int x, int y, int cx) {
    return {DlgCtl::Button, IDOK, "OK", x, y, cx, 14, kDefault, ""};
}
DlgItemTemplate Cancel(int x, int y, int cx) {
    return {DlgCtl::Button, IDCANCEL, "Cancel", x, y, cx, 14, kButton, ""};
}

DlgTemplate Dialog(UINT id, const char* caption, int cx, int cy,
                   std::vector<DlgItemTemplate> items) {
    DlgTemplate t;
    t.id = id;
    t.caption = caption;
    t.font = DialogFont{9, "Arial"};
    t.style = kModal;
    t.cx = cx;
    t.cy = cy;
    t.items = std::move(items);
    return t;
}

DlgTemplate FftScale() {
    constexpr DWORD kFirstRadio = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
    constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    return Dialog(IDD_FFTSCALE, "FFT Scale", 163, 198,
                  {
                      Group("Magnitude", 13, 13, 133, 50),
                      Text("Top", 43, 26, 21, 12),
                      Edit(1111, 69, 24, 31, 12),
                      Text("[dB]", 105, 28, 18, 13),
                      Text("Bottom", 37, 43, 27, 12),
                      Edit(1112, 69, 41, 31, 12),
                      Text("[dB]", 105, 43, 18, 13),
                      Group("Frequency", 13, 69, 133, 54),
                      Text("Start Freqency", 23, 87, 53, 13),
                      Edit(1074, 77, 84, 35, 13),
                      Text("[Hz]", 117, 88, 18, 12),
                      Text("End Frequency", 22, 103, 54, 13),
                      Edit(1075, 77, 100, 35, 13),
                      Text("[Hz]", 117, 104, 18, 12),
                      Group("X-axis", 13, 129, 133, 31),
                      Radio(1071, "Linear", 37, 141, 44, 13, kFirstRadio),
                      Radio(1072, "Log", 95, 141, 34, 13, kRadio),
                      Ok(21, 167, 50),
                      Cancel(90, 167, 50),
                      // Bound to nothing, never shown.
                      Edit(1076, 147, 178, 9, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
                  });
}

DlgTemplate FftPara() {
    constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    return Dialog(IDD_FFTPARA, "FFTMON Parameters", 219, 203,
                  {
                      Group("Mode", 17, 13, 67, 53),
                      Radio(1103, "Normal", 27, 25, 42, 13),
                      Radio(1104, "Pin Point", 27, 44, 46, 13),
                      // The spectrogram is not offered: the radio stays hidden.
                      Radio(1105, "Spectrogram", 154, 77, 58, 13, kLoneRadio & ~WS_VISIBLE),
                      Text("FFT Points", 99, 16, 44, 13),
                      {DlgCtl::ComboBox, 1070, "", 151, 13, 42, 69, kList, ""},
                      Text("Sampling Freq", 99, 36, 53, 13),
                      Edit(1065, 155, 33, 33, 14, kEdit | ES_READONLY),
                      Text("[Hz]", 191, 38, 19, 12),
                      Text("Start Point", 98, 59, 40, 15),
                      Edit(1106, 141, 55, 31, 15),
                      Text("[s]", 175, 61, 17, 11),
                      Group("Window Functions", 17, 80, 120, 107),
                      Radio(1092, "None (Rectangle)", 35, 94, 79, 12),
                      Radio(1093, "Hanning", 35, 109, 79, 11),
                      Radio(1094, "Hamming", 35, 124, 79, 12),
                      Radio(1095, "Blackman", 35, 139, 79, 11),
                      Radio(1096, "Blackman-Harris", 35, 154, 79, 11),
                      Radio(1097, "Bartlett", 35, 169, 79, 11),
                      // A slider with no function, never shown.
                      {DlgCtl::Trackbar, 1099, "", 167, 163, 28, 12, WS_TABSTOP, ""},
                      Ok(153, 104, 48),
                      Cancel(153, 137, 48),
                  });
}

} // namespace

void RegisterSignalFftDialogs() {
    fw::RegisterDialogTemplate(FftScale());
    fw::RegisterDialogTemplate(FftPara());
}
