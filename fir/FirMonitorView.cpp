#include "fir/FirMonitorView.h"

#include "fir/FirFilView.h"
#include "fw/core/CFile.h"
#include "fw/core/crt.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "iir/plot/ResponsePlot.h"
#include "schematic/PelkDoc.h"

IMPLEMENT_DYNAMIC(CFirMonitorView, CPrintableMonitorView)

void CFirMonitorView::DrawHeadLines(CDC* pDC, const CString& title, const CString& params) {
    pDC->TextOut(10, 15, title);
    pDC->TextOut(10, 35, params);
}

void CFirMonitorView::DrawDesignStatus(CDC* pDC, const FirStatusText& text, int helpIndex,
                                       CPoint at) {
    if (text.box.IsEmpty()) return;
    if (text.line.IsEmpty()) {
        ShowWhileDrawing(pDC, text.box);
        return;
    }
    CPelkDoc* doc = GetDocument();
    if (helpIndex < 0) {
        ShowWhileDrawing(pDC, text.box);
    } else if (doc && !pDC->IsPrinting() && helpIndex < kShowNoNumberHelpCount &&
               doc->m_bShowNoNumberHelp[helpIndex]) {
        doc->m_bShowNoNumberHelp[helpIndex] = 0;
        AfxMessageBox(text.box, MB_OK | MB_ICONEXCLAMATION);
    }
    const COLORREF old = pDC->SetTextColor(RGB(255, 0, 0));
    pDC->TextOut(at.x, at.y, text.line);
    pDC->SetTextColor(old);
}

void CFirMonitorView::ShowWhileDrawing(CDC* pDC, const CString& text) {
    if (!pDC->IsPrinting()) ShowOnce(text);
}

void CFirMonitorView::QuantizeForDrawing(CDC* pDC, const CString& partsNo, const CString& bits,
                                         double* taps, int n) {
    const int b = QuantizeBitsOf(bits);
    if (b && CFirFilView::QuantizeArray(taps, n, b))
        ShowWhileDrawing(pDC, QuantizationErrorText(partsNo));
}

void CFirMonitorView::DrawTapResponse(CDC* pDC, const CString* str, const FilterScaleStrings& s,
                                      double fs, const double* taps, int n) {
    const double start = VAtof(str[s.start]);
    const double end = VAtof(str[s.end]);
    const double range = VAtof(str[s.range]);
    const double top = VAtof(str[s.top]);
    double gain[kMaxTaps], phase[kMaxTaps];
    if (VAtoi(str[s.log]) != 0) {
        CFirFilView::ComputeResponseLog(fs, start, taps, n, gain, phase);
        DrawResponseLog(pDC, 50, 105, fs, start, range, top, gain, phase);
    } else {
        CFirFilView::ComputeResponseLinear(fs, start, end, taps, n, gain, phase);
        DrawResponseLinear(pDC, 50, 105, fs, start, end, range, top, gain, phase);
    }
}

void CFirMonitorView::SaveReport(const std::string& bytes) {
    CFileDialog dlg(FALSE, nullptr, "coeff1.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr,
                    nullptr);
    if (dlg.DoModal() != IDOK) return;
    const CString path = dlg.GetPathName();
    if (!fw::WriteFileSafely(path, bytes.data(), bytes.size()))
        AfxMessageBox(path + " cannot be written.  ", MB_OK | MB_ICONEXCLAMATION);
}

void CFirMonitorView::DrawDesignedFilter(CDC* pDC, const DesignedFilter& f) {
    DrawHeadLines(pDC, f.title, f.params);
    FirDesign d;
    d.count = f.storedTaps;
    if (!DrawNoPartsNumber(pDC, f.partsNo, f.helpIndex)) {
        d = f.design();
        // A failed Remez design is told by the lines of its monitor.
        if (d.Designed() || !d.HasTaps())
            DrawDesignStatus(pDC, DescribeFirStatus(d.status, f.family, f.partsNo), f.helpIndex);
        if (d.HasTaps() && f.annotate) f.annotate(pDC, d);
    }
    QuantizeForDrawing(pDC, f.partsNo, f.bits, d.taps, d.count);
    DrawTapResponse(pDC, f.str, f.scale, f.fs, d.taps, d.count);
}

void CFirMonitorView::SaveDesignedFilter(const FirDesign& d, FirFamily family,
                                         const CString& partsNo,
                                         const std::function<void(const double* taps)>& write) {
    const FirStatusText text = DescribeFirStatus(d.status, family, partsNo);
    if (!d.HasTaps()) {
        AfxMessageBox(text.box, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (d.status.error == firdsp::FirError::BandTooNarrow)
        AfxMessageBox(text.box, MB_OK | MB_ICONEXCLAMATION);
    write(d.taps);
}
