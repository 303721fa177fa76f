// Dialog templates of the FIR filter parts and the coefficient quantisation
// dialogs, and the pictures their parameter dialogs show.
#include "res/FirDialogs.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"
#include "res/TemplateKit.h"

using namespace tk;

namespace {

// SS_BITMAP makes the static show an image that code supplies at run time; FirBitmap below hands
// out the drawings.
constexpr DWORD kPicture = WS_VISIBLE | SS_BITMAP;
// A vertical trackbar has its minimum at the top, so its position grows downwards. Code that wants
// more gain towards the top has to turn the value round.
constexpr DWORD kSlider = WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_NOTICKS;
// Read-only still lets the user select and copy the example. Without ES_AUTOHSCROLL long lines
// wrap instead of scrolling sideways.
constexpr DWORD kExample =
    WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;

// Each parameter dialog that shows a picture uses the same control id, so the dialog itself must
// know which image to ask for.
DlgItemTemplate Picture(int x, int y, int cx, int cy) {
    return Item(DlgCtl::Static, IDC_FIR_PICTURE, "", x, y, cx, cy, kPicture);
}
// WS_GROUP ends whatever group of controls stands before the button.
DlgItemTemplate Ok(int x, int y) {
    return Button(IDOK, "OK", x, y, 50, 14, kDefault | WS_GROUP);
}
DlgItemTemplate Cancel(int x, int y) {
    return Button(IDCANCEL, "Cancel", x, y, 50, 14);
}

// A row of a parameter dialog: the label, the edit and its unit.
void Row(std::vector<DlgItemTemplate>& items, int y, const char* label, UINT id,
         const char* unit = nullptr) {
    // The label sits two units below the top of the edit so that their texts line up. It ends at
    // 125, just short of the edit at 128.
    items.push_back(Label(label, 7, y + 2, 118));
    items.push_back(Edit(id, 128, y, 60, 12));
    // Pass no unit for plain numbers such as the tap count.
    if (unit) items.push_back(Label(unit, 192, y + 2, 20));
}

// --- FIRFIL ------------------------------------------------------------------------

DlgTemplate FirFil() {
    // Static 1060 follows the file label and has an id of its own so that code can write the
    // file's name into it. Edit 1065 holds Fs here and in the other parameter dialogs below, so
    // shared code can read it by one id.
    return Make(IDD_FIRFILPARA, "FIRFIL Parameters", kArial9, 262, 178,
                {
                    Picture(7, 7, 190, 66),
                    Ok(205, 7),
                    Cancel(205, 25),
                    Label("The order of FIR is up to 400th", 7, 78, 190),
                    Label("Coefficients File :", 7, 94, 64),
                    Item(DlgCtl::Static, 1060, "", 74, 94, 180, 8, kVis),
                    Button(1058, "Change Coefficients", 7, 108, 84, 14),
                    Button(1059, "Help", 97, 108, 40, 14),
                    Label("Sampling Frequency Fs =", 7, 134, 90),
                    Edit(1065, 98, 132, 60, 12),
                    Label("[Hz]", 162, 134, 20),
                    Button(1113, "Quantize Coefficients", 7, 155, 90, 14),
                });
}

// Edit 1100 shows the sample file here, while the same id is the bit count in the quantisation
// dialogs; the two never share a window.
DlgTemplate FirFilFormat() {
    return Make(IDD_FIRFILFMT, "FIRFIL Coefficients File Format", kArial9, 230, 160,
                {
                    Label("An example of Coefficients File", 7, 7, 120),
                    Item(DlgCtl::Edit, 1100, "", 7, 20, 80, 130, kExample),
                    Label("h[0], h[1], h[2], ... , h[N-1] from the top line to the bottom. The "
                          "number of coefficients is up to 400.",
                          96, 20, 126, 50),
                    Ok(172, 136),
                });
}

// --- window method and Remez ------------------------------------------------------

struct BandDialog {
    UINT id;
    const char* caption;
    // The Remez dialogs take this flag to add Fc3 and Fc4, since each of their band edges needs
    // two frequencies.
    bool twoEdges; // BPF and BRF: Fc1 and Fc2
};

// y runs down the dialog and also fixes its height. With one edge the rows stand at 92, 110, 128
// and 146, the button at 168, and the height is 190; with two edges the extra row makes that 186
// and 208.
DlgTemplate Window(const BandDialog& d) {
    std::vector<DlgItemTemplate> items = {Picture(7, 7, 150, 76), Ok(200, 7), Cancel(200, 25)};
    int y = 92;
    Row(items, y, "Sampling Frequency Fs =", 1065, "[Hz]");
    if (d.twoEdges) {
        Row(items, y += 18, "Cutoff Frequency1 Fc1 =", 1078, "[Hz]");
        Row(items, y += 18, "Cutoff Frequency2 Fc2 =", 1067, "[Hz]");
    } else {
        // The single cutoff has its own id, 1066, and is not the Fc1 field (1078) of the two-edge
        // dialogs. Code that reads the values must pick the id by filter kind.
        Row(items, y += 18, "Cutoff Frequency Fc =", 1066, "[Hz]");
    }
    Row(items, y += 18, "Tap Count N =", 1077);
    Row(items, y += 18, "Kaiser Window Constant alpha =", 1068);
    // The assignment inside the call moves y to the button's top, and the height below builds on
    // that new value: 14 units of button and 8 of margin.
    items.push_back(Button(1113, "Quantize Coefficients", 7, y += 22, 90, 14));
    return Make(d.id, d.caption, kArial9, 258, y + 22, std::move(items));
}

// A transition between pass and stop band takes two frequencies, so a low or high pass has Fc1 and
// Fc2, and a band filter has Fc1 to Fc4. The buttons end up at y = 204 or 240 and the height is
// 226 or 262.
DlgTemplate Remez(const BandDialog& d) {
    std::vector<DlgItemTemplate> items = {Picture(7, 7, 150, 76), Ok(200, 7), Cancel(200, 25)};
    int y = 92;
    Row(items, y, "Sampling Frequency Fs =", 1065, "[Hz]");
    Row(items, y += 18, "Cutoff Frequency1 Fc1 =", 1078, "[Hz]");
    Row(items, y += 18, "Cutoff Frequency2 Fc2 =", 1067, "[Hz]");
    if (d.twoEdges) {
        Row(items, y += 18, "Cutoff Frequency3 Fc3 =", 1079, "[Hz]");
        Row(items, y += 18, "Cutoff Frequency4 Fc4 =", 1069, "[Hz]");
    }
    Row(items, y += 18, "Tap Count N =", 1077);
    Row(items, y += 18, "Attenuation att =", 1088, "[dB]");
    // Id 1069 is already Fc4 when there are four edges, so the ripple factor moves to 1070 there.
    // Using one id for both would give the dialog two controls with the same id.
    Row(items, y += 18, "Ripple Factor rp =", d.twoEdges ? 1070 : 1069);
    y += 22;
    items.push_back(Button(1089, "Tap Count Estimation", 7, y, 90, 14));
    items.push_back(Button(1113, "Quantize Coefficients", 103, y, 90, 14));
    return Make(d.id, d.caption, kArial9, 258, y + 22, std::move(items));
}

// --- equalisers ---------------------------------------------------------------------

// A band's slider with its gain edit beneath it.
void GainColumn(std::vector<DlgItemTemplate>& items, int x, int top, UINT slider, UINT edit) {
    // The slider is 16 wide and the edit 24, so the offset of 4 centres one above the other.
    items.push_back(Item(DlgCtl::Trackbar, slider, "", x + 4, top, 16, 80, kSlider));
    items.push_back(Edit(edit, x, top + 84, 24, 12));
}

// The bottom row of both equalisers: Fs, tap count, quantisation, OK, Cancel.
void EqBottom(std::vector<DlgItemTemplate>& items, int y, int cx) {
    // OK and Cancel are placed from the right edge: with cx = 300 they start at 186 and 243, and
    // Cancel ends 7 units short of the edge. The quantise button is 1118 here but 1113 in the
    // other parameter dialogs, so a handler for one does not catch the other.
    items.push_back(Label("Fs =", 7, y + 2, 16));
    items.push_back(Edit(1065, 25, y, 50, 12));
    items.push_back(Label("Tap Count =", 84, y + 2, 42));
    items.push_back(Edit(1077, 128, y, 30, 12));
    items.push_back(Button(1118, "Quantize Coefficients", 7, y + 20, 90, 14));
    items.push_back(Ok(cx - 114, y + 20));
    items.push_back(Cancel(cx - 57, y + 20));
}

// Ten bands share 0 to 0.5Fs, which makes each 0.05Fs wide. Columns are 28 units apart, so band 9
// starts at 266 and its edit ends at 290, inside the group box that ends at 293.
DlgTemplate GraphicEq() {
    constexpr int kColumn = 28, kLeft = 14, kCx = 300;
    std::vector<DlgItemTemplate> items = {Group("Set Gains [dB]", 7, 7, 286, 130)};
    const char* marks[6] = {"0", "0.1Fs", "0.2Fs", "0.3Fs", "0.4Fs", "0.5Fs"};
    for (int m = 0; m < 6; ++m) {
        // "0" at the left of band 0, the others between bands 2m - 1 and 2m.
        const int x = kLeft + 2 * m * kColumn - (m == 0 ? 0 : 10);
        // For example m = 2, "0.2Fs", lands at 14 + 112 - 10 = 116, just left of band 4 at 126.
        items.push_back(Label(marks[m], x, 20, 24));
    }
    // Both id tables need at least ten entries. The parametric equaliser takes the first five of
    // the same tables.
    for (int k = 0; k < 10; ++k)
        GainColumn(items, kLeft + k * kColumn, 32, kEqGainSliders[k], kEqGainEdits[k]);
    EqBottom(items, 144, kCx);
    return Make(IDD_GRAEQPARA, "GRAEQ(Graphic Equalizer) Parameters", kArial9, kCx, 184,
                std::move(items));
}

// Four edits, 1085 to 1088, divide 0 to 0.5Fs into five bands. Each holds the upper end of one
// band and the lower end of the next, as a fraction of Fs, while the outer limits are fixed text.
DlgTemplate ParametricEq() {
    constexpr int kCx = 300;
    std::vector<DlgItemTemplate> items = {
        Group("Set Frequencies and Gains (Gains are in dB)", 7, 7, 286, 142),
        Label("0 ～", 12, 22, 14),
        Edit(1085, 28, 20, 30, 12),
        Label("Fs ～", 60, 22, 18),
        Edit(1086, 80, 20, 30, 12),
        Label("Fs ～", 112, 22, 18),
        Edit(1087, 132, 20, 30, 12),
        Label("Fs ～", 164, 22, 18),
        Edit(1088, 184, 20, 30, 12),
        Label("Fs ～ 0.5Fs", 216, 22, 44),
    };
    // Each slider stands under the interval of its band.
    const int x[5] = {14, 64, 116, 168, 226};
    // x must have one entry per band, and band k uses the same slider and edit ids as band k of
    // the graphic equaliser.
    for (int k = 0; k < 5; ++k)
        GainColumn(items, x[k], 42, kEqGainSliders[k], kEqGainEdits[k]);
    EqBottom(items, 156, kCx);
    return Make(IDD_PARAEQPARA, "PARAEQ(Parametric Equalizer) Parameters", kArial9, kCx, 196,
                std::move(items));
}

// --- quantisation -------------------------------------------------------------------

// Positions x, y, cx, cy in dialog units, as each dialog lays them out.
struct QtzLayout {
    UINT id;
    const char* caption;
    int cx, cy;
    // Rectangles of the two buttons, the "Quantize by" box, the bit count edit, the "bits." label
    // and the format group box.
    int ok[4], cancel[4], check[4], edit[4], bits[4], group[4];
    int radio[4][4];    // Real, Bin, Dec, Hex
    bool format;        // the format group exists
    bool formatVisible; // and is shown
};

// The entries are filled by position, so they must follow the field order of QtzLayout. The
// layouts differ in more than coordinates: the FILE dialog creates its format radios hidden, so
// code can still reach them by id, while the BIQ dialog has none, and its empty rectangles are
// never read.
const QtzLayout kQtzLayouts[] = {
    {IDD_QTZCOEFFS,
     "Quantize Coefficients (FIR)",
     163,
     120,
     {109, 65, 45, 14},
     {109, 88, 45, 14},
     {30, 13, 57, 14},
     {90, 14, 21, 12},
     {115, 16, 22, 13},
     {21, 36, 79, 69},
     {{38, 48, 43, 10}, {38, 62, 43, 10}, {38, 76, 43, 10}, {38, 89, 43, 10}},
     true,
     true},
    {IDD_QTZCOEFFS_EQ,
     "Quantize Coefficients (FIREQ)",
     171,
     121,
     {112, 66, 45, 14},
     {112, 88, 45, 14},
     {32, 15, 57, 14},
     {92, 16, 21, 12},
     {117, 18, 22, 13},
     {19, 37, 79, 69},
     {{36, 49, 43, 10}, {36, 62, 43, 10}, {36, 77, 43, 10}, {36, 90, 43, 10}},
     true,
     true},
    {IDD_QTZCOEFFS_FIL,
     "Quantize Coefficients (FILE)",
     167,
     80,
     {28, 41, 43, 14},
     {93, 41, 43, 14},
     {28, 15, 57, 14},
     {88, 16, 21, 12},
     {113, 18, 22, 13},
     {7, 57, 21, 16},
     {{23, 63, 43, 10}, {54, 63, 43, 10}, {76, 63, 43, 10}, {106, 63, 43, 10}},
     true,
     false},
    {IDD_QTZCOEFFS_IIR,
     "Quantize Coefficients (IIR)",
     171,
     125,
     {107, 67, 45, 14},
     {107, 89, 45, 14},
     {33, 15, 57, 14},
     {93, 16, 21, 12},
     {118, 18, 22, 13},
     {17, 38, 79, 69},
     {{34, 50, 43, 10}, {34, 63, 43, 10}, {34, 78, 43, 10}, {34, 91, 43, 10}},
     true,
     true},
    {IDD_QTZCOEFFS_BIQ,
     "Quantize Coefficients (BIQ)",
     155,
     77,
     {24, 44, 42, 14},
     {88, 44, 41, 14},
     {25, 17, 57, 14},
     {85, 18, 21, 12},
     {110, 20, 22, 13},
     {},
     {},
     false,
     false},
    {IDD_QTZCOEFFS_IEQ,
     "Quantize Coefficients (IEQ)",
     167,
     122,
     {107, 71, 43, 14},
     {107, 93, 43, 14},
     {30, 15, 57, 14},
     {90, 16, 21, 12},
     {115, 18, 22, 13},
     {17, 39, 79, 69},
     {{34, 51, 43, 10}, {34, 64, 43, 10}, {34, 79, 43, 10}, {34, 92, 43, 10}},
     true,
     true},
};

// Turns one layout into a template. Ids are the same in each of the six dialogs, so one piece of
// code can serve them, provided it allows for the format radios being absent.
DlgTemplate Quantize(const QtzLayout& q) {
    auto at = [](DlgCtl kind, UINT id, const char* text, const int(&r)[4], DWORD style) {
        return Item(kind, id, text, r[0], r[1], r[2], r[3], style);
    };
    // Added to the group box and the radios alike, so that they appear or stay hidden together.
    const DWORD shown = q.formatVisible ? WS_VISIBLE : 0;
    std::vector<DlgItemTemplate> items = {
        at(DlgCtl::Button, IDOK, "OK", q.ok, kDefault),
        at(DlgCtl::Button, IDCANCEL, "Cancel", q.cancel, kButton),
    };
    items.push_back(at(DlgCtl::Button, 1114, "Quantize by", q.check, kAutoCheck));
    items.push_back(at(DlgCtl::Edit, 1100, "", q.edit, kEdit));
    items.push_back(at(DlgCtl::Static, 0xFFFF, "bits.", q.bits, kVis));
    if (q.format) {
        items.push_back(
            at(DlgCtl::Button, 0xFFFF, "Format to save coeffs", q.group, BS_GROUPBOX | shown));
        const char* names[4] = {"Real", "Bin", "Dec", "Hex"};
        for (int i = 0; i < 4; ++i) {
            // The radio styles are cleared of WS_VISIBLE first and get it back only through shown.
            // Without the mask the hidden radios of the FILE dialog would appear.
            const DWORD style = (i == 0 ? kFirstRadio : kRadio) & ~WS_VISIBLE;
            // Ids run from 1115 for Real to 1118 for Hex, so names, ids and the rows of radio must
            // keep the same order.
            items.push_back(at(DlgCtl::Button, 1115 + i, names[i], q.radio[i], style | shown));
        }
    }
    return Make(q.id, q.caption, kArial9, q.cx, q.cy, std::move(items));
}

// --- pictures -----------------------------------------------------------------------

constexpr int kSketchWidth = 220, kSketchHeight = 128;

// Sets its own starting point, so segments can be drawn in any order.
void Segment(CDC& dc, int x0, int y0, int x1, int y1) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

// A picture in black on white with its pen and font, handed to draw.
template <class Draw> std::shared_ptr<fw::Surface> Sketch(int width, int height, Draw&& draw) {
    // The surface is created before the drawing context and returned after it is detached, so the
    // finished picture does not depend on dc.
    auto picture =
        std::make_shared<fw::Surface>(width, height, fw::Surface::Format::Color32, 0xFFFFFF);
    CDC dc;
    dc.Attach(picture.get());
    CFont font;
    // The size is in tenths of a point: 80 is 8 point.
    font.CreatePointFont(80, "Arial");
    CFont* oldFont = dc.SelectObject(&font);
    // Keeps the text from painting a background box over nearby lines.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    draw(dc);
    // Pen and font are destroyed before dc, as locals go in reverse order, so the old objects must
    // be selected back before the function ends.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    dc.Detach();
    return picture;
}

// The ideal gain of a band over 0 to Fs/2: the curve through the corner
// points (x a fraction of the axis, pass true at the top), the edges
// labelled below the axis.
struct Corner {
    double x;
    bool pass;
};
// x uses the same scale as Corner, so an edge label lines up with the curve. The text is kept as a
// bare pointer and must outlive the drawing; string literals do.
struct EdgeLabel {
    double x;
    const char* text;
};

// Corners are joined in the order given, so list them from left to right. Two corners with the
// same x draw an upright edge, and different ones a slope. Sketch runs the lambda before it
// returns, which is why capturing the parameters by reference holds.
std::shared_ptr<fw::Surface> BandSketch(std::vector<Corner> corners,
                                        std::vector<EdgeLabel> labels) {
    return Sketch(kSketchWidth, kSketchHeight, [&](CDC& dc) {
        constexpr int kLeft = 26, kRight = 200, kAxis = 100, kTop = 14, kPassY = 32;
        // Axes with arrow heads, |H| and f.
        Segment(dc, kLeft, kAxis, kRight + 10, kAxis);
        Segment(dc, kRight + 10, kAxis, kRight + 5, kAxis - 3);
        Segment(dc, kRight + 10, kAxis, kRight + 5, kAxis + 3);
        Segment(dc, kLeft, kAxis, kLeft, kTop);
        Segment(dc, kLeft, kTop, kLeft - 3, kTop + 5);
        Segment(dc, kLeft, kTop, kLeft + 3, kTop + 5);
        dc.TextOut(2, kTop - 6, "|H|");
        dc.TextOut(kRight + 6, kAxis + 4, "f");
        dc.TextOut(8, kPassY - 6, "1");
        dc.TextOut(kLeft - 4, kAxis + 4, "0");
        dc.TextOut(kRight - 14, kAxis + 16, "Fs/2");
        const int span = kRight - kLeft;
        // Maps a fraction of the axis to a rounded pixel column: 0.45 gives 26 + 78 = 104, as 0.45
        // * 174 is 78.3.
        auto px = [&](double x) { return kLeft + static_cast<int>(x * span + 0.5); };
        // Dotted helpers: the pass level and the end of the axis.
        CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
        CPen* solid = dc.SelectObject(&dotted);
        Segment(dc, kLeft, kPassY, kRight, kPassY);
        Segment(dc, kRight, kPassY, kRight, kAxis);
        for (const EdgeLabel& l : labels)
            Segment(dc, px(l.x), kPassY, px(l.x), kAxis);
        // Puts the solid pen back for the curve. It also has to happen before dotted goes out of
        // scope, since a pen must not be destroyed while selected.
        dc.SelectObject(solid);
        // The gain, two pixels thick.
        for (int t = 0; t < 2; ++t) {
            // The second pass runs one pixel higher, which thickens the level parts but not the
            // upright edges. The stop level starts one pixel above the axis so that the curve does
            // not merge with it.
            for (size_t i = 0; i < corners.size(); ++i) {
                const int x = px(corners[i].x);
                const int y = (corners[i].pass ? kPassY : kAxis - 1) - t;
                // Starting each pass with a move keeps the second one from being joined to the end
                // of the first.
                if (i == 0)
                    dc.MoveTo(x, y);
                else
                    dc.LineTo(x, y);
            }
        }
        for (const EdgeLabel& l : labels)
            dc.TextOut(px(l.x) - 8, kAxis + 4, l.text);
    });
}

// FIRFIL: x[n] through a chain of unit delays, each tap weighted by h[k]
// into a summing node that gives y[n].
std::shared_ptr<fw::Surface> TappedDelayLine() {
    return Sketch(280, 124, [](CDC& dc) {
        constexpr int kLine = 24, kGain = 62, kBus = 100;
        // Columns of the four taps. Delays, gains and the bus are all placed from these, so moving
        // a tap means changing one number here.
        const int nodes[4] = {46, 112, 178, 236};
        const char* gains[4] = {"h[0]", "h[1]", "h[2]", "h[N-1]"};
        dc.TextOut(2, kLine - 16, "x[n]");
        Segment(dc, 10, kLine, nodes[0], kLine);
        for (int k = 0; k < 3; ++k) {
            // A unit delay between node k and node k + 1 (the last gap
            // stands for the delays left out).
            const int left = nodes[k], right = nodes[k + 1];
            const int mid = (left + right) / 2;
            if (k < 2) {
                Segment(dc, left, kLine, mid - 14, kLine);
                // Rectangle leaves out its right and bottom edge, hence + 15 and + 11 against - 14
                // and - 10: the box is centred on mid and the line. It also fills its inside, so
                // the text has to come after it.
                dc.Rectangle(mid - 14, kLine - 10, mid + 15, kLine + 11);
                dc.TextOut(mid - 10, kLine - 7, "z-1");
                Segment(dc, mid + 15, kLine, right, kLine);
            } else {
                Segment(dc, left, kLine, mid - 12, kLine);
                dc.TextOut(mid - 8, kLine - 8, "...");
                Segment(dc, mid + 10, kLine, right, kLine);
            }
        }
        for (int k = 0; k < 4; ++k) {
            // The tap: a line down through its gain (a triangle) to the bus.
            const int x = nodes[k];
            // The dot is five pixels wide and centred on x for the same reason, from x - 2 up to
            // but not including x + 3.
            dc.Ellipse(x - 2, kLine - 2, x + 3, kLine + 3);
            Segment(dc, x, kLine, x, kGain - 8);
            Segment(dc, x - 7, kGain - 8, x + 8, kGain - 8);
            Segment(dc, x - 7, kGain - 8, x, kGain + 6);
            Segment(dc, x + 8, kGain - 8, x, kGain + 6);
            dc.TextOut(x + 10, kGain - 10, gains[k]);
            Segment(dc, x, kGain + 6, x, kBus);
        }
        Segment(dc, nodes[0], kBus, 250, kBus);
        // The summing node is centred near x = 259, y = 100; the output line leaves upwards from
        // there.
        dc.Ellipse(250, kBus - 9, 269, kBus + 10);
        dc.TextOut(255, kBus - 7, "+");
        Segment(dc, 259, kBus - 10, 259, kBus - 22);
        dc.TextOut(238, kBus - 36, "y[n]");
    });
}

// The window method pictures repeat an x to show an abrupt edge at each cutoff. The Remez ones put
// the two corners apart, so the slope between Fc1 and Fc2 shows the transition band.
std::map<UINT, std::shared_ptr<fw::Surface>> DrawPictures() {
    std::map<UINT, std::shared_ptr<fw::Surface>> p;
    p[IDB_WINLPF] =
        BandSketch({{0, true}, {0.45, true}, {0.45, false}, {1, false}}, {{0.45, "Fc"}});
    p[IDB_WINHPF] =
        BandSketch({{0, false}, {0.45, false}, {0.45, true}, {1, true}}, {{0.45, "Fc"}});
    p[IDB_WINBPF] =
        BandSketch({{0, false}, {0.3, false}, {0.3, true}, {0.7, true}, {0.7, false}, {1, false}},
                   {{0.3, "Fc1"}, {0.7, "Fc2"}});
    p[IDB_WINBRF] =
        BandSketch({{0, true}, {0.3, true}, {0.3, false}, {0.7, false}, {0.7, true}, {1, true}},
                   {{0.3, "Fc1"}, {0.7, "Fc2"}});
    p[IDB_RMZLPF] = BandSketch({{0, true}, {0.35, true}, {0.55, false}, {1, false}},
                               {{0.35, "Fc1"}, {0.55, "Fc2"}});
    p[IDB_RMZHPF] = BandSketch({{0, false}, {0.35, false}, {0.55, true}, {1, true}},
                               {{0.35, "Fc1"}, {0.55, "Fc2"}});
    // Four labels for two slopes: the gain rises from 0.15 to 0.35, stays up to 0.6 and falls
    // until 0.8, matching fields Fc1 to Fc4 of the dialog.
    p[IDB_RMZBPF] =
        BandSketch({{0, false}, {0.15, false}, {0.35, true}, {0.6, true}, {0.8, false}, {1, false}},
                   {{0.15, "Fc1"}, {0.35, "Fc2"}, {0.6, "Fc3"}, {0.8, "Fc4"}});
    p[IDB_RMZBRF] =
        BandSketch({{0, true}, {0.15, true}, {0.35, false}, {0.6, false}, {0.8, true}, {1, true}},
                   {{0.15, "Fc1"}, {0.35, "Fc2"}, {0.6, "Fc3"}, {0.8, "Fc4"}});
    p[IDB_FIRFIL] = TappedDelayLine();
    return p;
}

} // namespace

// Draws the whole set on the first call and looks pictures up after that. call_once makes
// concurrent first callers wait for the finished map, which is not changed again. An unknown id
// gives a null pointer, so check the result. Callers share one surface per id, and drawing into it
// would alter the picture for the others.
std::shared_ptr<fw::Surface> FirBitmap(UINT id) {
    static std::once_flag once;
    static std::map<UINT, std::shared_ptr<fw::Surface>> pictures;
    std::call_once(once, [] { pictures = DrawPictures(); });
    auto it = pictures.find(id);
    return it == pictures.end() ? nullptr : it->second;
}

// Registers 18 templates: the two of FIRFIL, four window method, four Remez, two equalisers and
// six quantisation dialogs, among them the ones captioned IIR, BIQ and IEQ.
void RegisterFirDialogs() {
    fw::RegisterDialogTemplate(FirFil());
    fw::RegisterDialogTemplate(FirFilFormat());
    const BandDialog windows[] = {
        {IDD_WINLPFPARA, "FIR LPF(Window Function Algorithm)", false},
        {IDD_WINHPFPARA, "FIR HPF(Window Function Algorithm)", false},
        {IDD_WINBPFPARA, "FIR BPF(Window Function Algorithm)", true},
        {IDD_WINBRFPARA, "FIR BRF(Windows Function Algorithm)", true},
    };
    for (const BandDialog& d : windows)
        fw::RegisterDialogTemplate(Window(d));
    // The flag decides the number of edge fields, so a wrong value here would leave out Fc3 and
    // Fc4 and change the id of the ripple factor.
    const BandDialog remez[] = {
        {IDD_RMZLPFPARA, "FIR type LPF (Remez Algorithm)", false},
        {IDD_RMZHPFPARA, "FIR type HPF (Remez Algorithm)", false},
        {IDD_RMZBPFPARA, "FIR type BPF (Remez Algorithm)", true},
        {IDD_RMZBRFPARA, "FIR type BRF (Remez Algorithm)", true},
    };
    for (const BandDialog& d : remez)
        fw::RegisterDialogTemplate(Remez(d));
    fw::RegisterDialogTemplate(GraphicEq());
    fw::RegisterDialogTemplate(ParametricEq());
    // A further quantisation dialog needs just another entry in kQtzLayouts.
    for (const QtzLayout& q : kQtzLayouts)
        fw::RegisterDialogTemplate(Quantize(q));
}
