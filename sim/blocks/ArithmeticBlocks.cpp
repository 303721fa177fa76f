/*
 * Explains four arithmetic blocks on screen and sets up their parameter dialogs. A view's OnDraw
 * fetches the part's record through GetParams, writes the title and equation, then draws a sketch
 * at fixed coordinates; the two-input blocks share one drawing routine and differ only in a
 * constant table. Each dialog built on CBlockPara is given its own view, the keyword of its table
 * and pairs of control id and string index. No signal is computed here.
 */
#include "sim/blocks/ArithmeticBlocks.h"

#include "fw/gdi/CDC.h"
#include "res/resource.h"

namespace {

// The sketch of a two-input block: I1 from the left and down into the
// circle, I2 from the left and up into it, the output to the right.  The
// adder's circle is small, with a sign beside each input; the multiplier's
// is larger and holds a cross.
struct TwoInputSketch {
    int radius;
    int tip1, tip2;    // where the input arrows end (y)
    int outputStart;   // where the output line starts (x)
    const char* sign1; // the signs beside the inputs, or null
    const char* sign2;
};

// The circle's centre is fixed at (130, 135), so the tips and the output start in the table have
// to follow the radius. For radius 5 its edge lies at y 125 + 5 = 130 on top, and the arrow tip at
// 125 stops 5 short of it.
void DrawTwoInputSketch(CDC* pDC, const TwoInputSketch& s) {
    pDC->TextOut(40, 92, "I1");
    sketch::Path(pDC, {{75, 100}, {130, 100}, {130, s.tip1}});
    sketch::Head(pDC, {130, s.tip1}, {{135, s.tip1 - 5}, {125, s.tip1 - 5}});
    pDC->TextOut(40, 162, "I2");
    sketch::Path(pDC, {{75, 170}, {130, 170}, {130, s.tip2}});
    sketch::Head(pDC, {130, s.tip2}, {{135, s.tip2 + 5}, {125, s.tip2 + 5}});
    sketch::Circle(pDC, {130, 135}, s.radius);
    if (s.sign1) pDC->TextOut(112, 110, s.sign1);
    if (s.sign2) pDC->TextOut(112, 150, s.sign2);
    sketch::Path(pDC, {{s.outputStart, 135}, {185, 135}});
    sketch::Head(pDC, {185, 135}, {{180, 130}, {180, 140}});
    pDC->TextOut(205, 127, "O1");
}

constexpr TwoInputSketch kAdderSketch{5, 125, 145, 138, "+", "+"};
constexpr TwoInputSketch kSubtrSketch{5, 125, 145, 138, "+", "-"};
// With radius 10 the circle spans y 125 to 145 and reaches x 140, so 122, 148 and 143 each leave a
// gap of 3.
constexpr TwoInputSketch kMulti2Sketch{10, 122, 148, 143, nullptr, nullptr};

// String 0 of the record is the parts number and completes the first line.
void DrawTitle(CDC* pDC, const char* name, const BlockParams& rec, const char* equation) {
    pDC->TextOut(30, 15, CString(name) + rec.str[0]);
    pDC->TextOut(30, 45, equation);
}

} // namespace

IMPLEMENT_DYNCREATE(CAdderView, CMonitorView)
IMPLEMENT_DYNCREATE(CSubtrView, CMonitorView)
IMPLEMENT_DYNCREATE(CMultipView, CMonitorView)
IMPLEMENT_DYNCREATE(CMulti2View, CMonitorView)

void CAdderView::OnDraw(CDC* pDC) {
    DrawTitle(pDC, "Parts Name:ADDER(Adder), Parts Number:", GetParams("ViewTitle"),
              "Equation : O1 = I1 + I2");
    DrawTwoInputSketch(pDC, kAdderSketch);
}

void CSubtrView::OnDraw(CDC* pDC) {
    DrawTitle(pDC, "Parts Name:SUBTR(Subtracter), Parts Number:", GetParams("ViewTitle"),
              "Equation : O1 = I1 - I2");
    DrawTwoInputSketch(pDC, kSubtrSketch);
}

void CMulti2View::OnDraw(CDC* pDC) {
    DrawTitle(pDC, "Parts Name:MULTI2(Multiplier with Dual Inputs), Parts Number:",
              GetParams("ViewTitle"), "Equation : O1 = I1 * I2");
    DrawTwoInputSketch(pDC, kMulti2Sketch);
    // The cross's ends lie 4 across and at most 6 up or down from the centre, inside the radius of
    // 10.
    sketch::Path(pDC, {{126, 130}, {134, 141}});
    sketch::Path(pDC, {{126, 140}, {134, 129}});
}

void CMultipView::OnDraw(CDC* pDC) {
    // One copy of the record serves both the title and the value of k.
    const BlockParams rec = GetParams("ViewTitle");
    DrawTitle(pDC, "Parts Name:MULTIP(Multiplier), Parts Number:", rec, "Equation : O1 = k * I1");
    pDC->TextOut(90, 80, "k = " + rec.str[9]);
    pDC->TextOut(40, 112, "I1");
    sketch::Path(pDC, {{70, 120}, {100, 120}});
    const POINT triangle[] = {{100, 105}, {125, 120}, {100, 135}};
    // Polygon closes the figure itself, so three corners are enough.
    pDC->Polygon(triangle, 3);
    sketch::Path(pDC, {{125, 120}, {160, 120}});
    pDC->TextOut(180, 112, "O1");
}

// --- dialogs ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CAdderPara, CBlockPara)
IMPLEMENT_DYNAMIC(CMulti2Para, CBlockPara)
IMPLEMENT_DYNAMIC(CMultipPara, CBlockPara)
IMPLEMENT_DYNAMIC(CSubtrPara, CDialog)

CAdderPara::CAdderPara(CWnd* pParent)
    : CBlockPara(IDD_ADDERPARA, pParent, std::make_unique<CAdderView>(), CAdderView::kKeyword,
                 {{1101, 8}, {1100, 9}}) {}

// The pairs match ADDER's because TwoInputs reads g1 from string 9 and g2 from string 8 for both
// blocks.
CMulti2Para::CMulti2Para(CWnd* pParent)
    : CBlockPara(IDD_MULTI2PARA, pParent, std::make_unique<CMulti2View>(), CMulti2View::kKeyword,
                 {{1101, 8}, {1100, 9}}) {}

CMultipPara::CMultipPara(CWnd* pParent)
    : CBlockPara(IDD_MULTIPPARA, pParent, std::make_unique<CMultipView>(), CMultipView::kKeyword,
                 {{1100, 9}}) {}

// There is no id-to-string table here, since this dialog is a plain CDialog and stores no gains.
CSubtrPara::CSubtrPara(CWnd* pParent) : CDialog(IDD_SUBTRPARA, pParent) {}
