// Dialog templates of the signal sources (SIGGEN, GENER, TXTIN, WAVIN) and
// of the time-domain scale dialog.  Japanese texts are written as they
// appear; the dialog layer converts them to the CP932 bytes windows hold.
#include "res/SignalSourcesDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/SignalDialogs.h"

namespace {

// Builds seven modal dialogs as plain data and hands them to the framework under their ids. Small
// makers turn a kind, id, text, rectangle and style into an item; one builder per dialog lists its
// items and passes them to Dialog, which adds the shared frame style and the font.
// RegisterSignalSourcesDialogs runs the builders and registers the results, so it has to be called
// before a dialog is opened by id. Control ids need to be unique within one dialog only: 1065, for
// instance, serves several dialogs here.
constexpr DWORD kVis = WS_VISIBLE;
// There is no ES_NUMBER, so the edits take signs and decimal points but also letters, and whoever
// reads the text has to parse it.
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// DS_SETFONT tells Windows that the template carries a font; without it the font given to Dialog
// would have no effect.
constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;

// Windows derives dialog units from the dialog's font: a horizontal unit is a quarter of the
// average character width, a vertical one an eighth of the character height. Another face or size
// therefore rescales every coordinate of the dialogs using it.
const DialogFont kArial{9, "Arial"};
const DialogFont kJapanese{9, "ＭＳ Ｐゴシック"};

// A modal dialog of the group: frame, caption, font and size in dialog units.
DlgTemplate Dialog(UINT id, const char* caption, const DialogFont& font, int cx, int cy,
                   std::vector<DlgItemTemplate> items) {
    // Designated initialisers must follow the order in which the members are declared, so
    // reordering DlgTemplate means reordering this list. Members not named here take their
    // defaults, and the items are moved in to spare a copy.
    return DlgTemplate{.id = id,
                       .caption = caption,
                       .font = font,
                       .style = kModal,
                       .cx = cx,
                       .cy = cy,
                       .items = std::move(items)};
}

DlgItemTemplate Item(DlgCtl kind, UINT id, const char* text, int x, int y, int cx, int cy,
                     DWORD style) {
    return DlgItemTemplate{kind, id, text, x, y, cx, cy, style, ""};
}

// Labels share the id 0xFFFF, the usual Windows value for a static control nobody addresses. A
// text that has to change at run time needs an id of its own, as in FileName.
DlgItemTemplate Label(const char* text, int x, int y, int cx, int cy) {
    return Item(DlgCtl::Static, 0xFFFF, text, x, y, cx, cy, kVis);
}

DlgItemTemplate Edit(UINT id, int x, int y, int cx, int cy) {
    return Item(DlgCtl::Edit, id, "", x, y, cx, cy, kEdit);
}

DlgItemTemplate Radio(UINT id, const char* text, int x, int y, int cx, int cy) {
    return Item(DlgCtl::Button, id, text, x, y, cx, cy, kRadio);
}

DlgItemTemplate Ok(int x, int y, int cx = 50) {
    return Item(DlgCtl::Button, IDOK, "OK", x, y, cx, 14, kDefault);
}

// The text comes before the width, so a caller that wants another width has to give the text as
// well, as GenerScale does.
DlgItemTemplate Cancel(int x, int y, const char* text = "Cancel", int cx = 50) {
    return Item(DlgCtl::Button, IDCANCEL, text, x, y, cx, 14, kButton);
}

// The file name shown beside "Change Input File".
DlgItemTemplate FileName(int x, int y, int cx, int cy) {
    // SS_NOPREFIX shows an ampersand as it is. Without it a name such as R&D.wav would lose the &
    // and show an underlined D.
    return Item(DlgCtl::Static, IDC_INPUT_FILE_NAME, "", x, y, cx, cy, kVis | SS_NOPREFIX);
}

DlgTemplate WavScale() {
    return Dialog(IDD_WAVSCALE, "Scale Change", kArial, 187, 106,
                  {
                      Edit(IDC_WAVSCALE_YRANGE, 72, 14, 33, 13),
                      Edit(IDC_WAVSCALE_YOFFSET, 72, 34, 33, 13),
                      Edit(IDC_WAVSCALE_XRANGE, 72, 54, 33, 13),
                      Edit(IDC_WAVSCALE_XOFFSET, 72, 74, 33, 13),
                      Label("Y Range =", 27, 18, 41, 12),
                      Label("Y Offset =", 27, 36, 41, 12),
                      Label("X Range =", 27, 58, 41, 12),
                      Label("X Offset =", 27, 76, 41, 12),
                      Label("[s]", 108, 58, 14, 11),
                      Label("[s]", 108, 75, 14, 11),
                      Item(DlgCtl::Button, IDOK, "OK", 130, 29, 44, 14, kDefault),
                      Item(DlgCtl::Button, IDCANCEL, "Cancel", 130, 57, 44, 14, kButton),
                  });
}

DlgTemplate WavInPara() {
    return Dialog(IDD_WAVINPARA, "WAVIN Paramters", kArial, 191, 93,
                  {
                      Label("Input Wave File Name:", 16, 14, 81, 11),
                      FileName(101, 14, 83, 27),
                      Item(DlgCtl::Button, IDC_CHANGE_INPUT_FILE, "Change Input File", 14, 30, 72,
                           16, kButton),
                      Ok(33, 56),
                      Cancel(108, 56),
                  });
}

DlgTemplate WavChSel() {
    return Dialog(IDD_WAVCHSEL, "Channel Select for WAVE file", kArial, 187, 79,
                  {
                      Item(DlgCtl::Button, 0xFFFF, "Channel to monitor", 18, 15, 90, 44, kGroupBox),
                      Item(DlgCtl::Button, IDC_WAVCHSEL_LEFT, "L ch", 38, 25, 51, 13,
                           WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON),
                      Radio(IDC_WAVCHSEL_RIGHT, "R ch", 38, 41, 52, 13),
                      Ok(121, 19),
                      Cancel(121, 41),
                  });
}

DlgTemplate TxtInPara() {
    return Dialog(IDD_TXTINPARA, "TXTIN Parameters", kArial, 182, 104,
                  {
                      Ok(29, 73),
                      Cancel(103, 73),
                      Item(DlgCtl::Button, IDC_CHANGE_INPUT_FILE, "Change Input File", 13, 29, 74,
                           16, kButton),
                      Label("Input Text File Name :", 16, 13, 75, 11),
                      FileName(97, 14, 76, 28),
                      Label("Sampling Frequency :", 24, 54, 76, 11),
                      Edit(IDC_TXTIN_RATE, 103, 52, 33, 13),
                      Label("[Hz]", 141, 55, 22, 13),
                  });
}

// The waveform ids don't follow the order on screen: Sawtooth stands fourth but has id 1079, while
// White Noise stands fifth with 1078. Code that takes id minus IDC_SIGGEN_SINE as an index gets 3
// for noise and 4 for sawtooth.
DlgTemplate SigGenPara() {
    return Dialog(IDD_SIGGENPARA, "SIGGEN(Signal Generator) Parameters", kArial, 262, 124,
                  {
                      Label("Sampling Frequency =", 12, 16, 80, 10),
                      Edit(IDC_SIGGEN_RATE, 96, 14, 50, 13),
                      Label("[Hz]", 150, 16, 20, 10),
                      Label("Signal Frequency =", 12, 36, 80, 10),
                      Edit(IDC_SIGGEN_FREQUENCY, 96, 34, 50, 13),
                      Label("[Hz]", 150, 36, 20, 10),
                      Label("Magnitude =", 12, 56, 80, 10),
                      Edit(IDC_SIGGEN_MAGNITUDE, 96, 54, 50, 13),
                      Label("Time Length =", 12, 76, 80, 10),
                      Edit(IDC_SIGGEN_LENGTH, 96, 74, 50, 13),
                      Label("[s]", 150, 76, 20, 10),
                      Radio(IDC_SIGGEN_SINE, "Sine Wave", 182, 12, 70, 12),
                      Radio(IDC_SIGGEN_SQUARE, "Square Wave", 182, 26, 70, 12),
                      Radio(IDC_SIGGEN_TRIANGLE, "Triangle Wave", 182, 40, 70, 12),
                      Radio(IDC_SIGGEN_SAWTOOTH, "Sawtooth", 182, 54, 70, 12),
                      Radio(IDC_SIGGEN_NOISE, "White Noise", 182, 68, 70, 12),
                      Ok(66, 100),
                      Cancel(146, 100),
                  });
}

// The five control ids have the same numbers as their SIGGEN counterparts, for example 1066 for
// the magnitude. GENER has no time length, so 1067 is absent here.
DlgTemplate GenerPara() {
    return Dialog(IDD_GENERPARA, "GENER", kJapanese, 226, 104,
                  {
                      Label("信号周波数 =", 12, 16, 64, 10),
                      Edit(IDC_GENER_FREQUENCY, 80, 14, 50, 13),
                      Label("[Hz]", 134, 16, 20, 10),
                      Label("ｻﾝﾌﾟﾘﾝｸﾞ周波数 =", 12, 36, 64, 10),
                      Edit(IDC_GENER_RATE, 80, 34, 50, 13),
                      Label("[Hz]", 134, 36, 20, 10),
                      Label("振り幅 =", 12, 56, 64, 10),
                      Edit(IDC_GENER_MAGNITUDE, 80, 54, 50, 13),
                      Radio(IDC_GENER_SINE, "サイン波", 164, 16, 52, 12),
                      Radio(IDC_GENER_SQUARE, "矩形波", 164, 32, 52, 12),
                      Ok(40, 80),
                      Cancel(120, 80, "ｷｬﾝｾﾙ"),
                  });
}

// Same layout idea as WavScale but other numbers: 1066 is the X offset here and the Y offset
// there. A handler for one dialog can't be reused for the other without swapping the constants.
DlgTemplate GenerScale() {
    return Dialog(IDD_GENERSCALE, "GENERスケール", kJapanese, 187, 104,
                  {
                      Label("Y軸 Range =", 16, 17, 52, 10),
                      Edit(IDC_GENERSCALE_YRANGE, 72, 14, 40, 13),
                      Label("Y軸 Offset =", 16, 37, 52, 10),
                      Edit(IDC_GENERSCALE_YOFFSET, 72, 34, 40, 13),
                      Label("X軸 Range =", 16, 57, 52, 10),
                      Edit(IDC_GENERSCALE_XRANGE, 72, 54, 40, 13),
                      Label("X軸 Offset =", 16, 77, 52, 10),
                      Edit(IDC_GENERSCALE_XOFFSET, 72, 74, 40, 13),
                      Ok(130, 29, 44),
                      Cancel(130, 57, "ｷｬﾝｾﾙ", 44),
                  });
}

} // namespace

void RegisterSignalSourcesDialogs() {
    // t is a copy because the elements of an initialiser list are const, and std::move on a
    // reference to one would still copy. A new builder has to be added to this list, or its dialog
    // is never registered.
    for (DlgTemplate t : {WavScale(), WavInPara(), WavChSel(), TxtInPara(), SigGenPara(),
                          GenerPara(), GenerScale()})
        fw::RegisterDialogTemplate(std::move(t));
}
