// The monitors of BIQUAD, BIQUAD8, IIRFIL and the four equalisers, and
// their record accessors.
//
// A monitor draws, for the part whose parts number is its frame's title, a
// title line at (10, 15), a parameter line at (10, 35) and the gain and
// phase of the part's coefficients (quantised when the record's bit count
// is 4 to 32) in the plot box at (50, 105), on the axis its record asks for.
// It computes afresh at every drawing, from the record's strings and the
// sampling frequency the record holds (the engine stores its input's rate
// there), and never touches the record's coefficients, flags or state.
// View > Scale Change edits the record's plot strings.
//
//   BIQUAD   the typed section; no parts number: the long box once and the
//            short line in the text colour, nothing plotted.
//   BIQUAD8, IIRFIL
//            read their file at every drawing.  A file not named, not
//            found, that cannot be opened or breaks its format gets two red
//            lines at (40, 20) and (40, 40) (an illegal file a third, where)
//            and no plot; a file not found is asked for after the paint,
//            once, and a cancelled search says so until the schematic is
//            analysed again.
//   equalisers
//            design their section at the record's sampling frequency; a
//            refused design (fc at or above half of it, a slope or Q of 0 or
//            below, ...) gets its box once and its red line, and the plot of
//            the pass-through section.  Tools > Save Coefficients writes the
//            report of the design.
// A quantisation overflow is told once per set of coefficients.
#pragma once

#include <string>

#include "iir/FilterMonitorView.h"
#include "iir/coeff/Equalisers.h"
#include "schematic/ParamRecords.h"

#define COEFF_VIEW_ACCESSORS(Record, keyword)                                                      \
  public:                                                                                          \
    Record GetParams(const CString& key) const {                                                   \
        return CMonitorView::GetParams<Record>(keyword, key);                                      \
    }                                                                                              \
    void SetParams(const Record& record, const CString& key) const {                               \
        CMonitorView::SetParams<Record>(keyword, record, key);                                     \
    }

class CBiquadView : public CFilterMonitorView {
    DECLARE_DYNCREATE(CBiquadView)
    COEFF_VIEW_ACCESSORS(BiquadParams, "BIQUAD")
  public:
    CBiquadView() = default;
    void OnDraw(CDC* pDC) override;
    static constexpr FilterScaleStrings kPlotStrings{8, 9, 10, 11, 12};

  protected:
    void OnScaleChange();
    DECLARE_MESSAGE_MAP()
};

// BIQUAD8 and IIRFIL: what reading the file at a drawing shares.
class CCoeffFileView : public CFilterMonitorView {
    DECLARE_DYNAMIC(CCoeffFileView)
    COEFF_VIEW_ACCESSORS(CoeffFileParams, m_keyword)
  public:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    static constexpr FilterScaleStrings kPlotStrings{5, 6, 7, 8, 9};

  protected:
    explicit CCoeffFileView(const char* keyword) : m_keyword(keyword) {}
    // Draws the red lines of a file that could not be read (asking for a
    // missing one after the paint); true when the file was read.
    template <class Read> bool FileRead(CDC* pDC, const CoeffFileParams& rec, const Read& r);
    // The parameter line: "Sampling Frequency:" fs "[Hz], Quantize:" ...
    static CString ParameterLine(const CoeffFileParams& rec);
    void OnScaleChange();
    LRESULT OnAskForCoefficientFile(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void DrawFailure(CDC* pDC, const CString& first, const CString& detail);

    const char* m_keyword;
    CString m_searchCancelled; // the stored path whose search the user cancelled
};

class CBiquad8View : public CCoeffFileView {
    DECLARE_DYNCREATE(CBiquad8View)
  public:
    CBiquad8View() : CCoeffFileView("BIQUAD8") {}
    void OnDraw(CDC* pDC) override;
};

class CIirFilView : public CCoeffFileView {
    DECLARE_DYNCREATE(CIirFilView)
  public:
    CIirFilView() : CCoeffFileView("IIRFIL") {}
    void OnDraw(CDC* pDC) override;
};

class CEqualiserView : public CFilterMonitorView {
    DECLARE_DYNAMIC(CEqualiserView)
    COEFF_VIEW_ACCESSORS(IirEqParams, m_type.keyword)
  public:
    const coeffparts::EqualiserPart& Type() const { return m_type; }
    void OnDraw(CDC* pDC) override;
    static constexpr FilterScaleStrings kPlotStrings{6, 7, 8, 9, 10};

  protected:
    explicit CEqualiserView(const coeffparts::EqualiserPart& type) : m_type(type) {}
    void OnScaleChange();
    // Designs from the record's strings (at its sampling frequency) and
    // writes the report; a design the checks refuse, or coefficients that
    // overflow the bit count, are told and nothing is written.
    void OnSaveCoefficients();
    DECLARE_MESSAGE_MAP()

  private:
    const coeffparts::EqualiserPart& m_type;
};

// The parameter line of an equaliser record, as its monitor draws it.
CString EqualiserParameterLine(const coeffparts::EqualiserPart& type, const IirEqParams& record);

// Asks for a report's file (default name "coeff1.txt", no filter, the
// read-only box hidden, an existing file only after asking) and writes the
// text there through a temporary file.  Cancel writes nothing; a file that
// cannot be written is reported.  Returns true when it was written.
bool SaveCoefficientReport(const std::string& text);

#define DECLARE_EQUALISER_VIEW(Class)                                                              \
    class Class : public CEqualiserView {                                                          \
        DECLARE_DYNCREATE(Class)                                                                   \
      public:                                                                                      \
        Class();                                                                                   \
    };

DECLARE_EQUALISER_VIEW(CLowShView)
DECLARE_EQUALISER_VIEW(CHighShView)
DECLARE_EQUALISER_VIEW(CPeakingView)
DECLARE_EQUALISER_VIEW(CNotchView)

#undef DECLARE_EQUALISER_VIEW
