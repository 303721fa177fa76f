// Dialog templates of the analysis dialog and the block parts (ADDER .. QTZ, SUBTR).
#include "res/SimDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/resource.h"

namespace {

// Describes the parameter dialogs of the block parts as data and registers them. Text, Edit, Ok
// and Cancel make single items, Dialog wraps a list of them in a modal Arial frame, and
// Information covers the three blocks that have nothing to set. RegisterSimDialogs calls
// Information directly for those and loops over the other builders, so it has to run before one of
// the dialogs is opened by id. Control ids are bare numbers that recur from dialog to dialog with
// another meaning: 1100 is k in MULTIP, m in DELAY and c in FUNCABS.
constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// The edits of the information dialogs pass the gains through unseen.
constexpr DWORD kHiddenEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// WS_GROUP on OK ends any group that precedes it in the item list. In Qtz this keeps the button
// out of the radio group begun by Rounding.
constexpr DWORD kDefault = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr UINT kStatic = 0xFFFF;

DlgTemplate Dialog(UINT id, const char* caption, int cx, int cy, int points,
                   std::vector<DlgItemTemplate> items) {
    DlgTemplate t;
    t.id = id;
    t.caption = caption;
    t.font = DialogFont{points, "Arial"};
    t.style = kModal;
    t.cx = cx;
    t.cy = cy;
    t.items = std::move(items);
    return t;
}

// Eight vertical units are one line of the dialog's font, so the default height suits a single
// line. A static text wraps at its width, and a longer one needs more height: Information gives 18
// for two lines.
DlgItemTemplate Text(const char* text, int x, int y, int cx, int cy = 8) {
    return {DlgCtl::Static, kStatic, text, x, y, cx, cy, kVis, ""};
}
DlgItemTemplate Edit(UINT id, int x, int y, int cx = 60, DWORD style = kEdit) {
    return {DlgCtl::Edit, id, "", x, y, cx, 12, style, ""};
}
DlgItemTemplate Ok(int x, int y) {
    return {DlgCtl::Button, IDOK, "OK", x, y, 50, 14, kDefault, ""};
}
DlgItemTemplate Cancel(int x, int y, const char* text = "Cancel") {
    return {DlgCtl::Button, IDCANCEL, text, x, y, 50, 14, kButton, ""};
}

// An information dialog of a two-input block: two texts and OK, with the
// gain edits hidden (ADDER, MULTI2) or none (SUBTR).
DlgTemplate Information(UINT id, const char* caption, int cx, int cy, int points,
                        const char* equation, bool gains) {
    // OK is centred and kept 10 units off the bottom edge. For ADDER, 185 x 93, x is (185 - 50) /
    // 2 = 67 after integer division and y is 93 - 24 = 69, so the 14-unit button ends at 83.
    std::vector<DlgItemTemplate> items = {
        Text(equation, 10, 10, cx - 20, 18),
        Text("There is no parameter to change. ", 10, 34, cx - 20),
        Ok((cx - 50) / 2, cy - 24),
    };
    // The edits lack WS_VISIBLE, so the user never sees them, yet they exist as controls that can
    // be reached by id and hold text. Code for the SUBTR dialog can't count on 1100 and 1101 being
    // there.
    if (gains) {
        items.push_back(Edit(1100, 10, 48, 40, kHiddenEdit));
        items.push_back(Edit(1101, 60, 48, 40, kHiddenEdit));
    }
    return Dialog(id, caption, cx, cy, points, std::move(items));
}

DlgTemplate Multip() {
    return Dialog(IDD_MULTIPPARA, "MULTIP Parameters", 186, 90, 8,
                  {Text("k =", 30, 27, 20), Edit(1100, 52, 25, 80), Ok(30, 62), Cancel(106, 62)});
}

DlgTemplate Decim() {
    return Dialog(IDD_DECIMPARA, "DECIM Parameters", 186, 115, 8,
                  {Text("M =", 20, 22, 18), Edit(1112, 40, 20, 50),
                   Text("( 1/M Decimation )", 96, 22, 80), Text("C =", 20, 47, 18),
                   Edit(1113, 40, 45, 50), Text("( Offset )", 96, 47, 80), Ok(30, 88),
                   Cancel(106, 88)});
}

DlgTemplate Intpl() {
    return Dialog(IDD_INTPLPARA, "INTPL Parameters", 186, 90, 8,
                  {Text("M =", 20, 27, 18), Edit(1112, 40, 25, 50),
                   Text("( xM Interpolation )", 96, 27, 80), Ok(30, 62), Cancel(106, 62)});
}

DlgTemplate Delay() {
    return Dialog(IDD_DELAYPARA, "DELAY Parameters", 186, 90, 8,
                  {Text("m =", 30, 27, 20), Edit(1100, 52, 25, 80), Ok(30, 62), Cancel(106, 62)});
}

DlgTemplate FuncAbs() {
    return Dialog(IDD_FUNCABSPARA, "FUNCABS Parameters", 161, 91, 8,
                  {Text("y = | x + c |", 20, 12, 120), Text("c =", 20, 35, 18),
                   Edit(1100, 40, 33, 80), Ok(20, 66), Cancel(91, 66)});
}

DlgTemplate FuncPoly() {
    // Two rows of coefficient boxes, each followed by its power:
    // y = c5 x^5 c4 x^4 c3 x^3 / c2 x^2 + c1 x^1 + c0.
    std::vector<DlgItemTemplate> items = {Text("y  = ", 8, 22, 18)};
    // The ids don't run with the powers: x^5 is 1113, x^4 is 1112 and x^3 is 1114, while x^2, x^1
    // and the constant are 1110, 1109 and 1108. Code that reads the coefficients needs this
    // mapping and can't compute an id from the power.
    const struct {
        UINT edit;
        const char* power; // null: the constant term
        int x, y, width;
    } terms[] = {{1113, "x ^ 5", 28, 20, 22},      {1112, "x ^ 4", 104, 20, 22},
                 {1114, "x ^ 3", 180, 20, 22},     {1110, "x ^ 2  + ", 28, 48, 30},
                 {1109, "x ^ 1  + ", 112, 48, 30}, {1108, nullptr, 196, 48, 0}};
    for (const auto& t : terms) {
        items.push_back(Edit(t.edit, t.x, t.y, 50));
        // The power starts 2 units after the 50-unit box. For x^5 the box covers 28 to 78 and the
        // text 80 to 102, which leaves 2 units before the next box at 104. The constant term has
        // no text, so its width of 0 is not used.
        if (t.power) items.push_back(Text(t.power, t.x + 52, t.y + 2, t.width));
    }
    items.push_back(Ok(70, 90));
    items.push_back(Cancel(166, 90, "CANCEL"));
    return Dialog(IDD_FUNCPOLYPARA, "FUNCPOLY Parameters", 286, 119, 8, std::move(items));
}

DlgTemplate FuncScale() {
    return Dialog(IDD_FUNCSCALE, "Scale Change", 186, 131, 8,
                  {Text("X domain Min.", 15, 17, 60), Edit(1109, 80, 15, 90),
                   Text("X domain Max.", 15, 37, 60), Edit(1110, 80, 35, 90),
                   Text("Y domain Min.", 15, 57, 60), Edit(1111, 80, 55, 90),
                   Text("Y domain Max.", 15, 77, 60), Edit(1112, 80, 75, 90), Ok(30, 105),
                   Cancel(106, 105)});
}

DlgTemplate Qtz() {
    // The mode buttons are made hidden: both modes truncate.
    constexpr DWORD kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
    // WS_GROUP stands on the first button only, so both form one group and checking one clears the
    // other.
    return Dialog(IDD_QTZPARA, "Quantizer", 179, 86, 9,
                  {Text("Dinamic Range drng =", 10, 12, 82, 9),
                   Edit(1116, 95, 10, 70),
                   Text("Bit Length N =", 10, 32, 82, 9),
                   Edit(1117, 95, 30, 70),
                   {DlgCtl::Button, 1118, "Rounding", 10, 48, 60, 10, kRadio | WS_GROUP, ""},
                   {DlgCtl::Button, 1119, "Truncation", 80, 48, 60, 10, kRadio, ""},
                   Ok(25, 64),
                   Cancel(104, 64)});
}

} // namespace

void RegisterSimDialogs() {
    fw::RegisterDialogTemplate(
        Information(IDD_ADDERPARA, "ADDER Parameters", 185, 93, 8,
                    "This component is just an adder, which euqation is O1 = I1 + I2. ", true));
    fw::RegisterDialogTemplate(Information(
        IDD_SUBTRPARA, "SUBTR Parameters", 185, 93, 8,
        "This component is just a subtracter, which euqation is O1 = I1 - I2. ", false));
    fw::RegisterDialogTemplate(
        Information(IDD_MULTI2PARA, "MULTI2 Parameters", 169, 88, 9,
                    "This component is just a multiplier, which euqation is O1 = I1 * I2. ", true));
    // The temporary list lives until the loop ends, so the references stay valid throughout.
    for (const DlgTemplate& t :
         {Multip(), Decim(), Intpl(), Delay(), FuncAbs(), FuncPoly(), FuncScale(), Qtz()})
        fw::RegisterDialogTemplate(t);
}
