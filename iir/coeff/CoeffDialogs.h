// The parameter dialogs of BIQUAD (237), BIQUAD8 (277), IIRFIL (208) and
// the equalisers (LOWSH 249, HIGHSH 251, PEAKING 254, NOTCH 256), and the
// two coefficient-file format help dialogs (BIQUAD8 316, IIRFIL 284).
//
// A parameter dialog works on the record of the part selected on the
// schematic ("SelectedPart"): it shows record strings in its edits and, on
// OK, stores the texts as typed (at most 29 bytes each) and nothing else,
// all under the store lock.  When the sampling frequency changed
// numerically the plot range becomes 0 .. fs/2 ("%f").  The dialogs of the
// parts that keep coefficients (BIQUAD8, IIRFIL, the equalisers) clear the
// record's coefficients-valid flag, so the engine reads or designs again.
// A change marks the document modified in its parameters only.  Values are
// checked where they are used (monitors, engine); only the shelves warn of a
// slope above 1.0.  Quantize Coefficients (1113) opens the quantisation
// dialog of the part's kind.
//
// BIQUAD8 and IIRFIL: Change Coefficients (1058) chooses the file and
// stores its path and name in strings 2 and 3 at once (Cancel does not undo
// it; the coefficients-valid flag stays); Help (1059) shows the format with
// an example file.
#pragma once

#include <memory>
#include <vector>

#include "fw/dlg/dlg.h"
#include "fw/gdi/Surface.h"
#include "sim/blocks/BlockView.h"

// The slope warning of the shelves' OK.
extern const char* const kSlopeWarning;

class CCoeffPara : public CDialog {
    DECLARE_DYNAMIC(CCoeffPara)
  public:
    ~CCoeffPara() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

  protected:
    // Where the record keeps its sampling frequency and plot range.
    struct FsStrings {
        int fs, start, end;
    };
    CCoeffPara(UINT idd, CWnd* pParent, std::unique_ptr<CMonitorView> view, const char* keyword,
               UINT picture, std::vector<ParamBinding> bindings, FsStrings fs);

    // The texts read, in binding order, before they are stored.
    virtual void Warn(const std::vector<CString>& texts);
    void OnQuantizeCoefficients();
    void OnChangeCoefficients();
    void OnFormatHelp();
    DECLARE_MESSAGE_MAP()

    const char* Keyword() const { return m_keyword; }

  private:
    CString SelectedString(int i) const;

    std::unique_ptr<CMonitorView> m_view; // for the type's accessors
    const char* m_keyword;
    UINT m_picture;
    std::shared_ptr<fw::Surface> m_shownPicture; // the picture as its control shows it
    std::vector<ParamBinding> m_bindings;
    FsStrings m_fs;
};

#define DECLARE_COEFF_PARA(Class)                                                                  \
    class Class : public CCoeffPara {                                                              \
        DECLARE_DYNAMIC(Class)                                                                     \
      public:                                                                                      \
        explicit Class(CWnd* pParent = nullptr);                                                   \
    };

DECLARE_COEFF_PARA(CBiquadPara)
DECLARE_COEFF_PARA(CBiquad8Para)
DECLARE_COEFF_PARA(CIirFilPara)
DECLARE_COEFF_PARA(CPeakingPara)
DECLARE_COEFF_PARA(CNotchPara)

#undef DECLARE_COEFF_PARA

// The shelves warn of a slope above 1.0, then store it all the same.
class CShelfPara : public CCoeffPara {
    DECLARE_DYNAMIC(CShelfPara)
  protected:
    using CCoeffPara::CCoeffPara;
    void Warn(const std::vector<CString>& texts) override;
};

class CLowShPara : public CShelfPara {
    DECLARE_DYNAMIC(CLowShPara)
  public:
    explicit CLowShPara(CWnd* pParent = nullptr);
};

class CHighShPara : public CShelfPara {
    DECLARE_DYNAMIC(CHighShPara)
  public:
    explicit CHighShPara(CWnd* pParent = nullptr);
};

// A format help dialog: the example file in the read-only edit 1100.
class CCoefficientFormatHelp : public CDialog {
    DECLARE_DYNAMIC(CCoefficientFormatHelp)
  public:
    CString m_strExample;
    BOOL OnInitDialog() override;

  protected:
    CCoefficientFormatHelp(UINT idd, CWnd* pParent) : CDialog(idd, pParent) {}
};

class CBiquad8Fmt : public CCoefficientFormatHelp {
    DECLARE_DYNAMIC(CBiquad8Fmt)
  public:
    explicit CBiquad8Fmt(CWnd* pParent = nullptr);
    // The example: eight low-pass sections, one number per line, each line
    // (the last too) ended by CR LF.
    static CString ExampleFile();
};

class CIirFilFmt : public CCoefficientFormatHelp {
    DECLARE_DYNAMIC(CIirFilFmt)
  public:
    explicit CIirFilFmt(CWnd* pParent = nullptr);
    // "a0 = 0.1234" ... "b9 = 0", lines joined by CR LF.
    static CString ExampleFile();
};
