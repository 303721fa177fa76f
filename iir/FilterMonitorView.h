// What the filter monitors share beyond the common monitor view: the plot
// scale their records keep, the gain and phase picture of a biquad cascade,
// the red error line, and the boxes a drawing raises, each told once.
//
//   - A parameter error shows its box while the part type's entry of the
//     document's m_bShowNoNumberHelp is set, and clears it; this monitor
//     does not show the same box again until it has designed successfully
//     or the schematic was analysed again (OnUpdate), so the repaint that
//     closing a box causes, here or in another monitor of the type, never
//     raises it again.  A successful design sets the entry again.
//   - A quantisation overflow shows its box once per design: not again
//     until the design (its parameters and bit count) changes.
//   - Nothing is shown while printing.
//
// The IIR monitors and, with their own records, the FIR monitors derive
// from it.
#pragma once

#include <string>

#include "iir/FilterTexts.h"
#include "iir/dsp/IirTypes.h"
#include "iir/plot/FilScale.h"
#include "sim/monitor/MonitorView.h"

class CFilterMonitorView : public CPrintableMonitorView {
    DECLARE_DYNAMIC(CFilterMonitorView)
  public:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // The plot settings of a record: start and end frequency (Hz), gain
    // range and gain at the top (dB), and the axis ("0" linear).
    struct PlotScale {
        double start = 0.0, end = 0.0, range = 0.0, top = 0.0;
        bool log = false;
    };
    static PlotScale ReadPlotScale(const CString* str, const FilterScaleStrings& at);

    // The response of all 8 sections, computed at fs Hz and drawn with the
    // plot box's top-left corner at (50, 105).
    static void PlotCascade(CDC* pDC, double fs, const iirdsp::BiquadCascade& cascade,
                            const PlotScale& scale);

    // A red line of text (then black again), by default where the filter
    // monitors put their error line.
    static void DrawErrorLine(CDC* pDC, const CString& text, CPoint at = CPoint(40, 85));

  protected:
    CFilterMonitorView() = default;

    // The long "No Parts Number" box (told as above) and its red line.
    void ShowNoPartsNumber(CDC* pDC, int helpIndex);
    // The box of a parameter error (told as above).  helpIndex < 0: no entry.
    void ShowParameterError(CDC* pDC, int helpIndex, const CString& box);
    // A design succeeded: the type's entry is set and this monitor may tell
    // its next error again.
    void ParametersDesigned(int helpIndex);
    // The overflow box of a design (designKey tells designs apart) when
    // overflow is true, once per design.
    void ReportQuantization(CDC* pDC, const CString& partsNo, const std::string& designKey,
                            bool overflow);

  private:
    bool MayShow(CDC* pDC) const;

    std::string m_errorShown;    // the parameter-error box last shown
    std::string m_overflowShown; // the design whose overflow was told
};
