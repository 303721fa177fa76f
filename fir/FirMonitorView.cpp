/*
 * Carries a FIR design from its computation to the screen or to a report. DrawDesignedFilter is
 * the whole drawing path in one call, and its later steps share the taps of one local FirDesign,
 * so quantising alters the plot and not the record. SaveDesignedFilter starts from a finished
 * design and hands its taps to the writer without quantising them here.
 */
#include "fir/FirMonitorView.h"

#include <algorithm>

#include "fir/FirFilView.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "iir/plot/ResponsePlot.h"
#include "schematic/PelkDoc.h"

IMPLEMENT_DYNAMIC(CFirMonitorView, CFilterMonitorView)

void CFirMonitorView::DrawHeadLines(CDC* pDC, const CString& title, const CString& params) {
    pDC->TextOut(10, 15, title);
    pDC->TextOut(10, 35, params);
}

void CFirMonitorView::DrawDesignStatus(CDC* pDC, const FirStatusText& text, int helpIndex,
                                       CPoint at) {
    if (text.box.IsEmpty()) return;
    // A box without a line belongs to a warning, so it bypasses the type's help entry and draws
    // nothing in red.
    if (text.line.IsEmpty()) {
        ShowWhileDrawing(pDC, text.box);
        return;
    }
    ShowParameterError(pDC, helpIndex, text.box);
    DrawErrorLine(pDC, text.line, at);
}

void CFirMonitorView::ShowWhileDrawing(CDC* pDC, const CString& text) {
    if (!pDC->IsPrinting()) ShowOnce(text);
}

void CFirMonitorView::QuantizeForDrawing(CDC* pDC, const CString& partsNo, const CString& bits,
                                         double* taps, int n) {
    // The bit count "0", which the quantisation dialog stores when switched off, gives b = 0 and
    // leaves the taps as designed.
    const int b = QuantizeBitsOf(bits);
    if (!b) return;
    // The design is its taps and its bit count.
    const std::string design =
        std::string(reinterpret_cast<const char*>(taps), sizeof(double) * std::max(n, 0)) +
        bits.str();
    // The key was copied before QuantizeArray rounds the taps in place, so a repaint of the same
    // design yields the same key and its box is not raised again.
    ReportQuantization(pDC, partsNo, design, CFirFilView::QuantizeArray(taps, n, b) != 0);
}

void CFirMonitorView::DrawTapResponse(CDC* pDC, const CString* str, const FilterScaleStrings& s,
                                      double fs, const double* taps, int n) {
    const PlotScale scale = ReadPlotScale(str, s);
    double gain[kMaxTaps], phase[kMaxTaps];
    if (scale.log) {
        CFirFilView::ComputeResponseLog(fs, scale.start, taps, n, gain, phase);
        DrawResponseLog(pDC, 50, 105, fs, scale.start, scale.range, scale.top, gain, phase);
    } else {
        CFirFilView::ComputeResponseLinear(fs, scale.start, scale.end, taps, n, gain, phase);
        DrawResponseLinear(pDC, 50, 105, fs, scale.start, scale.end, scale.range, scale.top, gain,
                           phase);
    }
}

void CFirMonitorView::DrawDesignedFilter(CDC* pDC, const DesignedFilter& f) {
    DrawHeadLines(pDC, f.title, f.params);
    FirDesign d;
    // Without a parts number no design replaces d, and this count is what the plot uses.
    d.count = f.storedTaps;
    if (f.partsNo.IsEmpty()) {
        ShowNoPartsNumber(pDC, f.helpIndex);
    } else {
        d = f.design();
        // A failed Remez design is told by the lines of its monitor.
        if (d.Designed() || !d.HasTaps())
            DrawDesignStatus(pDC, DescribeFirStatus(d.status, f.family, f.partsNo), f.helpIndex);
        // The same error may be told again once the parameters were mended;
        // the type's help entry stays as it is.
        if (d.Designed()) ParametersDesigned(-1);
        // Calling an empty std::function throws, hence the test of annotate.
        if (d.HasTaps() && f.annotate) f.annotate(pDC, d);
    }
    // Quantising comes after annotate, which therefore sees the taps as designed.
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
    // Other statuses that come with taps are written without a box.
    if (d.status.error == firdsp::FirError::BandTooNarrow)
        AfxMessageBox(text.box, MB_OK | MB_ICONEXCLAMATION);
    write(d.taps);
}
