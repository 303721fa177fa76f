/*
 * Draws a designed filter's response and saves its coefficients, both from the text record of the
 * part the frame shows. OnDraw and OnSaveCoefficients each read the record once, turn its strings
 * into a DesignInput and run DesignFilter; neither hands the other a cascade, so an edited record
 * takes effect at the next call. They share the refusal texts and the quantising step. The
 * concrete view classes at the end differ only in the type description they bind.
 */
#include "iir/designed/IirDesignViews.h"

#include "fw/core/CFile.h"
#include "fw/core/crt.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CIirDesignView, CFilterMonitorView)

BEGIN_MESSAGE_MAP(CIirDesignView, CFilterMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
ON_COMMAND(ID_TOOLS_SAVE_COEFFICIENTS, OnSaveCoefficients)
END_MESSAGE_MAP()

namespace {

// What one design was made from: the overflow box is told once per key.
std::string DesignKey(const IirDesignParams& r) {
    // The line feed after each string keeps neighbours apart: "1","23" and "12","3" give different
    // keys. The plot strings 7 to 11 are left out, so a change of scale does not count as a new
    // design.
    std::string key;
    for (int i : {0, 2, 3, 4, 5, 6, 12})
        key += r.str[i].str() + '\n';
    return key;
}

// The parameter line of a record, as the monitor draws it.
CString DesignParameterLine(const DesignedFilterType& type, const IirDesignParams& r) {
    // Each later piece begins with the unit of the value before it, so the branches must stay in
    // this order. A low-pass without ripple gives "Sampling:48000[Hz], Cutoff:1000[Hz], Order:4th,
    // Quantize:16[bits]"; a bit count of 3 or 33 ends in "Off".
    CString line = "Sampling:" + r.str[2];
    if (type.IsBand())
        line += "[Hz], Cutoff1:" + r.str[3] + "[Hz], Cutoff2:" + r.str[4];
    else
        line += "[Hz], Cutoff:" + r.str[3];
    if (type.HasRipple())
        line += "[Hz], Ripple:" + r.str[5] + "[dB]";
    else
        line += "[Hz]";
    line += ", Order:" + r.str[6] + ", Quantize:";
    line += iirdsp::IsQuantizeOn(VAtoi(r.str[12])) ? r.str[12] + "[bits]" : CString("Off");
    return line;
}

} // namespace

void CIirDesignView::OnDraw(CDC* pDC) {
    const IirDesignParams rec = GetParams("ViewTitle");
    pDC->TextOut(10, 15, m_type.title + rec.str[0]);
    pDC->TextOut(10, 35, DesignParameterLine(m_type, rec));

    const DesignInput in = ReadDesignInput(rec);
    const int help = m_type.HelpIndex();
    iirdsp::BiquadCascade cascade; // pass-through until designed
    // Stays 0 when the parts number is empty or the design is refused; the plot below is still
    // drawn, from the untouched cascade.
    int sections = 0;
    if (rec.str[0].IsEmpty()) {
        ShowNoPartsNumber(pDC, help);
    } else {
        const iirdsp::CascadeDesign design = DesignFilter(m_type, in, in.fs);
        if (design.check.ok()) {
            cascade = design.cascade;
            sections = UsedSections(m_type, in);
            ParametersDesigned(help);
        } else {
            const RefusalText text = DescribeRefusal(m_type, design.check, rec.str[0]);
            ShowParameterError(pDC, help, text.box);
            DrawErrorLine(pDC, text.line);
        }
    }
    // Quantising comes after the design and works on a separate result, so the plot shows the
    // rounded coefficients while the cascade keeps full precision.
    const iirdsp::QuantizedCascade shown = QuantizeUsedSections(cascade, sections, in.bits);
    ReportQuantization(pDC, rec.str[0], DesignKey(rec), shown.overflow);
    PlotCascade(pDC, in.fs, shown.cascade, ReadPlotScale(rec.str, kPlotStrings));
}

void CIirDesignView::OnScaleChange() {
    // Passes the same string positions that OnDraw reads its scale from; the two must agree for an
    // edit to show.
    RunFilterScaleChange<IirDesignParams>(*this, m_type.keyword, kPlotStrings);
}

void CIirDesignView::OnSaveCoefficients() {
    const IirDesignParams rec = GetParams("ViewTitle");
    if (rec.str[0].IsEmpty()) {
        AfxMessageBox("No Parts Number for this component!!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const DesignInput in = ReadDesignInput(rec);
    const iirdsp::CascadeDesign design = DesignFilter(m_type, in, in.fs);
    if (!design.check.ok()) {
        AfxMessageBox(DescribeRefusal(m_type, design.check, rec.str[0]).box,
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Only the overflow flag of this quantised copy is used. The report below receives the cascade
    // as designed, with the bit count having served as a check.
    if (QuantizeUsedSections(design.cascade, UsedSections(m_type, in), in.bits).overflow) {
        AfxMessageBox(QuantizationErrorText(rec.str[0]), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    WriteCoefficientFile(ReportParams(m_type, rec, in), design.cascade);
}

bool CIirDesignView::WriteCoefficientFile(const iirdsp::IirReportParams& params,
                                          const iirdsp::BiquadCascade& cascade) {
    CFileDialog dlg(FALSE, nullptr, "coeff1.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    // Cancel and a failed write both return false, but only the failure shows a box, so a caller
    // need not report either again.
    if (dlg.DoModal() != IDOK) return false;
    const CString path = dlg.GetPathName();
    const std::string text = iirdsp::IirCoefficientReport(params, cascade);
    if (!fw::WriteFileSafely(path, text.data(), text.size())) {
        AfxMessageBox("The coefficients could not be written to  \r\n" + path + "  ",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// The lookup result is dereferenced at once and kept as a reference, so the keyword must name an
// entry of the type table and that entry must outlive the view.
#define IMPLEMENT_DESIGNED_VIEW(Class, keyword)                                                    \
    IMPLEMENT_DYNCREATE(Class, CIirDesignView)                                                     \
    Class::Class() : CIirDesignView(*FindDesignedFilterType(keyword)) {}

// The keyword also selects the parameter table in GetParams and SetParams. Its spelling differs
// from the class name: Chv goes with "CHB", Ichv with "ICHB".
IMPLEMENT_DESIGNED_VIEW(CBtwLpfView, "BTWLPF")
IMPLEMENT_DESIGNED_VIEW(CBtwHpfView, "BTWHPF")
IMPLEMENT_DESIGNED_VIEW(CBtwBpfView, "BTWBPF")
IMPLEMENT_DESIGNED_VIEW(CBtwBrfView, "BTWBRF")
IMPLEMENT_DESIGNED_VIEW(CChvLpfView, "CHBLPF")
IMPLEMENT_DESIGNED_VIEW(CChvHpfView, "CHBHPF")
IMPLEMENT_DESIGNED_VIEW(CChvBpfView, "CHBBPF")
IMPLEMENT_DESIGNED_VIEW(CChvBrfView, "CHBBRF")
IMPLEMENT_DESIGNED_VIEW(CIchvLpfView, "ICHBLPF")
IMPLEMENT_DESIGNED_VIEW(CIchvHpfView, "ICHBHPF")
IMPLEMENT_DESIGNED_VIEW(CIchvBpfView, "ICHBBPF")
IMPLEMENT_DESIGNED_VIEW(CIchvBrfView, "ICHBBRF")
