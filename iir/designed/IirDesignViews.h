// The monitors of the twelve designed IIR filter types, and their record
// accessors.
//
// A monitor draws, for the part whose parts number is its frame's title: a
// title line at (10, 15), a parameter line at (10, 35), a red error line at
// (40, 85) when the record's parameters cannot be designed, and the gain and
// phase of the designed cascade (quantised when the record's bit count is 4
// to 32; pass-through after a refusal) at (50, 105) on the axis its record
// asks for.  It designs afresh at every drawing, at the sampling frequency
// of the record (a monitor has no input), and never touches the record's
// coefficients, valid flag or state.  View > Scale Change edits the plot
// strings 7 to 11; Tools > Save Coefficients writes the coefficient report.
//
// The accessors GetParams and SetParams follow the parameter store's lookup
// contract on the type's table; the dialogs, the quantisation dialog and
// tests call them on a view object made without a window.
#pragma once

#include "iir/FilterMonitorView.h"
#include "iir/designed/DesignedFilter.h"

class CIirDesignView : public CFilterMonitorView {
    DECLARE_DYNAMIC(CIirDesignView)
  public:
    const DesignedFilterType& Type() const { return m_type; }

    IirDesignParams GetParams(const CString& key) const {
        return CMonitorView::GetParams<IirDesignParams>(m_type.keyword, key);
    }
    void SetParams(const IirDesignParams& record, const CString& key) const {
        CMonitorView::SetParams<IirDesignParams>(m_type.keyword, record, key);
    }

    void OnDraw(CDC* pDC) override;

    // Where the record keeps its plot scale.
    static constexpr FilterScaleStrings kPlotStrings{7, 8, 9, 10, 11};

    // Asks for the report's file (default name "coeff1.txt", no filter, the
    // read-only box hidden, an existing file only after asking) and writes
    // the report of the cascade there through a temporary file.  Cancel
    // writes nothing; a file that cannot be written is reported.  Returns
    // true when the report was written.
    static bool WriteCoefficientFile(const iirdsp::IirReportParams& params,
                                     const iirdsp::BiquadCascade& cascade);

  protected:
    explicit CIirDesignView(const DesignedFilterType& type) : m_type(type) {}
    void OnScaleChange();
    // Designs from the record's strings and writes the report; a design the
    // checks refuse, or coefficients that overflow the bit count, are told
    // and nothing is written.
    void OnSaveCoefficients();
    DECLARE_MESSAGE_MAP()

  private:
    const DesignedFilterType& m_type;
};

#define DECLARE_DESIGNED_VIEW(Class)                                                               \
    class Class : public CIirDesignView {                                                          \
        DECLARE_DYNCREATE(Class)                                                                   \
      public:                                                                                      \
        Class();                                                                                   \
    };

DECLARE_DESIGNED_VIEW(CBtwLpfView)
DECLARE_DESIGNED_VIEW(CBtwHpfView)
DECLARE_DESIGNED_VIEW(CBtwBpfView)
DECLARE_DESIGNED_VIEW(CBtwBrfView)
DECLARE_DESIGNED_VIEW(CChvLpfView)
DECLARE_DESIGNED_VIEW(CChvHpfView)
DECLARE_DESIGNED_VIEW(CChvBpfView)
DECLARE_DESIGNED_VIEW(CChvBrfView)
DECLARE_DESIGNED_VIEW(CIchvLpfView)
DECLARE_DESIGNED_VIEW(CIchvHpfView)
DECLARE_DESIGNED_VIEW(CIchvBpfView)
DECLARE_DESIGNED_VIEW(CIchvBrfView)

#undef DECLARE_DESIGNED_VIEW
