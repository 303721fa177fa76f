/*
 * Shows the signal kept by the sink and turns it into a WAV file, either for the user or for
 * playback. Saving and playing share SaveWave: m_bForPlay, raised only around the call from
 * OnPlayWave, picks the temporary file instead of the output file. m_bPlaying follows the wave
 * device and decides which menu commands are enabled. The temporary path is made in
 * OnInitialUpdate and reused by each playback, so closing stops the device before the file goes.
 */
#include "signals/sinks/WavOutView.h"

#include <cmath>
#include <cstdio>

#include "fw/core/crt.h"
#include "fw/core/paths.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/dsp/Fft.h"
#include "signals/formats/WavFile.h"

namespace {

const CSinkMonitorView::Kind& WavOutKind() {
    // A function-local static is built on the first call, so the reference returned stays valid
    // for every later view.
    static const CSinkMonitorView::Kind kind{
        CWavOutView::kKeyword,
        &CPelkDoc::m_bLineInFeedsWavOut,
        "LINEIN is not supported as a source of WAVOUT.",
        "Use WAVIN, TXTIN or SIGGEN along with WAVOUT.",
        "Parts Name:WAVOUT(Wave File Output), Parts Number:",
        {8, 9, 10, 11, 12, 13, 14},
    };
    return kind;
}

} // namespace

IMPLEMENT_DYNCREATE(CWavOutView, CSinkMonitorView)

BEGIN_MESSAGE_MAP(CWavOutView, CSinkMonitorView)
ON_COMMAND(ID_TOOLS_PLAY_WAVE, OnPlayWave)
ON_COMMAND(ID_TOOLS_STOP_WAVE, OnStopWave)
ON_COMMAND(ID_TOOLS_SAVE_WAVE, OnSaveWave)
ON_UPDATE_COMMAND_UI(ID_TOOLS_PLAY_WAVE, OnUpdatePlayWave)
ON_UPDATE_COMMAND_UI(ID_TOOLS_STOP_WAVE, OnUpdateStopWave)
ON_UPDATE_COMMAND_UI(ID_TOOLS_SAVE_WAVE, OnUpdatePlayWave)
ON_UPDATE_COMMAND_UI(ID_VIEW_CHANNEL_SELECT, OnUpdateChannelSelect)
ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWavOutView::CWavOutView() : CSinkMonitorView(WavOutKind()) {}

CWavOutView::~CWavOutView() {
    RemoveTempFile();
}

void CWavOutView::OnInitialUpdate() {
    CSinkMonitorView::OnInitialUpdate();
    // A path already held is kept, so a repeated initial update does not leave an orphaned
    // temporary file behind.
    if (m_szTempPath.IsEmpty()) m_szTempPath = fw::GetTempFileName(fw::GetTempPath(), "KVW");
}

void CWavOutView::OnDestroy() {
    // Playback ends first, because Windows may refuse to delete a file that the device still has
    // open.
    m_wave.Stop();
    m_bPlaying = 0;
    CSinkMonitorView::OnDestroy();
    RemoveTempFile();
}

void CWavOutView::RemoveTempFile() {
    // An empty path means nothing is left to remove, which lets both OnDestroy and the destructor
    // call this.
    if (m_szTempPath.IsEmpty()) return;
    std::remove(m_szTempPath);
    m_szTempPath.Empty();
}

void CWavOutView::DrawSignalInfo(CDC* pDC, const SampleFileParams& rec) {
    const SignalDescriptor& s = Signal();
    // A rate of zero or less shows 0 s instead of dividing by it; 22050 samples at 44100 Hz give
    // 0.5 s.
    const double seconds = s.nSampleRate > 0 ? double(s.nSamples) / s.nSampleRate : 0.0;
    pDC->TextOut(10, 35,
                 "Sampling frequency:" + rec.str[8] + ", Bits:" + rec.str[9] +
                     ", Channels:" + rec.str[10] + ", Samples in 1ch:" + rec.str[11] +
                     ", Time length:" + VFormatExp(seconds, 1) + "[s]");
    // A peak equal to the limit does not warn.
    const double limit = std::ldexp(1.0, s.nBits - 1);
    // The limit is 2^(bits - 1), so 16 bits give 32768. Only the selected channel is measured.
    if (sigdsp::MaxAbs(s.nSamples, SelectedOutput().data()) > limit) {
        const CString warning =
            "This WAVE may be overflown as " + VFormatInt(s.nBits) + " bits data. Be carefull...";
        DrawRedLines(pDC, {{100, 70, warning}});
    }
}

const char* CWavOutView::ChannelLabel() const {
    return Signal().nSelChannel == 1 ? "Lch data" : "Rch data";
}

bool CWavOutView::SaveWave() {
    const SampleFileParams rec = GetParams("ViewTitle");
    const CString path = m_bForPlay ? m_szTempPath : OutputPath(rec);
    if (m_bForPlay && path.IsEmpty()) {
        AfxMessageBox("No temporary file could be made in " + fw::GetTempPath() +
                          " to play the signal from.  ",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The playback path must be known to be non-empty before this check and the write use it.
    if (!MaySave(rec, path)) return false;
    const SignalDescriptor& s = Signal();
    const sigformats::WavStatus status = sigformats::WriteWave(
        path, s.nSampleRate, s.nBits, s.nChannels, OutputL().data(), OutputR().data(), s.nSamples);
    if (status == sigformats::WavStatus::Ok) return true;
    if (status == sigformats::WavStatus::CannotWrite) {
        ShowCannotWrite(path);
    } else {
        AfxMessageBox("The signal of " + rec.str[0] + " cannot be written as a WAVE file: " +
                          sigformats::WavStatusText(status) + ".  ",
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

void CWavOutView::OnPlayWave() {
    // The flag is lowered again before the result is tested, so a failed write cannot send a later
    // Save Wave to the temporary file.
    m_bForPlay = 1;
    const bool written = SaveWave();
    m_bForPlay = 0;
    if (!written) return;
    // A device that cannot play has said why already.
    if (m_wave.Play(this, m_szTempPath) == 0) m_bPlaying = 1;
}

void CWavOutView::OnStopWave() {
    // The flag clears only when the device reports success, so Play and Save stay disabled after a
    // failed stop.
    if (m_wave.Stop() == 0) m_bPlaying = 0;
}

LRESULT CWavOutView::OnMciNotify(WPARAM, LPARAM) {
    OnStopWave();
    return 0;
}

void CWavOutView::OnUpdatePlayWave(CCmdUI* pCmdUI) {
    // The message map uses this for Save Wave too, so neither command can rewrite a file during
    // playback.
    pCmdUI->Enable(!m_bPlaying);
}

void CWavOutView::OnUpdateStopWave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bPlaying);
}

void CWavOutView::OnUpdateChannelSelect(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
