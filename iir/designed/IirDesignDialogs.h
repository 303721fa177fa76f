// The parameter dialogs of the twelve designed IIR filter types.
//
// A dialog works on the record of the part selected on the schematic
// ("SelectedPart"): it shows the sampling frequency (1065), the cut-off or
// the band edges (1066, 1067), the ripple of the Chebyshev and inverse
// Chebyshev types (1086) and the order (list 1070, "1st" .. "8th"; a record
// whose order is none of them shows "8th").  OK stores the texts as typed
// (at most 29 bytes each) and nothing else, resets the plot range to 0 ..
// fs/2 when the sampling frequency changed numerically, and clears the
// coefficients-valid flag so that the engine designs again, all under the
// store lock; a change marks the document modified in its parameters only.
// Values are checked where they are designed (monitors, engine).  Quantize
// Coefficients (1113) opens the IIR quantisation dialog.
#pragma once

#include <memory>

#include "fw/dlg/dlg.h"
#include "iir/designed/IirDesignViews.h"

class CIirDesignPara : public CDialog {
    DECLARE_DYNAMIC(CIirDesignPara)
  public:
    ~CIirDesignPara() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

  protected:
    CIirDesignPara(UINT idd, UINT picture, CWnd* pParent, std::unique_ptr<CIirDesignView> view);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnQuantizeCoefficients();
    DECLARE_MESSAGE_MAP()

  private:
    std::unique_ptr<CIirDesignView> m_view; // for the type's accessors
    UINT m_pictureId;
    CStatic m_picture;
    CComboBox m_order;
};

#define DECLARE_DESIGNED_PARA(Class)                                                               \
    class Class : public CIirDesignPara {                                                          \
      public:                                                                                      \
        explicit Class(CWnd* pParent = nullptr);                                                   \
    };

DECLARE_DESIGNED_PARA(CBtwLpfPara)
DECLARE_DESIGNED_PARA(CBtwHpfPara)
DECLARE_DESIGNED_PARA(CBtwBpfPara)
DECLARE_DESIGNED_PARA(CBtwBrfPara)
DECLARE_DESIGNED_PARA(CChvLpfPara)
DECLARE_DESIGNED_PARA(CChvHpfPara)
DECLARE_DESIGNED_PARA(CChvBpfPara)
DECLARE_DESIGNED_PARA(CChvBrfPara)
DECLARE_DESIGNED_PARA(CIchvLpfPara)
DECLARE_DESIGNED_PARA(CIchvHpfPara)
DECLARE_DESIGNED_PARA(CIchvBpfPara)
DECLARE_DESIGNED_PARA(CIchvBrfPara)

#undef DECLARE_DESIGNED_PARA
