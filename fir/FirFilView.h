// FIRFIL: a FIR filter of up to 400 taps whose coefficients the user keeps
// in a text file, one per line (h[0] first).  CFirFilView is its monitor
// (the file read afresh at every repaint, quantised when asked, gain and
// phase plotted) and also the home of the FIR helpers every filter part
// uses: thin calls of fir/dsp's response, fixed-point and block filter.
//
// CFirFilPara (dialog 209) chooses the file and the sampling frequency;
// CFirFilFmt (dialog 285) shows the file format with an example.
#pragma once

#include <cstdint>
#include <string>

#include "fir/FirMonitorView.h"
#include "fir/dsp/FirDsp.h"
#include "fw/dlg/Dialog.h"

// A tap file as the part reads it.
struct TapFileRead {
    bool found = false; // the file could be opened
    firdsp::TapFile file;
};

class CFirFilView : public CFirMonitorView {
    DECLARE_DYNCREATE(CFirFilView)
    FIR_VIEW_ACCESSORS(CoeffFileParams, "FIRFIL")

  public:
    CFirFilView() = default;
    void OnDraw(CDC* pDC) override;

    // --- the shared FIR helpers ------------------------------------------
    static void ComputeResponseLinear(double fs, double fstart, double fend, const double* taps,
                                      int n, double* gainDb, double* phase) {
        firdsp::ComputeResponseLinear(fs, fstart, fend, taps, n, gainDb, phase);
    }
    static void ComputeResponseLog(double fs, double fstart, const double* taps, int n,
                                   double* gainDb, double* phase) {
        firdsp::ComputeResponseLog(fs, fstart, taps, n, gainDb, phase);
    }
    static double QuantizeValue(double x, int bits) { return fixedpoint::QuantizeValue(x, bits); }
    // 1 when a value overflowed, else 0; v quantised in place either way.
    static int QuantizeArray(double* v, int n, int bits) {
        return fixedpoint::QuantizeArray(v, n, bits);
    }
    static int QuantizeDirectForm(double* a, double* b, int bits) {
        return fixedpoint::QuantizeDirectForm(a, b, bits);
    }
    static int QuantizeSections(double* a0, double* a1, double* a2, double* b1, double* b2,
                                int bits) {
        return fixedpoint::QuantizeSections(a0, a1, a2, b1, b2, bits);
    }
    static std::int32_t ToFixedInt(double x, int bits) { return fixedpoint::ToFixedInt(x, bits); }
    static std::string FixedToHex(std::int32_t value) { return fixedpoint::FixedToHex(value); }
    static std::string FixedToBinary(std::int32_t value, int bits) {
        return fixedpoint::FixedToBinary(value, bits);
    }
    // The delay line carries from the previous block only when carryState
    // (the real-time output); otherwise it starts silent.
    static void FilterBlock(double* state, const double* taps, int ntaps, const double* x,
                            double* y, int n, bool carryState) {
        firdsp::FilterBlock(state, taps, ntaps, x, y, n, carryState);
    }

    // Reads the tap file at path into taps (400 values, cleared first).  A
    // file is read only as far as its 401st line can reach, so a huge file
    // costs no more than a short one.
    static TapFileRead ReadCoefficientFile(const CString& path, double* taps);
    // The file name to show for a record: string 3, or the last part of
    // the path when string 3 is empty.
    static CString TapFileName(const CoeffFileParams& rec);
    // The filter of the open-file dialogs.
    static constexpr const char* kTapFileFilter = "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||";

  protected:
    void OnScaleChange();
    DECLARE_MESSAGE_MAP()
};

class CFirFilPara : public CDialog {
    DECLARE_DYNAMIC(CFirFilPara)
  public:
    explicit CFirFilPara(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

  protected:
    void OnChangeCoefficients();
    void OnFormatHelp();
    void OnQuantizeCoefficients();
    DECLARE_MESSAGE_MAP()
};

class CFirFilFmt : public CDialog {
    DECLARE_DYNAMIC(CFirFilFmt)
  public:
    explicit CFirFilFmt(CWnd* pParent = nullptr);
    CString m_strExample;
    // The example the dialog shows, lines joined by CR LF.
    static CString Example();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
