// The coefficient quantisation dialogs: the bit count of the fixed-point
// coefficients ("0" when quantisation is off, else 4 to 32 as typed) and
// the form in which the coefficient report prints them ("0" Real, "1" Bin,
// "2" Dec, "3" Hex), two strings of the selected part's record.  One
// dialog per record kind serves its part types, IIR and FIR alike; OK
// writes those two strings and nothing else, and marks the document
// modified in its parameters only when they changed.
#pragma once

#include <vector>

#include "fw/dlg/Dialog.h"

// A part type a dialog serves, and the bit count it offers when the user
// switches quantisation on.
struct QtzPartType {
    const char* keyword;
    const char* defaultBits;
};

struct QtzFamily {
    UINT idd;
    std::vector<QtzPartType> types; // in the order they are tried
    int bitsString;
    int formatString; // -1: the dialog has no format buttons
};

class CQtzCoeffsDialog : public CDialog {
    DECLARE_DYNAMIC(CQtzCoeffsDialog)
  public:
    CQtzCoeffsDialog(const QtzFamily& family, CWnd* pParent);
    BOOL OnInitDialog() override;
    void OnOK() override;

  protected:
    void OnQuantizeBy();
    DECLARE_MESSAGE_MAP()

  private:
    // The selected part's settings as stored, read afresh by each handler.
    struct Stored {
        const QtzPartType* type = nullptr; // null: no part of the family selected
        CString bits;
        CString format;
    };
    Stored ReadSelected() const;
    void ShowFormat(const CString& format);
    void EnableSettings(bool on);

    const QtzFamily& m_family;
};

class CQtzCoeffs : public CQtzCoeffsDialog { // WIN, RMZ (325)
  public:
    explicit CQtzCoeffs(CWnd* pParent = nullptr);
};
class CQtzCoeffsEq : public CQtzCoeffsDialog { // GRAEQ, PARAEQ (326)
  public:
    explicit CQtzCoeffsEq(CWnd* pParent = nullptr);
};
class CQtzCoeffsFil : public CQtzCoeffsDialog { // FIRFIL, IIRFIL, BIQUAD8 (327)
  public:
    explicit CQtzCoeffsFil(CWnd* pParent = nullptr);
};
class CQtzCoeffsIir : public CQtzCoeffsDialog { // BTW, CHB, ICHB (328)
  public:
    explicit CQtzCoeffsIir(CWnd* pParent = nullptr);
};
class CQtzCoeffsBiq : public CQtzCoeffsDialog { // BIQUAD (329)
  public:
    explicit CQtzCoeffsBiq(CWnd* pParent = nullptr);
};
class CQtzCoeffsIeq : public CQtzCoeffsDialog { // LOWSH, HIGHSH, PEAKING, NOTCH (330)
  public:
    explicit CQtzCoeffsIeq(CWnd* pParent = nullptr);
};

// Makes the dialog with no parent window, runs it modally and destroys it:
// what a Quantize Coefficients button does.
template <class Dialog> void RunQuantizeCoefficients() {
    Dialog dlg(nullptr);
    dlg.DoModal();
}
