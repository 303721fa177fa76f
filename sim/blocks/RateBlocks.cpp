/*
 * Prints the parameters of the decimator and the interpolator above a fixed sketch of their sample
 * rows, and binds the dialogs' boxes to the record strings. Each OnDraw fills a RateSketch with
 * pixel positions, which DrawRateSketch paints. The dense row from EveryTwenty is the input of one
 * sketch and the output of the other. The record's values change only the printed text, not the
 * drawing.
 */
#include "sim/blocks/RateBlocks.h"

#include "fw/gdi/CDC.h"
#include "res/resource.h"

namespace {

constexpr int kInputRow = 125, kOutputRow = 185;

// The fixed sample sketch: grey lines where the kept (or original) samples
// stand, brackets under the spans with their labels, the input and output
// rows of sample marks.
struct RateSketch {
    std::vector<int> lines;                    // x of the grey lines
    std::vector<std::pair<int, int>> brackets; // spans (left, right)
    std::vector<std::pair<int, const char*>> labels;
    std::vector<int> inputs, outputs; // x of the sample marks
};

// Gives twenty positions, 55 to 435. The sparse rows in the two OnDraw methods use positions from
// this same grid, so their marks line up with the dense row.
std::vector<int> EveryTwenty() {
    std::vector<int> xs;
    for (int x = 55; x <= 435; x += 20)
        xs.push_back(x);
    return xs;
}

void DrawRateSketch(CDC* pDC, const RateSketch& s) {
    CPen grey(PS_DOT, 1, RGB(100, 100, 100));
    CPen* old = pDC->SelectObject(&grey);
    for (int x : s.lines)
        sketch::Path(pDC, {{x, 120}, {x, 200}});
    // The box from 180 to 210 has its middle at 195, so each arc hangs from 195 down to 210, just
    // above its label at 220.
    for (auto [left, right] : s.brackets)
        sketch::Bracket(pDC, left, 180, right, 210);
    // Restored here so that the marks get the caller's pen, and before grey is destroyed.
    pDC->SelectObject(old);
    for (auto [x, text] : s.labels)
        pDC->TextOut(x, 220, text);
    pDC->TextOut(10, 115, "In");
    for (int x : s.inputs)
        sketch::Mark(pDC, x, kInputRow);
    pDC->TextOut(10, 175, "Out");
    for (int x : s.outputs)
        sketch::Mark(pDC, x, kOutputRow);
}

} // namespace

IMPLEMENT_DYNCREATE(CDecimView, CPrintableMonitorView)
IMPLEMENT_DYNCREATE(CIntplView, CPrintableMonitorView)

void CDecimView::OnDraw(CDC* pDC) {
    const BlockParams rec = GetParams("ViewTitle");
    pDC->TextOut(10, 15, "Parts Name:DECIM(Decimator), Parts Number:" + rec.str[0]);
    pDC->TextOut(30, 50, "M(Decimation Rate) =  " + rec.str[9]);
    pDC->TextOut(30, 70, "C(Decimation Offset) =  " + rec.str[8]);
    // At 20 pixels a sample, the sketch shows C = (135 - 55) / 20 = 4 and M = (275 - 135) / 20 =
    // 7. The brackets stop 5 pixels short of the lines.
    DrawRateSketch(pDC, {{55, 135, 275, 415},
                         {{60, 130}, {140, 270}, {280, 410}},
                         {{85, "C"}, {195, "M"}, {335, "M"}},
                         EveryTwenty(),
                         {135, 275, 415}});
}

void CIntplView::OnDraw(CDC* pDC) {
    const BlockParams rec = GetParams("ViewTitle");
    pDC->TextOut(10, 15, "Parts Name:INTPL(Interpolator), Parts Number:" + rec.str[0]);
    pDC->TextOut(30, 45, "M(Interpolation Rate) =  " + rec.str[9]);
    pDC->TextOut(30, 65, "Interpolates (M-1) points between each input data.");
    pDC->TextOut(30, 85, "All of interplated values are zero.");
    // The inputs stand 140 pixels apart, 7 output steps, so M is 7 here and six added samples lie
    // between two inputs.
    DrawRateSketch(pDC, {{55, 195, 335},
                         {{60, 190}, {200, 330}},
                         {{115, "M"}, {255, "M"}},
                         {55, 195, 335},
                         EveryTwenty()});
}

// --- dialogs ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDecimPara, CBlockPara)
IMPLEMENT_DYNAMIC(CIntplPara, CBlockPara)

CDecimPara::CDecimPara(CWnd* pParent)
    : CBlockPara(IDD_DECIMPARA, pParent, std::make_unique<CDecimView>(), CDecimView::kKeyword,
                 {{1112, 9}, {1113, 8}}) {}

CIntplPara::CIntplPara(CWnd* pParent)
    : CBlockPara(IDD_INTPLPARA, pParent, std::make_unique<CIntplView>(), CIntplView::kKeyword,
                 {{1112, 9}}) {}
