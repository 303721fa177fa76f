/*
 * Draws the response curves of a biquad cascade and decides whether a drawing may raise a message
 * box. m_errorShown and m_overflowShown remember between repaints what this monitor has told,
 * while the document's m_bShowNoNumberHelp entries carry the parameter-error state from one
 * monitor to another. The error methods leave their marks before the box opens. A successful
 * design, a quantisation without overflow or OnUpdate removes marks, so that a later error can be
 * told again.
 */
#include "iir/FilterMonitorView.h"

#include "fw/core/crt.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "iir/dsp/FrequencyResponse.h"
#include "iir/plot/ResponsePlot.h"
#include "schematic/PelkDoc.h"

namespace {

// Stands in m_errorShown for the no-parts-number box; a parameter-error text, kept in the same
// field, would have to begin with a newline to be mistaken for it.
constexpr const char* kNoPartsNumberKey = "\nno parts number";
constexpr int kPlotX = 50, kPlotY = 105;

bool ValidHelpIndex(int i) {
    return i >= 0 && i < kShowNoNumberHelpCount;
}

} // namespace

IMPLEMENT_DYNAMIC(CFilterMonitorView, CPrintableMonitorView)

void CFilterMonitorView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    m_errorShown.clear();
    m_overflowShown.clear();
    CPrintableMonitorView::OnUpdate(pSender, lHint, pHint);
}

CFilterMonitorView::PlotScale CFilterMonitorView::ReadPlotScale(const CString* str,
                                                                const FilterScaleStrings& at) {
    PlotScale s;
    s.start = VAtof(str[at.start]);
    s.end = VAtof(str[at.end]);
    s.range = VAtof(str[at.range]);
    s.top = VAtof(str[at.top]);
    s.log = VAtoi(str[at.log]) != 0;
    return s;
}

void CFilterMonitorView::PlotCascade(CDC* pDC, double fs, const iirdsp::BiquadCascade& cascade,
                                     const PlotScale& s) {
    if (s.log) {
        // The logarithmic axis takes no end frequency, so s.end has no effect on this branch.
        const iirdsp::ResponseCurve r = iirdsp::ComputeResponseLog(fs, s.start, cascade);
        DrawResponseLog(pDC, kPlotX, kPlotY, fs, s.start, s.range, s.top, r.gainDb, r.phase);
    } else {
        const iirdsp::ResponseCurve r = iirdsp::ComputeResponseLinear(fs, s.start, s.end, cascade);
        DrawResponseLinear(pDC, kPlotX, kPlotY, fs, s.start, s.end, s.range, s.top, r.gainDb,
                           r.phase);
    }
}

void CFilterMonitorView::DrawErrorLine(CDC* pDC, const CString& text, CPoint at) {
    pDC->SetTextColor(RGB(255, 0, 0));
    pDC->TextOut(at.x, at.y, text);
    pDC->SetTextColor(RGB(0, 0, 0));
}

bool CFilterMonitorView::MayShow(CDC* pDC) const {
    return GetDocument() && !(pDC && pDC->IsPrinting());
}

void CFilterMonitorView::ShowNoPartsNumber(CDC* pDC, int helpIndex) {
    CPelkDoc* doc = GetDocument();
    if (MayShow(pDC) && m_errorShown != kNoPartsNumberKey && ValidHelpIndex(helpIndex) &&
        doc->m_bShowNoNumberHelp[helpIndex]) {
        m_errorShown = kNoPartsNumberKey;
        ShowNoPartsNumberHelp(*doc, helpIndex);
    }
    // The red line is drawn on every call, printing and repeats included; the conditions above
    // hold back the box alone.
    DrawErrorLine(pDC, "No Parts Number for this component!!");
}

void CFilterMonitorView::ShowParameterError(CDC* pDC, int helpIndex, const CString& box) {
    if (!MayShow(pDC) || m_errorShown == box.str()) return;
    CPelkDoc* doc = GetDocument();
    if (ValidHelpIndex(helpIndex)) {
        // While the entry is clear, even a different error text stays silent. m_errorShown is left
        // as it was, so this box can still come once ParametersDesigned has set the entry again.
        if (!doc->m_bShowNoNumberHelp[helpIndex]) return;
        doc->m_bShowNoNumberHelp[helpIndex] = 0;
    }
    m_errorShown = box.str();
    AfxMessageBox(box, MB_OK | MB_ICONEXCLAMATION);
}

void CFilterMonitorView::ParametersDesigned(int helpIndex) {
    m_errorShown.clear();
    CPelkDoc* doc = GetDocument();
    if (doc && ValidHelpIndex(helpIndex)) doc->m_bShowNoNumberHelp[helpIndex] = 1;
}

void CFilterMonitorView::ReportQuantization(CDC* pDC, const CString& partsNo,
                                            const std::string& designKey, bool overflow) {
    if (!overflow) {
        // Forgetting the key lets the same design raise its box again if it overflows after a
        // drawing without overflow.
        m_overflowShown.clear();
        return;
    }
    if (!MayShow(pDC) || m_overflowShown == designKey) return;
    m_overflowShown = designKey;
    AfxMessageBox(QuantizationErrorText(partsNo), MB_OK | MB_ICONEXCLAMATION);
}
