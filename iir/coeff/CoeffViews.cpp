/*
 * Draws the monitors of the coefficient filters and equalisers: each takes a copy of its record,
 * obtains the coefficients afresh from typed strings, a file or a design, quantises a copy and
 * plots its response. Overflows, refused designs and missing files go through the monitor base,
 * which keeps repeated paints from telling them again. The two file monitors also share the memory
 * of a cancelled file search, which the request handler sets, FileRead shows and OnUpdate clears.
 * The equaliser monitors can save their design as a text report.
 */
#include "iir/coeff/CoeffViews.h"

#include "fw/core/CFile.h"
#include "fw/core/crt.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "iir/coeff/CoeffFilters.h"
#include "iir/FilterTexts.h"
#include "iir/coeff/CoefficientFiles.h"
#include "iir/dsp/FrequencyResponse.h"
#include "iir/plot/ResponsePlot.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PartTypes.h"

using namespace coeffparts;

namespace {

// A count outside 4 to 32 shows as off: "16" gives "16[bits]", while "2" gives "Off".
CString QuantizeText(const CString& bits) {
    return iirdsp::IsQuantizeOn(VAtoi(bits)) ? bits + "[bits]" : CString("Off");
}

// What one set of coefficients is made of: the overflow box is told once
// per key.
std::string CoefficientsKey(const iirdsp::BiquadCascade& c, int bits) {
    // The bit count comes first, then all eight sections of each coefficient with 17 digits,
    // enough to tell any two different doubles apart. A change of either the bits or one
    // coefficient therefore makes a new key, and an overflow is told again.
    std::string key = std::to_string(bits);
    for (const double* v : {c.a0, c.a1, c.a2, c.b1, c.b2})
        for (int k = 0; k < iirdsp::kSections; ++k)
            key += ' ' + VFormatGeneral(v[k], 17).str();
    return key;
}

} // namespace

bool SaveCoefficientReport(const std::string& text) {
    CFileDialog dlg(FALSE, nullptr, "coeff1.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    if (dlg.DoModal() != IDOK) return false;
    const CString path = dlg.GetPathName();
    // A failed write is told here, while a cancelled dialog returns false in silence, so callers
    // need no message of their own.
    if (!fw::WriteFileSafely(path, text.data(), text.size())) {
        AfxMessageBox("The coefficients could not be written to  \r\n" + path + "  ",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// --- BIQUAD -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CBiquadView, CFilterMonitorView)

BEGIN_MESSAGE_MAP(CBiquadView, CFilterMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

void CBiquadView::OnDraw(CDC* pDC) {
    const BiquadParams rec = GetParams("ViewTitle");
    pDC->TextOut(10, 15, "Parts Name:BIQUAD(2nd Order IIR Filter), Parts Number:" + rec.str[0]);
    pDC->TextOut(10, 35,
                 "Sampling:" + rec.str[2] + "[Hz], a0:" + rec.str[3] + ", a1:" + rec.str[4] +
                     ", a2:" + rec.str[5] + ", b1:" + rec.str[6] + ", b2:" + rec.str[7] +
                     ", Quantize:" + QuantizeText(rec.str[13]));
    if (rec.str[0].IsEmpty()) {
        // The long box once per document; the line in the text colour.
        if (CPelkDoc* doc = GetDocument(); doc && !pDC->IsPrinting())
            ShowNoPartsNumberHelp(*doc, FindPartType("BIQUAD")->helpIndex);
        pDC->TextOut(40, 85, "No Parts Number for this component!!");
        return;
    }
    const double fs = VAtof(rec.str[2]);
    // An empty or unreadable rate string reads as 0 and ends here. Written as a negated test, it
    // would also catch a value that is not a number.
    if (!(fs > 0.0)) {
        DrawErrorLine(pDC, "Sampling frequency needs to be bigger than 0 Hz!!");
        return;
    }
    const int bits = VAtoi(rec.str[13]);
    const iirdsp::BiquadCascade typed = BiquadCascadeOf(rec);
    const iirdsp::QuantizedCascade shown = QuantizeFilterSections(typed, bits);
    // The key is made from the typed values, not the quantised ones. An overflow does not stop the
    // drawing: the plot below shows the saturated coefficients.
    ReportQuantization(pDC, rec.str[0], CoefficientsKey(typed, bits), shown.overflow);
    PlotCascade(pDC, fs, shown.cascade, ReadPlotScale(rec.str, kPlotStrings));
}

void CBiquadView::OnScaleChange() {
    RunFilterScaleChange<BiquadParams>(*this, "BIQUAD", kPlotStrings);
}

// --- BIQUAD8 and IIRFIL -------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCoeffFileView, CFilterMonitorView)

BEGIN_MESSAGE_MAP(CCoeffFileView, CFilterMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
ON_MESSAGE(WM_MONITOR_ASK_FILES, OnAskForCoefficientFile)
END_MESSAGE_MAP()

void CCoeffFileView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    // Cleared before the base class handles the update, so a drawing that follows no longer
    // describes a missing file as a cancelled search.
    m_searchCancelled.Empty();
    CFilterMonitorView::OnUpdate(pSender, lHint, pHint);
}

void CCoeffFileView::OnScaleChange() {
    RunFilterScaleChange<CoeffFileParams>(*this, m_keyword, kPlotStrings);
}

CString CCoeffFileView::ParameterLine(const CoeffFileParams& rec) {
    return "Sampling Frequency:" + rec.str[4] + "[Hz], Quantize:" + QuantizeText(rec.str[10]);
}

void CCoeffFileView::DrawFailure(CDC* pDC, const CString& first, const CString& detail) {
    DrawErrorLine(pDC, first, CPoint(40, 20));
    DrawErrorLine(pDC, kChangeParametersLine, CPoint(40, 40));
    if (!detail.IsEmpty()) DrawErrorLine(pDC, detail, CPoint(40, 60));
}

// Read is the result of either file reader and needs an outcome, a file and a parsed verdict. On
// false the failure is already drawn, and the caller must return without using the parsed
// coefficients.
template <class Read>
bool CCoeffFileView::FileRead(CDC* pDC, const CoeffFileParams& rec, const Read& r) {
    if (r.outcome == FileOutcome::Read) return true;
    // The cancellation counts only for the path it was made for, so naming another missing file
    // starts afresh. The test for an empty string keeps "nothing cancelled" from matching an empty
    // stored path.
    const bool cancelled = r.outcome == FileOutcome::NotFound && !m_searchCancelled.IsEmpty() &&
                           m_searchCancelled == r.file.stored;
    CString detail;
    if (r.outcome == FileOutcome::Illegal)
        detail =
            r.file.name + ": " + iirdsp::DescribeCoefficientFileVerdict(r.parsed.verdict).c_str();
    DrawFailure(pDC, OutcomeLine(r.outcome, rec.str[0], cancelled), detail);
    // No request follows a cancelled search, as each repaint would otherwise raise it again. A
    // part without a number is not asked for either, since the request identifies the part by that
    // number.
    if (r.outcome == FileOutcome::NotFound && !cancelled && !rec.str[0].IsEmpty()) {
        // Asked for after the paint, once (the monitor base keeps what it
        // asked and what the user declined).
        OfflineRunResult ask;
        // The single request is wrapped as the result of an offline run, so ReportRun can take it
        // the same way as requests that come from a run.
        ask.fileRequests.push_back(MissingCoefficientFile(m_keyword, rec.str[0], r.file));
        ReportRun(pDC, ask);
    }
    return false;
}

LRESULT CCoeffFileView::OnAskForCoefficientFile(WPARAM wParam, LPARAM lParam) {
    // The path has to be taken before the base handler runs, because that handler may store a new
    // one in the record. The comparison afterwards is the only sign of a cancelled search.
    const CString before = GetParams("ViewTitle").str[2];
    OnAskForFiles(wParam, lParam);
    // The record still names the same file: the user cancelled the search.
    if (GetParams("ViewTitle").str[2] == before) m_searchCancelled = before;
    // Needed in both cases: a newly chosen file has to be read and plotted, and a cancelled search
    // changes the error line.
    Invalidate(TRUE);
    return 0;
}

IMPLEMENT_DYNCREATE(CBiquad8View, CCoeffFileView)

void CBiquad8View::OnDraw(CDC* pDC) {
    const CoeffFileParams rec = GetParams("ViewTitle");
    // Reads the file itself instead of the record's stored cascade. An edited file therefore shows
    // at the next paint, while the evaluator keeps filtering with the loaded coefficients until
    // the flag is cleared.
    const auto r = ReadBiquad8File(GetDocument(), rec);
    // Has to come before the title lines, because the error lines are drawn over the same area at
    // the top.
    if (!FileRead(pDC, rec, r)) return;
    pDC->TextOut(10, 15,
                 "Parts Name:BIQUAD8(Serialized Eight Biquads), Parts Number:" + rec.str[0]);
    pDC->TextOut(10, 35, ParameterLine(rec));
    const int bits = VAtoi(rec.str[10]);
    const iirdsp::QuantizedCascade shown = QuantizeFilterSections(r.parsed.cascade, bits);
    ReportQuantization(pDC, rec.str[0], CoefficientsKey(r.parsed.cascade, bits), shown.overflow);
    PlotCascade(pDC, VAtof(rec.str[4]), shown.cascade, ReadPlotScale(rec.str, kPlotStrings));
}

IMPLEMENT_DYNCREATE(CIirFilView, CCoeffFileView)

void CIirFilView::OnDraw(CDC* pDC) {
    const CoeffFileParams rec = GetParams("ViewTitle");
    const auto r = ReadDirectFormFile(GetDocument(), rec);
    if (!FileRead(pDC, rec, r)) return;
    pDC->TextOut(10, 15,
                 "Parts Name:IIRFIL(IIR Filter, up to 9th order), Parts Number:" + rec.str[0]);
    pDC->TextOut(10, 35, ParameterLine(rec));
    const int bits = VAtoi(rec.str[10]);
    const iirdsp::DirectFormCoefficients& read = r.parsed.coefficients;
    const iirdsp::QuantizedDirectForm q = iirdsp::QuantizeDirectForm(read.a, read.b, bits);
    // Built by hand because CoefficientsKey takes a cascade. A ninth-order direct form has ten a
    // and ten b values, and each pair goes into the key unquantised.
    std::string key = std::to_string(bits);
    for (int k = 0; k < 10; ++k)
        key +=
            ' ' + VFormatGeneral(read.a[k], 17).str() + ' ' + VFormatGeneral(read.b[k], 17).str();
    ReportQuantization(pDC, rec.str[0], key, q.overflow);

    const double fs = VAtof(rec.str[4]);
    const PlotScale s = ReadPlotScale(rec.str, kPlotStrings);
    // These point into q, the quantised copy, so q must stay alive until the curve has been
    // computed.
    const double* a = q.coefficients.a;
    const double* b = q.coefficients.b;
    // The logarithmic axis is given only a start frequency, while the linear one also needs the
    // end. Curve and drawing must use the same kind of axis and the same limits, or the points
    // would not fit the scale.
    if (s.log) {
        const iirdsp::ResponseCurve c = iirdsp::ComputeDirectFormResponseLog(fs, s.start, a, b);
        DrawResponseLog(pDC, 50, 105, fs, s.start, s.range, s.top, c.gainDb, c.phase);
    } else {
        const iirdsp::ResponseCurve c =
            iirdsp::ComputeDirectFormResponseLinear(fs, s.start, s.end, a, b);
        DrawResponseLinear(pDC, 50, 105, fs, s.start, s.end, s.range, s.top, c.gainDb, c.phase);
    }
}

// --- the equalisers -----------------------------------------------------------------

CString EqualiserParameterLine(const EqualiserPart& type, const IirEqParams& r) {
    CString line = "Sampling:" + r.str[2] + "[Hz], Cutoff:" + r.str[3] + "[Hz], ";
    // A type without gain leaves string 4 out of the line, but the numbering does not shift: the
    // shape value is string 5 for all four types.
    if (type.HasGain()) line += "Gain:" + r.str[4] + "[dB], ";
    return line + type.shapeLabel + r.str[5] + ", Quantize:" + QuantizeText(r.str[11]);
}

IMPLEMENT_DYNAMIC(CEqualiserView, CFilterMonitorView)

BEGIN_MESSAGE_MAP(CEqualiserView, CFilterMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
ON_COMMAND(ID_TOOLS_SAVE_COEFFICIENTS, OnSaveCoefficients)
END_MESSAGE_MAP()

void CEqualiserView::OnDraw(CDC* pDC) {
    const IirEqParams rec = GetParams("ViewTitle");
    pDC->TextOut(10, 15, m_type.title + rec.str[0]);
    pDC->TextOut(10, 35, EqualiserParameterLine(m_type, rec));
    const EqualiserInput in = ReadEqualiserInput(rec);
    iirdsp::BiquadCascade cascade; // pass-through until designed
    if (rec.str[0].IsEmpty()) {
        ShowNoPartsNumber(pDC, m_type.helpIndex);
    } else {
        // Designs for the rate held in the record, whereas the evaluator uses the rate of the
        // actual input. The two agree once an evaluation has stored that rate in string 2.
        const iirdsp::SectionDesign design = DesignEqualiser(m_type, in, in.fs);
        if (design.check.ok()) {
            cascade.SetSection(0, design.section);
            ParametersDesigned(m_type.helpIndex);
        } else {
            const RefusalText text = DescribeEqualiserRefusal(m_type, design.check, rec.str[0]);
            ShowParameterError(pDC, m_type.helpIndex, text.box);
            DrawErrorLine(pDC, text.line, CPoint(40, m_type.errorY));
        }
    }
    // Also reached without a parts number or after a refusal. The cascade is then still
    // pass-through, which quantisation skips, so no overflow can be told and the plot shows an
    // unchanged signal.
    const iirdsp::QuantizedCascade shown = QuantizeFilterSections(cascade, in.bits);
    ReportQuantization(pDC, rec.str[0], CoefficientsKey(cascade, in.bits), shown.overflow);
    PlotCascade(pDC, in.fs, shown.cascade, ReadPlotScale(rec.str, kPlotStrings));
}

void CEqualiserView::OnScaleChange() {
    RunFilterScaleChange<IirEqParams>(*this, m_type.keyword, kPlotStrings);
}

void CEqualiserView::OnSaveCoefficients() {
    const IirEqParams rec = GetParams("ViewTitle");
    if (rec.str[0].IsEmpty()) {
        AfxMessageBox("No Parts Number for this component!!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const EqualiserInput in = ReadEqualiserInput(rec);
    // Designed again from the current record rather than taken from the last drawing, so the
    // report does not depend on when the monitor was last painted.
    const iirdsp::SectionDesign design = DesignEqualiser(m_type, in, in.fs);
    if (!design.check.ok()) {
        AfxMessageBox(DescribeEqualiserRefusal(m_type, design.check, rec.str[0]).box,
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    iirdsp::BiquadCascade cascade;
    cascade.SetSection(0, design.section);
    // The quantised copy serves only for the overflow check. The report below is given the
    // unquantised section.
    if (QuantizeFilterSections(cascade, in.bits).overflow) {
        AfxMessageBox(QuantizationErrorText(rec.str[0]), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SaveCoefficientReport(
        iirdsp::EqualiserCoefficientReport(EqualiserReportOf(m_type, rec, in), design.section));
}

// Defines the constructor that the header's macro declares and ties the class to one equaliser
// type. The base keeps a reference to that type, so the object passed here must outlive every
// view.
#define IMPLEMENT_EQUALISER_VIEW(Class, type)                                                      \
    IMPLEMENT_DYNCREATE(Class, CEqualiserView)                                                     \
    Class::Class() : CEqualiserView(type) {}

IMPLEMENT_EQUALISER_VIEW(CLowShView, kLowShelfPart)
IMPLEMENT_EQUALISER_VIEW(CHighShView, kHighShelfPart)
IMPLEMENT_EQUALISER_VIEW(CPeakingView, kPeakingPart)
IMPLEMENT_EQUALISER_VIEW(CNotchView, kNotchPart)
