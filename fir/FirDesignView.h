// The monitor body the window-method and Remez parts share: both keep a
// FirDesignParams record with the plot scale in strings 11 to 15 and the
// quantisation settings in 16 and 17, draw their title, parameter line,
// checks and response the same way, and save a coefficient report.  What
// sets one type apart is its FirDesignPartType.
#pragma once

#include "fir/FirMonitorView.h"

// Where the record keeps its plot scale.
inline constexpr FilterScaleStrings kFirDesignScale{11, 12, 13, 14, 15};

struct FirDesignPartType {
    const char* keyword;
    FirFamily family; // Window or Remez
    firdsp::FilterBand band;
    const char* bandText; // of the coefficient report
    const char* title;    // the monitor's first line, before the parts number
    int helpIndex;
};

// The design of a WIN or RMZ part for the sampling rate fs.
FirDesign DesignFirDesignPart(const FirDesignPartType& type, const FirDesignParams& rec, double fs);

class CFirDesignView : public CFirMonitorView {
    DECLARE_DYNAMIC(CFirDesignView)
  public:
    void OnDraw(CDC* pDC) override;

  protected:
    explicit CFirDesignView(const FirDesignPartType& type) : m_type(type) {}
    void OnScaleChange();
    void OnSaveCoefficients();
    DECLARE_MESSAGE_MAP()

  private:
    const FirDesignPartType& m_type;
};
