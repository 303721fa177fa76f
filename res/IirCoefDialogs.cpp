// Dialog templates of the coefficient IIR parts and the equalisers.
#include "res/IirCoefDialogs.h"

#include "fw/dlg/DlgStyles.h"
#include "res/TemplateKit.h"

namespace {

using namespace tk;

constexpr DWORD kPicture = WS_VISIBLE | SS_BITMAP;
constexpr DWORD kRightLabel = WS_VISIBLE | SS_RIGHT;
// Without word wrap a long file name stays on one line and is cut off at the right edge of its
// sunken frame.
constexpr DWORD kFileName = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_SUNKEN;
// Read-only but still a tab stop, so the user can scroll the example and select text in it but not
// type.
constexpr DWORD kExample =
    WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;

// A picture static, its id the bitmap's; the dialog gives it the picture
// (IirCoefBitmap).
DlgItemTemplate Picture(UINT id, int x, int y, int cx, int cy) {
    return Item(DlgCtl::Static, id, "", x, y, cx, cy, kPicture);
}
// Placed by its right edge, so labels of different lengths all end the same distance before their
// edits. The id 0xFFFF is the usual one for statics that no code looks up.
DlgItemTemplate RightLabel(const char* text, int right, int y, int cx) {
    return Item(DlgCtl::Static, 0xFFFF, text, right - cx, y, cx, 8, kRightLabel);
}
DlgItemTemplate Ok(int x, int y) {
    return Button(IDOK, "OK", x, y, 50, 14, kDefault);
}
DlgItemTemplate Cancel(int x, int y) {
    return Button(IDCANCEL, "Cancel", x, y, 50, 14);
}
DlgItemTemplate Quantize(int x, int y) {
    return Button(IDC_COEF_QUANTIZE, "Quantize Coefficients", x, y, 96, 14);
}
// An edit with its label on the left (labelCx wide, ending 3 units before
// the edit) and its unit (or nothing) on the right.
void Field(std::vector<DlgItemTemplate>& items, UINT id, const char* label, const char* unit, int x,
           int y, int cx, int labelCx) {
    // The edit goes in before its texts. The 2-unit offset centres an 8-high label on the 12-high
    // edit. For Fs at x 112 with labelCx 100, the label spans 9 to 109.
    items.push_back(Edit(id, x, y, cx, 12));
    items.push_back(RightLabel(label, x - 3, y + 2, labelCx));
    if (unit) items.push_back(Label(unit, x + cx + 3, y + 2, 20));
}

// The coefficient edits stand in a column right of the picture, at y 12, 32, 52, 72 and 92. The
// picture ends at x 149 and their labels start at 180 - 3 - 24 = 153, so a wider picture would run
// into them.
DlgTemplate Biquad() {
    std::vector<DlgItemTemplate> items = {Picture(IDB_BIQUAD, 7, 7, 142, 112)};
    const char* names[] = {"a0 =", "a1 =", "a2 =", "b1 =", "b2 ="};
    // Runs parallel to names: entry i of both describes the same edit.
    const UINT ids[] = {IDC_COEF_A0, IDC_COEF_A1, IDC_COEF_A2, IDC_COEF_B1, IDC_COEF_B2};
    for (int i = 0; i < 5; ++i)
        Field(items, ids[i], names[i], nullptr, 180, 12 + 20 * i, 70, 24);
    Field(items, IDC_COEF_FS, "Sampling Frequency Fs =", "[Hz]", 112, 128, 50, 100);
    items.push_back(Quantize(7, 150));
    items.push_back(Ok(146, 150));
    items.push_back(Cancel(202, 150));
    return Make(IDD_BIQUADPARA, "BIQUAD Parameteres", kArial9, 260, 172, std::move(items));
}

// The two coefficient-file dialogs: the picture, its caption lines, the
// file name with Change Coefficients and Help, Fs, Quantize, OK, Cancel.
DlgTemplate CoefficientFile(UINT id, const char* caption, UINT bitmap, int pictureCx, int pictureCy,
                            std::vector<const char*> lines, int cx) {
    std::vector<DlgItemTemplate> items = {Picture(bitmap, 7, 7, pictureCx, pictureCy)};
    // From here y is a running top edge, so the height follows from the picture and the number of
    // lines. For IIRFIL it goes 7 + 114 + 4 = 125, then 137 for the file row, 155 for Fs, 177 for
    // the buttons, and the dialog is 199 high.
    int y = 7 + pictureCy + 4;
    for (const char* line : lines) {
        items.push_back(Label(line, 7, y, cx - 14));
        y += 12;
    }
    items.push_back(Label("Coefficients File :", 7, y + 3, 65));
    // The name takes what is left between its caption and the button: with cx 290 it is 116 wide
    // and ends at 190, 5 units before the button at 195. A cx of 174 or less would leave it no
    // width.
    items.push_back(
        Item(DlgCtl::Static, IDC_COEF_FILENAME, "", 74, y + 1, cx - 174, 12, kFileName));
    // This id, like those of Help and the file name, has the same number as a coefficient edit of
    // the BIQUAD dialog. That works because the two sets never share a dialog; putting both in one
    // would make lookups by id ambiguous.
    items.push_back(Button(IDC_COEF_CHANGE, "Change Coefficients", cx - 95, y, 88, 14));
    y += 18;
    Field(items, IDC_COEF_FS, "Sampling Frequency Fs =", "[Hz]", 112, y + 1, 50, 100);
    items.push_back(Button(IDC_COEF_HELP, "Help", cx - 95, y, 88, 14));
    y += 22;
    items.push_back(Quantize(7, y));
    items.push_back(Ok(cx - 114, y));
    items.push_back(Cancel(cx - 57, y));
    return Make(id, caption, kArial9, cx, y + 22, std::move(items));
}

// A format help dialog: the example file in a read-only box between two
// texts, and OK.
DlgTemplate FormatHelp(UINT id, const char* caption, const char* note) {
    // The example edit gets no text here, only its place and style. OK is centred: 85 + 50 + 85 =
    // 220.
    return Make(id, caption, kArial9, 220, 196,
                {Label("An example of Coefficients File", 7, 7, 200),
                 Edit(IDC_COEF_EXAMPLE, 7, 18, 206, 118, kExample), Label(note, 7, 142, 206, 26),
                 Ok(85, 174)});
}

// The equalisers' rectangles of the picture, OK, Cancel, the edits and
// Quantize; an edit at x 0 is not in the dialog.
struct EqualiserLayout {
    UINT id;
    const char* caption;
    UINT bitmap;
    int cx, cy;
    int pictureX;
    int okX, okY, cancelX, cancelY;
    // All five edits share one x and differ in y. A y of 0 marks an edit that the dialog does not
    // have.
    int editX, fsY, fcY, gainY, slopeY, qY;
    int quantizeX, quantizeY;
};

// Controls and texts are gathered in two lists, so that OK, Cancel, the edits and Quantize come
// first in the template, in tab order, and the texts follow them.
DlgTemplate Equaliser(const EqualiserLayout& l) {
    std::vector<DlgItemTemplate> items = {
        Picture(l.bitmap, l.pictureX, 9, 97, 93),
        Button(IDOK, "OK", l.okX, l.okY, 50, 14, kDefault),
        Button(IDCANCEL, "Cancel", l.cancelX, l.cancelY, 50, 14),
    };
    std::vector<DlgItemTemplate> labels;
    auto field = [&](UINT id, int y, const char* label, const char* unit) {
        // Returning before anything is added drops the edit, its label and its unit together.
        if (y == 0) return;
        items.push_back(Edit(id, l.editX, y, 27, 14));
        // Here the edits are 14 high, so 3 units centre the 8-high text, against 2 in Field.
        labels.push_back(RightLabel(label, l.editX - 3, y + 3, 90));
        if (unit) labels.push_back(Label(unit, l.editX + 30, y + 3, 20));
    };
    field(IDC_COEF_FS, l.fsY, "Sampling Freq : Fs =", "[Hz]");
    field(IDC_COEF_FC, l.fcY, "Cutoff Freq : Fc =", "[Hz]");
    field(IDC_COEF_GAIN, l.gainY, "Gain : G =", "[dB]");
    field(IDC_COEF_SLOPE, l.slopeY, "Slope : S =", nullptr);
    field(IDC_COEF_Q, l.qY, "Q Factor : Q =", nullptr);
    items.push_back(Quantize(l.quantizeX, l.quantizeY));
    items.insert(items.end(), labels.begin(), labels.end());
    return Make(l.id, l.caption, kArial9, l.cx, l.cy, std::move(items));
}

// Rows are filled by position, so a field added to EqualiserLayout must be added at the same place
// in each row. The shelves have a slope and no Q; peaking has a Q and no slope, with the Q edit in
// the fourth row at y 152; the notch has neither gain nor slope, and its Q moves up to the third
// row at 133.
const EqualiserLayout kEqualisers[] = {
    {IDD_LOWSHPARA, "Low Shelving Filter Parameters", IDB_LOWSH, 191, 197, 9, 125, 33, 125, 62, 98,
     92, 111, 130, 149, 0, 44, 169},
    {IDD_HIGHSHPARA, "High Shelving Filter Parameters", IDB_HIGHSH, 187, 201, 9, 123, 31, 123, 60,
     96, 92, 112, 132, 152, 0, 45, 173},
    {IDD_PEAKINGPARA, "Peaking Filter Parameters", IDB_PEAKING, 187, 200, 9, 122, 33, 122, 59, 95,
     92, 112, 132, 0, 152, 45, 172},
    {IDD_NOTCHPARA, "Notch Filter Parameters", IDB_NOTCH, 187, 182, 10, 123, 31, 123, 62, 97, 92,
     113, 0, 0, 133, 44, 153},
};

} // namespace

void RegisterIirCoefDialogs() {
    fw::RegisterDialogTemplate(Biquad());
    fw::RegisterDialogTemplate(CoefficientFile(IDD_BIQUAD8PARA, "BIQUAD8 Parameters", IDB_BIQUAD8,
                                               262, 102, {"Serialized Eight Biquads"}, 290));
    fw::RegisterDialogTemplate(CoefficientFile(IDD_IIRFILPARA, "IIRFIL Parameters", IDB_IIRFIL, 200,
                                               114, {"The order of IIR is up to 9th"}, 290));
    fw::RegisterDialogTemplate(
        FormatHelp(IDD_BIQUAD8FMT, "BIQUAD8 Coefficients File Format",
                   "This file consists of 40 lines because one biquad has 5 coefficients i.e. a0, "
                   "a1, a2, b1, b2 and there are 8 biquads serialized. "));
    // The 19 lines are ten a coefficients, since a0 counts too, and nine b coefficients.
    fw::RegisterDialogTemplate(FormatHelp(IDD_IIRFILFMT, "IIRFIL Coefficiens File Format",
                                          "This file consists of 19 lines because this is 9 order "
                                          "IIR i.e. the coefficients are a0 to a9 and b1 to b9."));
    for (const EqualiserLayout& l : kEqualisers)
        fw::RegisterDialogTemplate(Equaliser(l));
}
