// What the monitors of the FIR parts share beyond the filter monitors'
// base: a title and a parameter line, a failed check as a red line (and a
// box while its type's help entry is set), the taps quantised for the plot,
// gain and phase of the taps in the 400 x 240 box at (50, 105), and the
// coefficient report of Save Coefficients.
//
// Boxes raised while drawing wait for the paint to end (the framework
// defers them), are never raised while printing, and show once per
// condition: the repaint that closing one causes does not raise it again.
#pragma once

#include <functional>
#include <string>

#include "fir/FirDesigns.h"
#include "iir/FilterMonitorView.h"

// A FIR view class's GetParams and SetParams, thin calls of the parameter
// store's lookup contract on the type's table.
#define FIR_VIEW_ACCESSORS(Record, keyword)                                                        \
  public:                                                                                          \
    static constexpr const char* kKeyword = keyword;                                               \
    Record GetParams(const CString& key) const {                                                   \
        return CMonitorView::GetParams<Record>(kKeyword, key);                                     \
    }                                                                                              \
    void SetParams(const Record& record, const CString& key) const {                               \
        CMonitorView::SetParams<Record>(kKeyword, record, key);                                    \
    }

class CFirMonitorView : public CFilterMonitorView {
    DECLARE_DYNAMIC(CFirMonitorView)

  protected:
    CFirMonitorView() = default;

    // The title at (10, 15) and the parameter line at (10, 35).
    static void DrawHeadLines(CDC* pDC, const CString& title, const CString& params);
    // A design that was refused or failed: its box, while the type's help
    // entry (helpIndex, < 0: none) lets it show, then its line in red at
    // `at`.  Nothing for a design that went on; the narrow-band warning is a
    // box only.
    void DrawDesignStatus(CDC* pDC, const FirStatusText& text, int helpIndex,
                          CPoint at = CPoint(40, 85));
    // A box the drawing raises: once per condition, never while printing.
    void ShowWhileDrawing(CDC* pDC, const CString& text);
    // Quantises taps[0..n-1] in place when bits gives 4 to 32; an overflow
    // raises the quantisation-error box of partsNo, once for these taps and
    // bits.
    void QuantizeForDrawing(CDC* pDC, const CString& partsNo, const CString& bits, double* taps,
                            int n);
    // Gain and phase of taps[0..n-1] at (50, 105), on the plot scale that
    // the record strings at `scale` hold, for the sampling rate fs.
    static void DrawTapResponse(CDC* pDC, const CString* str, const FilterScaleStrings& scale,
                                double fs, const double* taps, int n);
    // Save Coefficients writes a report with the filter parts' one save
    // step (SaveCoefficientReport, iir/coeff/CoeffViews.h): a Save As dialog
    // ("coeff1.txt", overwrite prompt), a temporary file renamed over the
    // target, a failed write told.

    // What a designed part's monitor shows.
    struct DesignedFilter {
        CString title;  // the title line, parts number included
        CString params; // the parameter line
        CString partsNo;
        CString bits;  // the record's quantisation bit count
        int helpIndex; // the type's help entry (-1: none)
        FirFamily family;
        const CString* str; // the record's strings
        FilterScaleStrings scale;
        double fs;
        int storedTaps; // the record's tap count within 0..400
        std::function<FirDesign()> design;
        // Called after a design that wrote taps (the Remez monitors' lines).
        std::function<void(CDC*, const FirDesign&)> annotate;
    };
    // The head lines; the missing parts number, or the design and what its
    // status says; then the response of the (quantised) taps, all zero when
    // nothing was designed.
    void DrawDesignedFilter(CDC* pDC, const DesignedFilter& f);
    // Save Coefficients of a designed part: a refused design says why and
    // writes nothing; otherwise `write` writes the report of the taps (after
    // the narrow-band warning, where the design gave one).
    static void SaveDesignedFilter(const FirDesign& d, FirFamily family, const CString& partsNo,
                                   const std::function<void(const double* taps)>& write);
};
