/*
 * Runs the monitor of the window-method and Remez parts. A draw or a save fetches the record by
 * keyword, reads its strings as numbers and has DesignFirDesignPart compute the taps anew, so the
 * view holds no taps of its own. The family picks the algorithm, the parameter line, the report
 * writer and the lines under the plot, while the band picks how many cut-offs count. Strings 3 to
 * 6 are the cut-offs, 7 the tap count, 8 the Kaiser constant, 9 and 10 the Remez attenuation and
 * ripple.
 */
#include "fir/FirDesignView.h"

#include "fir/RmzParts.h"
#include "fir/WinParts.h"
#include "fw/core/crt.h"
#include "fw/gdi/CDC.h"
#include "res/resource.h"

using firdsp::FilterBand;

namespace {

// These two bands have a second transition. They show two cut-offs in the window method and four
// in Remez, where the other bands show one and two.
bool TwoBands(FilterBand band) {
    return band == FilterBand::Bpf || band == FilterBand::Brf;
}

// Shows the strings as stored, not the numbers the design made of them, so a tap count that the
// design turns into an odd one still appears as entered. Each branch starts with the unit of the
// value before it.
CString ParameterLine(const FirDesignPartType& t, const FirDesignParams& rec) {
    CString line = "Sampling:" + rec.str[2];
    const bool two = TwoBands(t.band);
    if (t.family == FirFamily::Window)
        line += (two ? "[Hz], Cutoff1:" + rec.str[3] + "[Hz], Cutoff2:" + rec.str[4]
                     : "[Hz], Cutoff:" + rec.str[3]) +
                "[Hz], Tap Count:" + rec.str[7] + ", Kaiser Constant:" + rec.str[8];
    else if (two)
        line += "[Hz], Fc1:" + rec.str[3] + "[Hz], Fc2:" + rec.str[4] + "[Hz], Fc3:" + rec.str[5] +
                "[Hz], Fc4:" + rec.str[6] + "[Hz], Taps:" + rec.str[7] +
                ", Attenuate:" + rec.str[9] + "[dB], Ripple:" + rec.str[10];
    else
        line += "[Hz], Cutoff1:" + rec.str[3] + "[Hz], Cutoff2:" + rec.str[4] +
                "[Hz], Tap Count:" + rec.str[7] + ", Attenuate:" + rec.str[9] +
                "[dB], Ripple Factor:" + rec.str[10];
    return line + QuantizeLineText(rec.str[16]);
}

// Under the plot after every Remez design: the failure lines of one that
// gave unusable taps or did not converge, and the two hints.
void DrawRemezLines(CDC* pDC, const FirDesignPartType& t, const FirDesign& d) {
    if (!d.Designed()) {
        CFilterMonitorView::DrawErrorLine(pDC, "Failed to generate coefficients!!", {110, 90});
        CFilterMonitorView::DrawErrorLine(pDC, "Do 'Tap Count Estimation'", {110, 120});
        // This line continues the sentence of the one above, so it is left off for low-pass and
        // high-pass.
        if (TwoBands(t.band))
            CFilterMonitorView::DrawErrorLine(pDC, "or Change Cutoff Frequency", {110, 150});
    }
    pDC->TextOut(70, 380, "In case you could not get good characteristics, ");
    pDC->TextOut(70, 400, "Do 'Tap Count Estimation' or change parameters.");
}

} // namespace

// Whatever is not Window goes to Remez, so a type of the Equalizer family must not be passed in.
// The rate comes from fs and not from string 2, which lets an evaluator design for its input's
// rate.
FirDesign DesignFirDesignPart(const FirDesignPartType& type, const FirDesignParams& rec,
                              double fs) {
    return type.family == FirFamily::Window ? DesignWindowPart(type.band, rec, fs)
                                            : DesignRemezPart(type.band, rec, fs);
}

IMPLEMENT_DYNAMIC(CFirDesignView, CFirMonitorView)

BEGIN_MESSAGE_MAP(CFirDesignView, CFirMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
ON_COMMAND(ID_TOOLS_SAVE_COEFFICIENTS, OnSaveCoefficients)
END_MESSAGE_MAP()

void CFirDesignView::OnDraw(CDC* pDC) {
    const FirDesignParams rec = GetParams<FirDesignParams>(m_type.keyword, "ViewTitle");
    const double fs = VAtof(rec.str[2]);
    // Stays empty for the window method, which has nothing to add under the plot.
    std::function<void(CDC*, const FirDesign&)> annotate;
    if (m_type.family == FirFamily::Remez)
        annotate = [&](CDC* dc, const FirDesign& d) { DrawRemezLines(dc, m_type, d); };
    // Both callbacks refer to locals of this method, so they have to be used before it returns.
    DrawDesignedFilter(pDC, {m_type.title + rec.str[0], ParameterLine(m_type, rec), rec.str[0],
                             rec.str[16], m_type.helpIndex, m_type.family, rec.str, kFirDesignScale,
                             fs, StoredTapCount(rec.str[7]),
                             [&] { return DesignFirDesignPart(m_type, rec, fs); }, annotate});
}

void CFirDesignView::OnScaleChange() {
    RunFilterScaleChange<FirDesignParams>(*this, m_type.keyword, kFirDesignScale);
}

void CFirDesignView::OnSaveCoefficients() {
    const FirDesignParams rec = GetParams<FirDesignParams>(m_type.keyword, "ViewTitle");
    const double fs = VAtof(rec.str[2]);
    const double fc1 = VAtof(rec.str[3]), fc2 = VAtof(rec.str[4]);
    // The design takes neither the bits nor the format; they go to the report writer alone.
    const int n = VAtoi(rec.str[7]), bits = VAtoi(rec.str[16]), format = VAtoi(rec.str[17]);
    SaveDesignedFilter(
        DesignFirDesignPart(m_type, rec, fs), m_type.family, rec.str[0], [&](const double* taps) {
            if (m_type.family == FirFamily::Window) {
                // This writer and the Remez one below are static and serve all four bands;
                // bandText tells the report which one it is.
                CWinLpfView::WriteCoefficientFile(rec.str[0], "Window Function Algorithm",
                                                  m_type.bandText, fs, fc1, fc2, n,
                                                  VAtof(rec.str[8]), taps, bits, format);
                return;
            }
            // LPF and HPF report their third and fourth cut-offs as 0.
            const bool two = TwoBands(m_type.band);
            CRmzLpfView::WriteCoefficientFile(rec.str[0], "Remez Algorithm", m_type.bandText, fs,
                                              fc1, fc2, two ? VAtof(rec.str[5]) : 0.0,
                                              two ? VAtof(rec.str[6]) : 0.0, n, VAtof(rec.str[9]),
                                              VAtof(rec.str[10]), taps, bits, format);
        });
}
