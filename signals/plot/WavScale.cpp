/*
 * Moves the four scale values between the dialog's text fields and its members, letting a range
 * through only when it is above zero.
 */
#include "signals/plot/WavScale.h"

#include "fw/dlg/DDX.h"
#include "res/SignalSourcesDialogs.h"

const char* const kXRangePrompt = "X Range should be larger than zero.  ";
const char* const kYRangePrompt = "Y Range should be larger than zero.  ";

namespace {

// A refused value is never stored in the member.
void ExchangeRange(CDataExchange* pDX, int id, double& value, const char* prompt) {
    double v = value;
    DDX_Text(pDX, id, v);
    // Written as a negated comparison so that NaN, for which v > 0.0 is false, is refused along
    // with zero and negative numbers.
    if (pDX->m_bSaveAndValidate && !(v > 0.0)) pDX->FailWith(prompt);
    value = v;
}

} // namespace

CWavScale::CWavScale(CWnd* pParent) : CDialog(IDD_WAVSCALE, pParent) {}

void CWavScale::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    ExchangeRange(pDX, IDC_WAVSCALE_YRANGE, m_dYRange, kYRangePrompt);
    DDX_Text(pDX, IDC_WAVSCALE_YOFFSET, m_dYOffset);
    ExchangeRange(pDX, IDC_WAVSCALE_XRANGE, m_dXRange, kXRangePrompt);
    DDX_Text(pDX, IDC_WAVSCALE_XOFFSET, m_dXOffset);
}
