/*
 * Synthesises the source's signal for display and edits the record it comes from. CSigGenPara
 * stores the typed text and a wave code; CSigGenView::OnDraw parses that record on each paint,
 * regenerates the samples and plots them. GenerateWave is static and keeps no view state, so it
 * can serve callers that have no monitor. While no manual scale is set, AutomaticSeconds supplies
 * the time range both for the drawing and for the scale dialog.
 */
#include "signals/sources/SigGenView.h"

#include <cmath>

#include "fw/core/crt.h"
#include "fw/dlg/DlgMessageMap.h"
#include "res/SignalSourcesDialogs.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/dsp/WaveGenerator.h"
#include "signals/plot/ScaleChange.h"
#include "signals/plot/TimePlot.h"
#include "signals/sources/SourceDialogs.h"
#include "signals/sources/SourceFiles.h"
#include "signals/sources/SourceMonitor.h"
#include "sim/engine/OfflineRun.h"

const char* const kSigGenHugeWarning =
    "The size of array may become huge!!!   \r\nBetter to change 'Time Length' shorter.  "
    "\r\nOtherwize it may take time and  \r\ncomsume a lot of memory of your PC.  ";

namespace {

// The radios in the order OK reads them, with their codes.
struct WaveRadio {
    int id;
    const char* code;
};
// This table links buttons and codes in both directions, for opening and for OK, so a new wave
// needs its entry here.
constexpr WaveRadio kRadios[] = {
    {IDC_SIGGEN_SINE, "SIN"},     {IDC_SIGGEN_SQUARE, "SQ"}, {IDC_SIGGEN_TRIANGLE, "TRI"},
    {IDC_SIGGEN_SAWTOOTH, "SAW"}, {IDC_SIGGEN_NOISE, "WH"},
};

// What the automatic scale shows: ten periods (the whole signal when the
// frequency gives no period), in seconds.
double AutomaticSeconds(const SigGenFftParams& rec) {
    const double fs = VAtof(rec.str[6]), freq = VAtof(rec.str[7]);
    // A frequency of 1000 Hz gives 0.01 s. Infinity is excluded because ten of its periods would
    // last 0 s and leave nothing to plot.
    if (freq > 0.0 && std::isfinite(freq)) return 10.0 / freq;
    // The time comes from the truncated count, so it matches the samples that exist: 8000 Hz for
    // 0.5 s gives 4000 samples, and again 0.5 s.
    return sigdsp::SigGenSampleCount(fs, VAtof(rec.str[10])) / fs;
}

} // namespace

// --- CSigGenView --------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSigGenView, CPrintableMonitorView)

BEGIN_MESSAGE_MAP(CSigGenView, CPrintableMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

sigdsp::WaveStatus CSigGenView::GenerateWave(const CString& code, double fs, double freq,
                                             double magnitude, double* out, int n) {
    return sigdsp::GenerateWave(sigdsp::SigGenWaveFromCode(code), fs, freq, magnitude, out, n);
}

void CSigGenView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    sigsrc::PaintNotices notices(*this, pDC);
    const SigGenFftParams rec = GetParams("ViewTitle");
    const CString no = rec.str[0];
    if (DrawNoPartsNumber(pDC, no, sigsrc::HelpIndexOf(kKeyword))) return;
    const double fs = VAtof(rec.str[6]);
    const double freq = VAtof(rec.str[7]);
    const double magnitude = VAtof(rec.str[9]);
    const int n = sigdsp::SigGenSampleCount(fs, VAtof(rec.str[10]));
    // The limit is tested before the buffer is sized, so an excessive length costs no memory. The
    // document's run length and the previous samples then stay as they were.
    if (n > kMaxRunCapacity) {
        notices.Say(sigsrc::TooLongMessage(no, n));
        return;
    }
    doc->m_nRunLength = n;
    // The size follows the record on each paint, and the zeros replace whatever the last drawing
    // left.
    m_samples.assign(static_cast<size_t>(n), 0.0);
    const sigdsp::WaveStatus status =
        GenerateWave(rec.str[8], fs, freq, magnitude, m_samples.data(), n);
    // A refused parameter is reported but does not end the drawing; the caption and a flat trace
    // still appear.
    if (const char* what = sigsrc::RefusedWaveParameter(status))
        notices.Say(sigsrc::OutOfRangeMessage(what, kKeyword, no));

    sigsrc::DrawCaption(pDC, "Parts Name:SIGGEN(Signal Generator), Parts Number:" + no,
                        "Sampling Freq:" + rec.str[6] + ", Signal Freq:" + rec.str[7] +
                            ", Magnitude:" + rec.str[9] + ", Time length:" + rec.str[10] + "[s]");
    // The record holds times in seconds while the plot counts samples: an offset of 0.01 s at 8000
    // Hz is position 80.
    const int start = sigplot::SamplePosition(VAtof(rec.str[4]), fs);
    const int shown =
        sigplot::SamplePosition(rec.bScaleSet ? VAtof(rec.str[2]) : AutomaticSeconds(rec), fs);
    // The automatic range is the magnitude itself, so the plot follows the amplitude the user
    // typed.
    const double yRange = rec.bScaleSet ? VAtof(rec.str[3]) : magnitude;
    sigplot::PlotWaveform(pDC, 90, 170, fs, m_samples.data(), shown, yRange, start,
                          VAtof(rec.str[5]), n);
}

void CSigGenView::OnScaleChange() {
    // The callback supplies the automatic scale. It must agree with the choices in OnDraw, or the
    // dialog would start from other values than those on screen.
    RunTimeScaleChange<SigGenFftParams>(*this, kKeyword, kSigGenScale,
                                        [](const SigGenFftParams& rec, TimeScale& s) {
                                            s.xRange = AutomaticSeconds(rec);
                                            s.yRange = VAtof(rec.str[9]);
                                        });
}

// --- CSigGenPara --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSigGenPara, CDialog)
ON_BN_CLICKED(IDC_SIGGEN_SINE, OnSine)
ON_BN_CLICKED(IDC_SIGGEN_SQUARE, OnSquare)
ON_BN_CLICKED(IDC_SIGGEN_TRIANGLE, OnTriangle)
ON_BN_CLICKED(IDC_SIGGEN_SAWTOOTH, OnSawtooth)
ON_BN_CLICKED(IDC_SIGGEN_NOISE, OnWhiteNoise)
END_MESSAGE_MAP()

CSigGenPara::CSigGenPara(CWnd* pParent, CPelkDoc* doc)
    : CDialog(IDD_SIGGENPARA, pParent), m_pDoc(doc ? doc : SimDocument()) {}

BOOL CSigGenPara::OnInitDialog() {
    CDialog::OnInitDialog();
    SigGenFftParams rec;
    // False means the dialog has already been ended, with no document or no record, so the
    // controls are left alone.
    if (!sigsrc::OpenSelectedRecord(*this, m_pDoc, CSigGenView::kKeyword, rec, m_partsNo))
        return TRUE;
    SetDlgItemText(IDC_SIGGEN_RATE, rec.str[6]);
    SetDlgItemText(IDC_SIGGEN_FREQUENCY, rec.str[7]);
    SetDlgItemText(IDC_SIGGEN_MAGNITUDE, rec.str[9]);
    SetDlgItemText(IDC_SIGGEN_LENGTH, rec.str[10]);
    // Any code other than the four named waves is white noise.
    int id = IDC_SIGGEN_NOISE;
    // An unknown or empty code finds no match and keeps the noise button chosen above.
    for (const WaveRadio& r : kRadios)
        if (rec.str[8] == r.code) {
            id = r.id;
            break;
        }
    Check(id);
    return TRUE;
}

void CSigGenPara::Check(int id) {
    // Every button is set on each call, so exactly one is checked whichever was checked before.
    for (const WaveRadio& r : kRadios)
        CheckDlgButton(r.id, r.id == id);
    // Disabling the box keeps its text, and OK still stores it, so the frequency returns when
    // another wave is chosen.
    GetDlgItem(IDC_SIGGEN_FREQUENCY)->EnableWindow(id != IDC_SIGGEN_NOISE);
}

void CSigGenPara::OnWave(int id) {
    // A click that leaves the button unchecked changes nothing.
    if (IsDlgButtonChecked(id)) Check(id);
}

void CSigGenPara::OnSine() {
    OnWave(IDC_SIGGEN_SINE);
}
void CSigGenPara::OnSquare() {
    OnWave(IDC_SIGGEN_SQUARE);
}
void CSigGenPara::OnTriangle() {
    OnWave(IDC_SIGGEN_TRIANGLE);
}
void CSigGenPara::OnSawtooth() {
    OnWave(IDC_SIGGEN_SAWTOOTH);
}
void CSigGenPara::OnWhiteNoise() {
    OnWave(IDC_SIGGEN_NOISE);
}

void CSigGenPara::OnOK() {
    // This default also covers the case where no button is checked.
    const char* code = "WH";
    for (const WaveRadio& r : kRadios)
        if (IsDlgButtonChecked(r.id)) {
            code = r.code;
            break;
        }
    // Rate and length are kept in variables because the size test needs the same truncated text
    // that is stored.
    const CString rate = sigsrc::DialogText(*this, IDC_SIGGEN_RATE);
    const CString length = sigsrc::DialogText(*this, IDC_SIGGEN_LENGTH);
    // The numbers are string positions in the record; the scale strings 2 to 5 and the scale flag
    // are not touched.
    sigsrc::StoreStrings<SigGenFftParams>(*m_pDoc, CSigGenView::kKeyword, m_partsNo,
                                          {{6, rate},
                                           {7, sigsrc::DialogText(*this, IDC_SIGGEN_FREQUENCY)},
                                           {8, code},
                                           {9, sigsrc::DialogText(*this, IDC_SIGGEN_MAGNITUDE)},
                                           {10, length}});
    // The warning comes after the values are stored and does not undo them. At 48000 Hz, 300 s
    // gives 14400000 samples and warns, while 200 s gives 9600000 and does not.
    if (sigdsp::SigGenSampleCount(VAtof(rate), VAtof(length)) > kSigGenWarnSamples)
        AfxMessageBox(kSigGenHugeWarning, MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}
