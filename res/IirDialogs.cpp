// Dialog templates of the IIR filter parts and the gain sketches of the
// designed filters' dialogs.
#include "res/IirDialogs.h"

#include <cmath>
#include <vector>

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"
#include "res/TemplateKit.h"

using namespace tk;

namespace {

// --- the parameter dialogs of the designed filters ---------------------------------

struct Box {
    // The zero defaults matter: a Box left at them has width 0, which DesignDialog reads as a
    // control that is absent.
    int x = 0, y = 0, cx = 0, cy = 0;
};

// Where one dialog puts its controls (dialog units).  A band dialog has the
// Fc2 row; a Chebyshev or inverse Chebyshev dialog the ripple row.
struct DesignLayout {
    // The tables below fill this struct by position, and many neighbouring fields have the same
    // type, so swapping two of them would still compile and only show as misplaced controls.
    UINT id;
    const char* caption;
    int cx, cy;
    UINT picture;
    Box pictureBox, ok, cancel;
    Box fsLabel, fs, fc1Label, fc1;
    Box fc2Label, fc2;       // cx 0: none
    Box rippleLabel, ripple; // cx 0: none
    // The third entry is filler in dialogs without an Fc2 row.
    int hzX[3];              // x of the "[Hz]" labels of Fs, Fc1, Fc2
    int dbX;                 // x of the "[dB]" label
    // For the order combo box, cy is the height with its list dropped down, not that of the closed
    // box; this is why it is 65 or more while the edits are 14.
    Box orderLabel, order, quantize;
    const char* rippleText; // the ripple row's label
};

// The open list scrolls by itself when its entries do not fit.
constexpr DWORD kOrderList = kTab | CBS_DROPDOWNLIST | CBS_SORT | CBS_NOINTEGRALHEIGHT;

// The unit label right of an edit, level with it.
DlgItemTemplate UnitLabel(const char* text, int x, const Box& edit) {
    return Label(text, x, edit.y + 3, 20, 11);
}

// Builds a dialog of any of the three families from its layout. The two optional rows are tested
// separately, so all four combinations work: with or without Fc2, with or without ripple. The
// items are added in the order the Tab key should visit them: OK, Cancel, Fs, Fc1, the optional
// edits, order, Quantize.
DlgTemplate DesignDialog(const DesignLayout& l) {
    // The width of the Fc2 edit alone decides this, and it also changes the wording of the Fc1
    // label.
    const bool band = l.fc2.cx > 0;
    std::vector<DlgItemTemplate> items = {
        Item(DlgCtl::Static, l.picture, "", l.pictureBox.x, l.pictureBox.y, l.pictureBox.cx,
             l.pictureBox.cy, kVis | SS_BITMAP),
        Button(IDOK, "OK", l.ok.x, l.ok.y, l.ok.cx, l.ok.cy, kDefault),
        Button(IDCANCEL, "Cancel", l.cancel.x, l.cancel.y, l.cancel.cx, l.cancel.cy),
        Label("Sampling Freqency Fs =", l.fsLabel.x, l.fsLabel.y, l.fsLabel.cx, l.fsLabel.cy),
        Edit(IDC_IIR_FS, l.fs.x, l.fs.y, l.fs.cx, l.fs.cy),
        UnitLabel("[Hz]", l.hzX[0], l.fs),
        Label(band ? "Cutoff Frequency1 Fc1 =" : "Cutoff Frequency Fc =", l.fc1Label.x,
              l.fc1Label.y, l.fc1Label.cx, l.fc1Label.cy),
        Edit(IDC_IIR_FC1, l.fc1.x, l.fc1.y, l.fc1.cx, l.fc1.cy),
        UnitLabel("[Hz]", l.hzX[1], l.fc1),
    };
    if (band) {
        items.push_back(Label("Cutoff Frequency2 Fc2 =", l.fc2Label.x, l.fc2Label.y, l.fc2Label.cx,
                              l.fc2Label.cy));
        items.push_back(Edit(IDC_IIR_FC2, l.fc2.x, l.fc2.y, l.fc2.cx, l.fc2.cy));
        items.push_back(UnitLabel("[Hz]", l.hzX[2], l.fc2));
    }
    if (l.ripple.cx > 0) {
        items.push_back(Label(l.rippleText, l.rippleLabel.x, l.rippleLabel.y, l.rippleLabel.cx,
                              l.rippleLabel.cy));
        items.push_back(Edit(IDC_IIR_RIPPLE, l.ripple.x, l.ripple.y, l.ripple.cx, l.ripple.cy));
        items.push_back(UnitLabel("[dB]", l.dbX, l.ripple));
    }
    items.push_back(
        Label("Order =", l.orderLabel.x, l.orderLabel.y, l.orderLabel.cx, l.orderLabel.cy));
    // The combo box starts empty. CBS_SORT places added strings by their text, so an index in the
    // list need not match the order in which they were added.
    items.push_back(Item(DlgCtl::ComboBox, IDC_IIR_ORDER, "", l.order.x, l.order.y, l.order.cx,
                         l.order.cy, kOrderList));
    items.push_back(Button(IDC_IIR_QUANTIZE, "Quantize Coefficients", l.quantize.x, l.quantize.y,
                           l.quantize.cx, l.quantize.cy));
    return Make(l.id, l.caption, kArial9, l.cx, l.cy, std::move(items));
}

// Stands for an absent control in the tables. A row is left out by its edit's width, so the edit
// must be kNone; its label is then not read.
const Box kNone{};
const char* const kPassRipple = "Pass Band Ripple Ac =";
const char* const kStopRipple = "Stop Band Ripple Aa =";

// The ripple boxes are kNone in each row, so dbX and the ripple text at the end are never read.
// The LPF and HPF rows also leave out Fc2, while the BPF and BRF rows fill it.
const DesignLayout kButterworth[] = {
    {IDD_BTWLPFPARA,
     "Butterworth LPF Parameters",
     175,
     189,
     IDB_BTWLPF,
     {9, 9, 97, 75},
     {116, 33, 41, 14},
     {116, 61, 41, 14},
     {23, 96, 85, 16},
     {110, 93, 27, 14},
     {23, 117, 81, 15},
     {110, 115, 27, 14},
     kNone,
     kNone,
     kNone,
     kNone,
     {138, 138, 138},
     0,
     {39, 141, 32, 12},
     {95, 139, 46, 65},
     {41, 160, 96, 14},
     ""},
    {IDD_BTWHPFPARA,
     "Butterworth HPF Parameters",
     179,
     190,
     IDB_BTWHPF,
     {11, 10, 97, 75},
     {118, 35, 44, 14},
     {118, 63, 44, 14},
     {23, 101, 85, 16},
     {110, 98, 27, 14},
     {23, 121, 81, 15},
     {110, 119, 27, 14},
     kNone,
     kNone,
     kNone,
     kNone,
     {138, 138, 138},
     0,
     {39, 144, 32, 12},
     {91, 141, 46, 66},
     {44, 161, 96, 14},
     ""},
    {IDD_BTWBPFPARA,
     "Butterworth BPF Parameters",
     179,
     204,
     IDB_BTWBPF,
     {10, 9, 97, 75},
     {118, 33, 45, 14},
     {119, 62, 45, 14},
     {25, 94, 85, 16},
     {112, 93, 27, 14},
     {25, 116, 81, 15},
     {112, 114, 27, 14},
     {25, 137, 81, 15},
     {112, 135, 27, 14},
     kNone,
     kNone,
     {140, 140, 140},
     0,
     {42, 157, 32, 12},
     {82, 156, 46, 80},
     {41, 176, 96, 14},
     ""},
    {IDD_BTWBRFPARA,
     "Butterworth BRF Parameters",
     179,
     207,
     IDB_BTWBRF,
     {9, 9, 97, 75},
     {121, 33, 44, 14},
     {121, 62, 44, 14},
     {24, 93, 85, 16},
     {111, 92, 27, 14},
     {24, 116, 81, 15},
     {111, 114, 27, 14},
     {24, 137, 81, 15},
     {111, 136, 27, 14},
     kNone,
     kNone,
     {139, 139, 139},
     0,
     {42, 159, 32, 12},
     {89, 156, 46, 77},
     {41, 178, 96, 14},
     ""},
};

// The Chebyshev dialogs; the inverse Chebyshev ones share their layout.
const DesignLayout kChebyshev[] = {
    {IDD_CHVLPFPARA,
     "Chebychev LPF Parameters",
     187,
     203,
     IDB_CHVLPF,
     {9, 9, 97, 75},
     {120, 32, 46, 14},
     {120, 60, 46, 14},
     {26, 93, 85, 16},
     {113, 90, 27, 14},
     {27, 113, 81, 15},
     {113, 111, 27, 14},
     kNone,
     kNone,
     {28, 133, 80, 15},
     {113, 131, 27, 14},
     {143, 144, 144},
     144,
     {42, 156, 32, 12},
     {78, 152, 46, 78},
     {50, 174, 96, 14},
     kPassRipple},
    {IDD_CHVHPFPARA,
     "Chebychev HPF Parameters",
     191,
     207,
     IDB_CHVHPF,
     {10, 10, 97, 75},
     {126, 33, 45, 14},
     {126, 62, 45, 14},
     {28, 96, 85, 16},
     {115, 94, 27, 14},
     {29, 118, 81, 15},
     {115, 115, 27, 14},
     kNone,
     kNone,
     {30, 137, 80, 15},
     {115, 134, 27, 14},
     {143, 143, 143},
     143,
     {44, 159, 32, 12},
     {97, 156, 46, 77},
     {49, 177, 96, 14},
     kPassRipple},
    {IDD_CHVBPFPARA,
     "Chebychev BPF Parameters",
     195,
     222,
     IDB_CHVBPF,
     {10, 9, 97, 75},
     {129, 27, 46, 14},
     {129, 58, 46, 14},
     {26, 95, 85, 16},
     {115, 92, 27, 14},
     {27, 117, 81, 15},
     {115, 113, 27, 14},
     {27, 138, 81, 15},
     {115, 134, 27, 14},
     {28, 157, 80, 15},
     {115, 155, 27, 14},
     {143, 143, 143},
     143,
     {42, 179, 32, 12},
     {98, 176, 46, 72},
     {49, 194, 96, 14},
     kPassRipple},
    {IDD_CHVBRFPARA,
     "Chebychev BRF Parameters",
     199,
     221,
     IDB_CHVBRF,
     {10, 10, 97, 75},
     {134, 34, 42, 14},
     {134, 61, 43, 14},
     {34, 95, 85, 16},
     {121, 93, 27, 14},
     {34, 116, 81, 15},
     {121, 113, 27, 14},
     {34, 137, 81, 15},
     {121, 134, 27, 14},
     {36, 155, 80, 15},
     {121, 154, 27, 14},
     {149, 149, 149},
     149,
     {50, 177, 32, 12},
     {103, 175, 46, 66},
     {50, 194, 96, 14},
     kPassRipple},
};

// Just what an inverse Chebyshev dialog changes in the Chebyshev layout, apart from the ripple
// label, which is the same for all four.
struct InverseChebyshevDialog {
    UINT id;
    const char* caption;
    UINT picture;
};
// Must keep the order of kChebyshev, LPF, HPF, BPF, BRF: RegisterIirDialogs pairs the two tables
// by index, and a swapped row would get the wrong layout, such as a band dialog without Fc2.
const InverseChebyshevDialog kInverseChebyshev[] = {
    {IDD_ICHVLPFPARA, "Inverse Chebychev LPF Parameters", IDB_ICHVLPF},
    {IDD_ICHVHPFPARA, "Inverse Chebychev HPF Parameters", IDB_ICHVHPF},
    {IDD_ICHVBPFPARA, "Inverse Chebychev BPF Parameters", IDB_ICHVBPF},
    {IDD_ICHVBRFPARA, "Inverse Chebychev BRF Parameters", IDB_ICHVBRF},
};

// --- the gain sketches --------------------------------------------------------------

enum class Family { Butterworth, Chebyshev, InverseChebyshev };
enum class Band { Lpf, Hpf, Bpf, Brf };

struct Sketch {
    UINT id;
    Family family;
    Band band;
    const char* title;
};
// The position of a row is also its slot in the picture cache of IirBitmap.
const Sketch kSketches[] = {
    {IDB_BTWLPF, Family::Butterworth, Band::Lpf, "Butterworth LPF"},
    {IDB_BTWHPF, Family::Butterworth, Band::Hpf, "Butterworth HPF"},
    {IDB_BTWBPF, Family::Butterworth, Band::Bpf, "Butterworth BPF"},
    {IDB_BTWBRF, Family::Butterworth, Band::Brf, "Butterworth BRF"},
    {IDB_CHVLPF, Family::Chebyshev, Band::Lpf, "Chebychev LPF"},
    {IDB_CHVHPF, Family::Chebyshev, Band::Hpf, "Chebychev HPF"},
    {IDB_CHVBPF, Family::Chebyshev, Band::Bpf, "Chebychev BPF"},
    {IDB_CHVBRF, Family::Chebyshev, Band::Brf, "Chebychev BRF"},
    {IDB_ICHVLPF, Family::InverseChebyshev, Band::Lpf, "Inverse Chebychev LPF"},
    {IDB_ICHVHPF, Family::InverseChebyshev, Band::Hpf, "Inverse Chebychev HPF"},
    {IDB_ICHVBPF, Family::InverseChebyshev, Band::Bpf, "Inverse Chebychev BPF"},
    {IDB_ICHVBRF, Family::InverseChebyshev, Band::Brf, "Inverse Chebychev BRF"},
};

// The axes of a sketch: frequency 0 .. 1 from kLeft to kRight, linear gain
// 0 .. 1 from kBottom up to kTop.
constexpr int kLeft = 30, kRight = 162, kTop = 40, kBottom = 106;
// Where the cut-offs sit on the frequency axis.
constexpr double kFc = 0.45, kFc1 = 0.33, kFc2 = 0.62;
// The edge level each family marks, as a linear gain: -3 dB, a pass-band
// ripple drawn large enough to see, a stop-band ripple.
constexpr double kButterworthEdge = 0.7079;
// This level is both the dotted guide and the ripple depth used in Gain, so changing it moves the
// line and the curve together. The same holds for the stop-band level.
constexpr double kPassRippleLevel = 0.75;
constexpr double kStopRippleLevel = 0.22;
// An even order makes the Chebyshev polynomial 1 at w = 0, so the Chebyshev low pass starts at the
// ripple level of 0.75 and not at 0 dB. In the same way the inverse Chebyshev gain climbs back to
// 0.22 far into the stop band.
constexpr int kOrder = 4;

// The Chebyshev polynomial of the sketches' order.
double Chebyshev(double w) {
    // Two forms of one polynomial, because acos is defined only up to 1 and acosh only from 1. At
    // w = 0 it gives cos(2 pi) = 1, and at w = 2 it gives 97. Dropping the sign of w in the second
    // form is right for an even order only.
    return std::fabs(w) <= 1.0 ? std::cos(kOrder * std::acos(w))
                               : std::cosh(kOrder * std::acosh(std::fabs(w)));
}

// The prototype frequency of point f: 1 at every cut-off, 0 in the middle
// of a pass band (infinity in the middle of a stop band).
double PrototypeFrequency(Band band, double f) {
    // The geometric mean of the two cut-offs is used so that both give the same x. With f0 about
    // 0.452, the ratios at 0.33 are 0.730 and 1.371, at 0.62 they are the same two swapped, and
    // both differences equal width, about 0.641.
    const double f0 = std::sqrt(kFc1 * kFc2);
    const double width = (kFc2 - kFc1) / f0;
    // f must be above 0, since f0 is divided by it here and kFc in the high-pass case.
    const double x = std::fabs(f / f0 - f0 / f);
    switch (band) {
    case Band::Lpf:
        return f / kFc;
    case Band::Hpf:
        return kFc / f;
    case Band::Bpf:
        return x / width;
    case Band::Brf:
        break;
    }
    // The reciprocal of the band-pass value, so pass and stop bands trade places. At f0 itself x
    // is 0, and the large constant stands in for infinity.
    return x > 1e-12 ? width / x : 1e12;
}

// Linear gain of the family at prototype frequency w.  The inverse
// Chebyshev's stop band begins at w = 1.
double Gain(Family family, double w) {
    // All three gains have the form 1 / sqrt(1 + something) and reach the family's edge level at w
    // = 1, so each curve meets its dotted line at the cut-off marks.
    switch (family) {
    case Family::Butterworth:
        // At w = 1 this is 0.7071, which falls on the same pixel row as the guide at 0.7079.
        return 1.0 / std::sqrt(1.0 + std::pow(w, 2.0 * kOrder));
    case Family::Chebyshev: {
        // Chosen so that the gain is exactly the ripple level where the polynomial is 1 or -1: 1 /
        // 0.5625 - 1 is about 0.778, and 1 / sqrt(1.778) is 0.75.
        const double eps2 = 1.0 / (kPassRippleLevel * kPassRippleLevel) - 1.0;
        const double t = Chebyshev(std::min(w, 1e3));
        return 1.0 / std::sqrt(1.0 + eps2 * t * t);
    }
    case Family::InverseChebyshev:
        break;
    }
    // Avoids dividing by a w at or near 0 in the middle of a pass band, where the gain differs
    // from 1 by much less than a pixel.
    if (w < 1e-3) return 1.0;
    const double invEps2 = 1.0 / (kStopRippleLevel * kStopRippleLevel) - 1.0;
    const double t = Chebyshev(1.0 / w);
    // In the stop band the polynomial passes through 0, and the tiny addend keeps the quotient
    // finite there, so the gain falls to practically 0 and the curve touches the axis. At w = 1
    // the result is 1 / sqrt(1 + 19.66), which is 0.22.
    return 1.0 / std::sqrt(1.0 + invEps2 / (t * t + 1e-300));
}

// Screen y grows downward, so the gain is subtracted: 1 gives 40, 0 gives 106 and the stop-band
// level 0.22 gives 106 - 15 = 91.
int GainY(double g) {
    return kBottom - static_cast<int>(std::lround(g * (kBottom - kTop)));
}
// The axis is 132 pixels long, which puts fc at 30 + 59 = 89, fc1 at 74 and fc2 at 112.
int FrequencyX(double f) {
    return kLeft + static_cast<int>(std::lround(f * (kRight - kLeft)));
}

// Draws with whichever pen is selected at the time, and leaves out the end pixel as LineTo does.
void Stroke(CDC& dc, int x0, int y0, int x1, int y1) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

// A white picture of the sketches' size and the DC that draws on it, in
// 8-point Arial with transparent text.
struct Canvas {
    std::shared_ptr<fw::Surface> picture = std::make_shared<fw::Surface>(
        kIirPictureWidth, kIirPictureHeight, fw::Surface::Format::Color32, 0xFFFFFF);
    CDC dc;
    CFont font;
    CFont* oldFont = nullptr;

    Canvas() {
        dc.Attach(picture.get());
        font.CreatePointFont(80, "Arial");
        oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
    }
    // The body runs before the members are destroyed, so the font is out of the DC before it is
    // deleted and the DC has let go of the picture before its reference is dropped.
    ~Canvas() {
        dc.SelectObject(oldFont);
        dc.Detach();
    }
};

// Guides, axes and curve are drawn in that order, so the red curve lies on top where they cross.
std::shared_ptr<fw::Surface> DrawSketch(const Sketch& s) {
    Canvas canvas;
    CDC& dc = canvas.dc;
    dc.SetTextColor(RGB(0, 0, 128));
    dc.TextOut(6, 3, s.title);
    dc.SetTextColor(RGB(0, 0, 0));

    const double edge = s.family == Family::Butterworth ? kButterworthEdge
                        : s.family == Family::Chebyshev ? kPassRippleLevel
                                                        : kStopRippleLevel;
    const char* edgeLabel = s.family == Family::Butterworth ? "-3"
                            : s.family == Family::Chebyshev ? "-Ac"
                                                            : "-Aa";

    // The 0 dB and edge levels, dotted, and the cut-off positions.
    CPen dotted(PS_DOT, 1, RGB(128, 128, 128));
    // Only this first call's result is kept. The later selections return the local pens, which are
    // of no use for restoring the DC.
    CPen* oldPen = dc.SelectObject(&dotted);
    Stroke(dc, kLeft, GainY(1.0), kRight, GainY(1.0));
    Stroke(dc, kLeft, GainY(edge), kRight, GainY(edge));
    const bool band = s.band == Band::Bpf || s.band == Band::Brf;
    // The second entry is read only for the band types; the loop below stops after one mark for
    // LPF and HPF.
    const double cuts[2] = {band ? kFc1 : kFc, kFc2};
    for (int k = 0; k < (band ? 2 : 1); ++k)
        Stroke(dc, FrequencyX(cuts[k]), kTop - 4, FrequencyX(cuts[k]), kBottom);

    // The axes.
    CPen axis(PS_SOLID, 1, RGB(0, 0, 0));
    dc.SelectObject(&axis);
    Stroke(dc, kLeft, kTop - 12, kLeft, kBottom);
    Stroke(dc, kLeft, kBottom, kRight + 4, kBottom);
    dc.TextOut(2, 16, "[dB]");
    dc.TextOut(16, GainY(1.0) - 7, "0");
    // The shorter "-3" starts further right so that it ends close to the axis like the other
    // labels.
    dc.TextOut(s.family == Family::Butterworth ? 12 : 6, GainY(edge) - 7, edgeLabel);
    dc.TextOut(138, 108, "[Hz]");
    if (band) {
        dc.TextOut(FrequencyX(kFc1) - 7, 108, "fc1");
        dc.TextOut(FrequencyX(kFc2) - 7, 108, "fc2");
    } else {
        dc.TextOut(FrequencyX(kFc) - 5, 108, "fc");
    }

    // The curve.
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&red);
    // Starts one pixel right of the axis because f = 0 would divide by zero in PrototypeFrequency
    // for all types but the low pass.
    for (int x = kLeft + 1; x <= kRight; ++x) {
        const double f = static_cast<double>(x - kLeft) / (kRight - kLeft);
        // For the Butterworth LPF at x 89, f is 59 / 132 = 0.447, w is 0.993 and the gain 0.717,
        // so y is 106 - 47 = 59, right on the -3 dB guide.
        const int y = GainY(Gain(s.family, PrototypeFrequency(s.band, f)));
        if (x == kLeft + 1)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
    }

    // The three pens are declared after canvas and so are destroyed before it; the DC must have
    // its own pen back by then.
    dc.SelectObject(oldPen);
    // The caller gets its own reference, so the surface outlives the canvas and its DC.
    return canvas.picture;
}

} // namespace

void RegisterIirDialogs() {
    for (const DesignLayout& l : kButterworth)
        fw::RegisterDialogTemplate(DesignDialog(l));
    for (const DesignLayout& l : kChebyshev)
        fw::RegisterDialogTemplate(DesignDialog(l));
    for (int k = 0; k < 4; ++k) {
        // Works on a copy, so the shared table stays as it is. Boxes and label positions are kept,
        // and the id, caption, picture and ripple text must all be replaced, or the dialog would
        // register or show something of the Chebyshev one.
        DesignLayout l = kChebyshev[k];
        l.id = kInverseChebyshev[k].id;
        l.caption = kInverseChebyshev[k].caption;
        l.picture = kInverseChebyshev[k].picture;
        l.rippleText = kStopRipple;
        fw::RegisterDialogTemplate(DesignDialog(l));
    }
}

// A picture is drawn on the first request for its id and kept in a static slot until the program
// ends. Later calls return the same surface, so drawing on it would change it for all its users.
// An id that is not in kSketches gives null.
std::shared_ptr<fw::Surface> IirBitmap(UINT id) {
    static std::shared_ptr<fw::Surface> pictures[std::size(kSketches)];
    for (size_t k = 0; k < std::size(kSketches); ++k)
        if (kSketches[k].id == id) {
            if (!pictures[k]) pictures[k] = DrawSketch(kSketches[k]);
            return pictures[k];
        }
    return nullptr;
}
