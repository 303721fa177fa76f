/*
 * Plots |x + c| and the fifth-degree polynomial for the two function monitors, and edits their
 * constants and plot ranges. Each OnDraw reads the record, prints the equation from the strings as
 * stored and passes the numbers parsed from them through DrawPlot to the shared DrawFunctionPlot.
 * Scale Change runs ChangeScale, which fills CFuncScale, stores the accepted ranges as strings and
 * invalidates the view, so the next OnDraw takes them from the record.
 */
#include "sim/blocks/FunctionBlocks.h"

#include <cmath>

#include "fw/core/crt.h"
#include "fw/dlg/DDX.h"
#include "fw/gdi/CDC.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"

namespace {

// The drawing code also uses 40, 200 and 4 as plain numbers: a tenth, a half and a hundredth of
// this size. They have to change together with it.
constexpr int kPlotSize = 400;
constexpr COLORREF kGrid = RGB(100, 100, 100);

// The plot area (kPlotSize square from x0, y0): dotted grid every 40 units,
// solid centre lines, black frame, range labels, and the curve of f in red.
// The vertical scale takes the Y range as centred on zero, as the "0"
// labels say; a segment with an end outside the frame, or a value that is
// not a number, is left out.  The test comes before any conversion to an
// integer, so no value, however large, is cut into the frame.
template <class F>
void DrawFunctionPlot(CDC* pDC, int x0, int y0, double xMin, double xMax, double yMin, double yMax,
                      F f) {
    {
        CPen dotted(PS_DOT, 1, kGrid);
        CPen* old = pDC->SelectObject(&dotted);
        for (int k = 0; k <= 10; ++k) {
            sketch::Path(pDC, {{x0, y0 + 40 * k}, {x0 + kPlotSize, y0 + 40 * k}});
            sketch::Path(pDC, {{x0 + 40 * k, y0}, {x0 + 40 * k, y0 + kPlotSize}});
        }
        CPen solid(PS_SOLID, 1, kGrid);
        pDC->SelectObject(&solid);
        sketch::Path(pDC, {{x0, y0 + 200}, {x0 + kPlotSize, y0 + 200}});
        sketch::Path(pDC, {{x0 + 200, y0}, {x0 + 200, y0 + kPlotSize}});
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        pDC->SelectObject(&black);
        sketch::Path(pDC, {{x0, y0},
                           {x0 + kPlotSize, y0},
                           {x0 + kPlotSize, y0 + kPlotSize},
                           {x0, y0 + kPlotSize},
                           {x0, y0}});
        // The three pens are locals of this block, so the caller's pen must be back in pDC before
        // they are destroyed. Only the first SelectObject result is kept, since the later calls
        // return the block's own pens.
        pDC->SelectObject(old);
    }
    pDC->TextOut(x0 - 20, y0 + 405, VFormatExp(xMin, 2));
    pDC->TextOut(x0 + 190, y0 + 405, "0");
    pDC->TextOut(x0 + 380, y0 + 405, VFormatExp(xMax, 2));
    pDC->TextOut(x0 - 70, y0 - 20, VFormatExp(yMax, 2));
    pDC->TextOut(x0 - 20, y0 + 190, "0");
    pDC->TextOut(x0 - 70, y0 + 380, VFormatExp(yMin, 2));

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = pDC->SelectObject(&red);
    // Pixels per unit of Y. For a range of -2 to 2 it is 400 / 4 = 100, so a value of 1.5 lies 150
    // pixels above the centre line. Equal limits make s infinite; the products are then infinite
    // or NaN and the test below drops them.
    const double s = kPlotSize / (yMax - yMin);
    // The step of X that covers 4 pixels: over -1 to 1, h is 0.02, and i = 50 evaluates f at 0 and
    // plots it at x0 + 200.
    const double h = (xMax - xMin) / 100;
    for (int i = 0; i < 99; ++i) {
        const double p = f(xMin + i * h) * s;
        const double q = f(xMin + (i + 1) * h) * s;
        // Written as a negated <= because comparisons with a NaN are false: a test for > 200 would
        // let a NaN through to the casts, where its conversion to int is undefined.
        if (!(std::fabs(p) <= 200 && std::fabs(q) <= 200)) continue;
        // Subtracted because y grows downward: p = 200 meets the top edge of the frame, p = -200
        // the bottom one.
        sketch::Path(pDC, {{x0 + 4 * i, y0 + 200 - static_cast<int>(p)},
                           {x0 + 4 * (i + 1), y0 + 200 - static_cast<int>(q)}});
    }
    pDC->SelectObject(old);
}

struct PlotRange {
    double xMin, xMax, yMin, yMax;
};
// The string order here has to match the one ChangeScale writes.
PlotRange RangeOf(const BlockParams& rec) {
    return {VAtof(rec.str[10]), VAtof(rec.str[11]), VAtof(rec.str[12]), VAtof(rec.str[13])};
}

// View > Scale Change of both monitors: the four ranges in CFuncScale; OK
// stores them and marks the document modified; the view redraws either way.
void ChangeScale(CMonitorView& view, const char* keyword) {
    const PlotRange range = RangeOf(view.GetParams<BlockParams>(keyword, "ViewTitle"));
    CFuncScale dlg;
    dlg.m_dXMin = range.xMin;
    dlg.m_dXMax = range.xMax;
    dlg.m_dYMin = range.yMin;
    dlg.m_dYMax = range.yMax;
    if (dlg.DoModal() == IDOK) {
        StoreEditedStrings(view, keyword, "ViewTitle",
                           {{10, FormatPlotRange(dlg.m_dXMin)},
                            {11, FormatPlotRange(dlg.m_dXMax)},
                            {12, FormatPlotRange(dlg.m_dYMin)},
                            {13, FormatPlotRange(dlg.m_dYMax)}});
        // StoreEditedStrings marks the document only when a string changed; this marks it after
        // every OK, also when the ranges stayed the same.
        if (CPelkDoc* doc = view.StoreDocument()) MarkParamsOnlyModified(*doc);
    }
    view.Invalidate(TRUE);
}

} // namespace

CString FormatPlotRange(double v) {
    // At most 22 bytes ("-1.23456789012345e-308"), and the 15 significant
    // digits the scale dialog shows.
    return VFormatGeneral(v, 15);
}

// --- FUNCABS ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFuncAbsView, CPrintableMonitorView)

BEGIN_MESSAGE_MAP(CFuncAbsView, CPrintableMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

void CFuncAbsView::DrawPlot(CDC* pDC, int x0, int y0, double xMin, double xMax, double yMin,
                            double yMax, double c) {
    DrawFunctionPlot(pDC, x0, y0, xMin, xMax, yMin, yMax, [c](double x) { return AbsOfSum(x, c); });
}

void CFuncAbsView::OnDraw(CDC* pDC) {
    const BlockParams rec = GetParams("ViewTitle");
    pDC->TextOut(10, 15, "Parts Name:FUNCABS(Absolute Value Function), Parts Number:" + rec.str[0]);
    pDC->TextOut(10, 35, CString("y =  ") + " | x + (" + rec.str[9] + ") | ");
    const PlotRange r = RangeOf(rec);
    DrawPlot(pDC, 80, 80, r.xMin, r.xMax, r.yMin, r.yMax, VAtof(rec.str[9]));
}

void CFuncAbsView::OnScaleChange() {
    ChangeScale(*this, kKeyword);
}

// --- FUNCPOLY -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFuncPolyView, CPrintableMonitorView)

BEGIN_MESSAGE_MAP(CFuncPolyView, CPrintableMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

void CFuncPolyView::DrawPlot(CDC* pDC, int x0, int y0, double xMin, double xMax, double yMin,
                             double yMax, double c5, double c4, double c3, double c2, double c1,
                             double c0) {
    DrawFunctionPlot(pDC, x0, y0, xMin, xMax, yMin, yMax,
                     [=](double x) { return Polynomial(x, c5, c4, c3, c2, c1, c0); });
}

void CFuncPolyView::OnDraw(CDC* pDC) {
    const BlockParams rec = GetParams("ViewTitle");
    pDC->TextOut(10, 15, "Parts Name:FUNCPOLY(Polynomial Function), Parts Number:" + rec.str[0]);
    pDC->TextOut(10, 35,
                 "y =  " + rec.str[4] + " x^5 + " + rec.str[5] + " x^4 + " + rec.str[6] +
                     " x^3 + " + rec.str[7] + " x^2 + " + rec.str[8] + " x + " + rec.str[9]);
    const PlotRange r = RangeOf(rec);
    // Strings 4 to 9 run from c5 down to c0, as in the bindings of CFuncPolyPara.
    DrawPlot(pDC, 80, 80, r.xMin, r.xMax, r.yMin, r.yMax, VAtof(rec.str[4]), VAtof(rec.str[5]),
             VAtof(rec.str[6]), VAtof(rec.str[7]), VAtof(rec.str[8]), VAtof(rec.str[9]));
}

void CFuncPolyView::OnScaleChange() {
    ChangeScale(*this, kKeyword);
}

// --- dialogs ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFuncScale, CDialog)

CFuncScale::CFuncScale(CWnd* pParent) : CDialog(IDD_FUNCSCALE, pParent) {}

// Serves both directions: the ranges ChangeScale sets before DoModal go into the boxes, and on OK
// the boxes come back into the members it then reads.
void CFuncScale::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1109, m_dXMin);
    DDX_Text(pDX, 1110, m_dXMax);
    DDX_Text(pDX, 1111, m_dYMin);
    DDX_Text(pDX, 1112, m_dYMax);
}

IMPLEMENT_DYNAMIC(CFuncAbsPara, CBlockPara)
IMPLEMENT_DYNAMIC(CFuncPolyPara, CBlockPara)

CFuncAbsPara::CFuncAbsPara(CWnd* pParent)
    : CBlockPara(IDD_FUNCABSPARA, pParent, std::make_unique<CFuncAbsView>(), CFuncAbsView::kKeyword,
                 {{1100, 9}}) {}

// The control numbers do not follow the order of the coefficients, so each pair must stay
// together: 1113 shows c5, 1112 shows c4 and 1108 shows c0.
CFuncPolyPara::CFuncPolyPara(CWnd* pParent)
    : CBlockPara(IDD_FUNCPOLYPARA, pParent, std::make_unique<CFuncPolyView>(),
                 CFuncPolyView::kKeyword,
                 {{1113, 4}, {1112, 5}, {1114, 6}, {1110, 7}, {1109, 8}, {1108, 9}}) {}
