/*
 * Draws one channel of a WAV file against time, plays the file, and lets the user choose the file
 * and the channel. The part's record holds the path, the format read from the header and the
 * selected channel; a drawing reads the header first, corrects the record where it disagrees, then
 * reads the samples into the two buffers. Playback goes through the shared g_wave, which tells the
 * window that started it when playing ends, and m_bPlaying decides which of Play and Stop is
 * enabled. Changes of channel are stored before the schematic is refreshed, so that the new
 * analysis sees them.
 */
#include "signals/sources/WavInView.h"

#include <algorithm>

#include "fw/core/crt.h"
#include "fw/dlg/DlgMessageMap.h"
#include "res/SignalSourcesDialogs.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/dsp/Fft.h"
#include "signals/formats/WavFile.h"
#include "signals/plot/PartRecord.h"
#include "signals/plot/ScaleChange.h"
#include "signals/plot/TimePlot.h"
#include "signals/sources/SourceDialogs.h"
#include "signals/sources/SourceFiles.h"
#include "signals/sources/SourceMonitor.h"
#include "signals/sources/Wave.h"
#include "sim/engine/OfflineRun.h"

using sigformats::WavInfo;
using sigformats::WavStatus;

namespace {

// Strings 8 to 13 of a WAVIN record from a header.
void PutFormat(SampleFileParams& rec, const WavInfo& info) {
    // OnDraw compares these texts with the stored ones, so both sides must come from the same
    // formatting; a different spelling of an equal number would count as a change.
    rec.str[8] = VFormatInt(info.rate);
    rec.str[9] = VFormatInt(info.bits);
    rec.str[10] = VFormatInt(info.channels);
    rec.str[11] = VFormatInt(info.samplesPerChannel);
    rec.str[12] = VFormatInt(info.riffSize);
    rec.str[13] = VFormatInt(info.dataSize);
}

} // namespace

// --- CWavInView ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWavInView, CPrintableMonitorView)

BEGIN_MESSAGE_MAP(CWavInView, CPrintableMonitorView)
ON_COMMAND(ID_TOOLS_PLAY_WAVE, OnPlayWave)
ON_COMMAND(ID_TOOLS_STOP_WAVE, OnStopWave)
ON_UPDATE_COMMAND_UI(ID_TOOLS_PLAY_WAVE, OnUpdatePlayWave)
ON_UPDATE_COMMAND_UI(ID_TOOLS_STOP_WAVE, OnUpdateStopWave)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
ON_COMMAND(ID_VIEW_CHANNEL_SELECT, OnChannelSelect)
ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
END_MESSAGE_MAP()

CWavInView::~CWavInView() {
    // The shared player must not notify a window that is gone.
    if (g_wave.NotifyWindow() == this) g_wave.Stop();
}

void CWavInView::PlotWaveform(CDC* dc, int x0, int y0, double fs, const double* data, int n,
                              double yRange, int start, double yOffset, int total) {
    sigplot::PlotWaveform(dc, x0, y0, fs, data, n, yRange, start, yOffset, total);
}

void CWavInView::AllocBuffers(int n) {
    // A negative n becomes 0, since converting it to size_t would ask for an enormous buffer. Both
    // buffers are refilled with zeros, so nothing of an earlier file remains in a channel or tail
    // that the reader does not fill.
    m_left.assign(static_cast<size_t>(std::max(n, 0)), 0.0);
    m_right.assign(static_cast<size_t>(std::max(n, 0)), 0.0);
}

void CWavInView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    // Delivers its messages and file requests when it is destroyed, so each early return below
    // still reports what was said before it.
    sigsrc::PaintNotices notices(*this, pDC);
    SampleFileParams rec = GetParams("ViewTitle");
    const CString no = rec.str[0];
    if (DrawNoPartsNumber(pDC, no, sigsrc::HelpIndexOf(kKeyword))) return;
    if (rec.str[2].IsEmpty()) {
        notices.Say(sigsrc::NoInputFileMessage(no));
        return;
    }
    const CString path = sigsrc::InputPath(*doc, rec.str[2]);
    const CString name = sigsrc::DisplayName(rec.str[2], rec.str[3]);
    WavInfo info;
    WavStatus status = sigformats::ReadWaveHeader(path, &info);
    if (status == WavStatus::CannotOpen) {
        notices.AskFor(sigsrc::MissingFile(kKeyword, no, rec.str[2], name, sigsrc::kWaveFilter));
        return;
    }
    if (status != WavStatus::Ok) {
        notices.Say(sigsrc::WavReadMessage(name, status));
        return;
    }
    // The record describes the file it names (also after a relocation).
    SampleFileParams now = rec;
    PutFormat(now, info);
    bool changed = false;
    for (int i = 8; i <= 13; ++i)
        changed = changed || now.str[i] != rec.str[i];
    // Writing only on a difference keeps ordinary repaints from touching the record.
    if (changed) {
        auto lock = doc->m_params.Lock();
        // The record is read again under the lock and only its format strings are replaced.
        // Writing back the copy taken at the start of the drawing could undo a change made to
        // another string in between.
        SampleFileParams stored = GetParams("ViewTitle");
        PutFormat(stored, info);
        SetParams(stored, "ViewTitle");
        // The caption and the scale below then use the corrected strings.
        rec = stored;
    }
    const int total = info.samplesPerChannel;
    // Checked before AllocBuffers, because the count comes from the file's header and sets the
    // size of both buffers.
    if (total > kMaxRunCapacity) {
        notices.Say(sigsrc::TooLongMessage(name, total));
        return;
    }
    // Set before the samples are read, so it stays at the header's count even when the reading
    // fails.
    doc->m_nRunLength = total;
    AllocBuffers(total);
    int read = 0;
    status = sigformats::ReadWaveSamples(path, m_left.data(), m_right.data(), total, &read);
    if (status != WavStatus::Ok) {
        notices.Say(sigsrc::WavReadMessage(name, status));
        return;
    }

    sigsrc::DrawCaption(
        pDC, "Parts Name:WAVIN(Wave File Input), Parts Number:" + no,
        "Sampling frequency:" + rec.str[8] + ", Bits:" + rec.str[9] + ", Channels:" + rec.str[10] +
            ", Samples in 1ch:" + rec.str[11] + ", Time length:" +
            sigplot::FormatExp(static_cast<double>(total) / info.rate, 4, 1) + "[s]");
    // A one-channel file is drawn from the left buffer whatever string 14 holds. With more
    // channels, only "1" selects the left one.
    const bool left = rec.str[14] == "1" || rec.str[10] == "1";
    pDC->TextOut(10, 110, CString(left ? "Lch data" : "Rch data"));

    const double rate = VAtof(rec.str[8]);
    const int start = sigplot::SamplePosition(VAtof(rec.str[6]), rate);
    int n = total;
    double yRange;
    if (rec.bScaleSet) {
        // A set scale takes the number of samples to draw from the stored X Range, which need not
        // match the file.
        n = sigplot::SamplePosition(VAtof(rec.str[4]), rate);
        yRange = VAtof(rec.str[5]);
    } else {
        // The larger peak of both channels, so switching channels keeps the vertical scale: with
        // peaks of 0.25 left and 0.8 right, either channel is drawn with a range of 0.8.
        yRange =
            std::max(sigdsp::MaxAbs(read, m_left.data()), sigdsp::MaxAbs(read, m_right.data()));
        doc->m_dAutoYRange = yRange;
    }
    // The last argument is the number of samples really read, while n may come from the header or
    // the X Range.
    PlotWaveform(pDC, 90, 170, info.rate, left ? m_left.data() : m_right.data(), n, yRange, start,
                 VAtof(rec.str[7]), read);
}

void CWavInView::OnPlayWave() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const SampleFileParams rec = GetParams("ViewTitle");
    if (rec.str[2].IsEmpty()) {
        AfxMessageBox(sigsrc::NoInputFileMessage(rec.str[0]), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Play returns 0 on success, and only then does Stop become available. Passing this makes the
    // view the window to be notified, which OnStopWave and the destructor check before they stop
    // the shared player.
    if (g_wave.Play(this, sigsrc::InputPath(*doc, rec.str[2])) == 0) m_bPlaying = 1;
}

void CWavInView::OnStopWave() {
    // Another WAVIN monitor may have taken the shared player meanwhile.
    const UINT result = g_wave.NotifyWindow() == this ? g_wave.Stop() : 0;
    // A stop that fails leaves the flag set, so the Stop command stays enabled for another try.
    // When another window owns the player, the flag is cleared without touching that playback.
    if (result == 0) m_bPlaying = 0;
}

void CWavInView::OnUpdatePlayWave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_bPlaying);
}

void CWavInView::OnUpdateStopWave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bPlaying != 0);
}

LRESULT CWavInView::OnMciNotify(WPARAM, LPARAM) {
    // The notification's reason is ignored: whether playing finished, was replaced or failed, the
    // view closes its side in the same way.
    OnStopWave();
    return 0;
}

void CWavInView::OnScaleChange() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    RunTimeScaleChange<SampleFileParams>(
        *this, kKeyword, kSampleFileScale, [doc](const SampleFileParams& rec, TimeScale& s) {
            // Strings 8 and 11 are those that OnDraw brings into line with the header.
            s.xRange = VAtoi(rec.str[11]) / VAtof(rec.str[8]); // the whole file
            s.yRange = doc->m_dAutoYRange;
        });
}

void CWavInView::OnChannelSelect() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const SampleFileParams rec = GetParams("ViewTitle");
    if (HasRecordOrSaySo(*doc, kKeyword, ViewTitle())) {
        CWavChSel dlg;
        // 0 tells the dialog that there is nothing to choose, because the file has one channel;
        // otherwise 1 is left and 2 is right.
        dlg.m_nChannel = rec.str[10] == "1" ? 0 : (rec.str[14] == "1" ? 1 : 2);
        if (dlg.DoModal() == IDOK) {
            {
                auto lock = doc->m_params.Lock();
                // Read again because the record may have changed while the dialog was open; the
                // earlier copy only served to preset the buttons. The lock is taken after the
                // dialog closes, so it is not held while the user decides.
                SampleFileParams now = GetParams("ViewTitle");
                if (dlg.m_nChannel == 1) now.str[14] = "1";
                // A result of 0 matches neither test and leaves the stored channel as it was.
                if (dlg.m_nChannel == 2) now.str[14] = "2";
                SetParams(now, "ViewTitle");
            }
            // The inner block has released the lock by now, before the refresh starts an analysis
            // and new drawings.
            MarkParametersChanged(*doc);
            sigsrc::RefreshSchematic();
        }
    }
    // Runs after Cancel and without a record too.
    Invalidate(TRUE);
}

// --- CWavInPara ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWavInPara, CDialog)
ON_BN_CLICKED(IDC_CHANGE_INPUT_FILE, OnChangeInputFile)
END_MESSAGE_MAP()

CWavInPara::CWavInPara(CWnd* pParent, CPelkDoc* doc)
    : CDialog(IDD_WAVINPARA, pParent), m_pDoc(doc ? doc : SimDocument()) {}

BOOL CWavInPara::OnInitDialog() {
    CDialog::OnInitDialog();
    SampleFileParams rec;
    // Fetches the selected part's record; m_partsNo then tells OnChangeInputFile which record to
    // store into.
    if (!sigsrc::OpenSelectedRecord(*this, m_pDoc, CWavInView::kKeyword, rec, m_partsNo))
        return TRUE;
    SetDlgItemText(IDC_INPUT_FILE_NAME, rec.str[3]);
    return TRUE;
}

void CWavInPara::OnChangeInputFile() {
    CString path, name;
    if (!sigsrc::ChooseInputFile(*this, sigsrc::kWaveFilter, path, name)) return;
    SetDlgItemText(IDC_INPUT_FILE_NAME, name);
    WavInfo info;
    const WavStatus status = sigformats::ReadWaveHeader(path, &info);
    std::vector<sigsrc::StoredString> strings{{2, path}, {3, name}, {6, "0"}};
    // Only a readable header replaces the format strings. Otherwise the record takes the new path
    // and name but keeps the old format, until a drawing can read the header and correct it.
    if (status == WavStatus::Ok) {
        // A scratch record, used only to let PutFormat produce the texts of strings 8 to 13.
        SampleFileParams format;
        PutFormat(format, info);
        for (int i = 8; i <= 13; ++i)
            strings.push_back({i, format.str[i]});
    }
    // Stored at once, before any message, so the choice does not depend on how the dialog is
    // closed.
    sigsrc::StoreStrings<SampleFileParams>(*m_pDoc, CWavInView::kKeyword, m_partsNo, strings, 0);
    // A file the monitor will not be able to read is told now.
    if (status != WavStatus::Ok)
        AfxMessageBox(sigsrc::WavReadMessage(name, status), MB_OK | MB_ICONEXCLAMATION);
}

// --- CWavChSel ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWavChSel, CDialog)
ON_BN_CLICKED(IDC_WAVCHSEL_LEFT, OnLeftChannel)
ON_BN_CLICKED(IDC_WAVCHSEL_RIGHT, OnRightChannel)
END_MESSAGE_MAP()

CWavChSel::CWavChSel(CWnd* pParent) : CDialog(IDD_WAVCHSEL, pParent) {}

BOOL CWavChSel::OnInitDialog() {
    CDialog::OnInitDialog();
    // With 0 neither button is checked and both are disabled, so OnOK returns 0 again.
    if (m_nChannel == 0) {
        GetDlgItem(IDC_WAVCHSEL_LEFT)->EnableWindow(FALSE);
        GetDlgItem(IDC_WAVCHSEL_RIGHT)->EnableWindow(FALSE);
    } else {
        CheckDlgButton(IDC_WAVCHSEL_LEFT, m_nChannel == 1);
        CheckDlgButton(IDC_WAVCHSEL_RIGHT, m_nChannel != 1);
    }
    return TRUE;
}

void CWavChSel::OnLeftChannel() {
    // Both buttons are set explicitly, which keeps exactly one of them checked after a click;
    // OnRightChannel does the reverse.
    CheckDlgButton(IDC_WAVCHSEL_LEFT, 1);
    CheckDlgButton(IDC_WAVCHSEL_RIGHT, 0);
}

void CWavChSel::OnRightChannel() {
    CheckDlgButton(IDC_WAVCHSEL_LEFT, 0);
    CheckDlgButton(IDC_WAVCHSEL_RIGHT, 1);
}

void CWavChSel::OnOK() {
    auto chosen = [this](int id) {
        return GetDlgItem(id)->IsWindowEnabled() && IsDlgButtonChecked(id);
    };
    // The choice is copied to the member while the controls still exist, as the caller reads it
    // after DoModal has returned. A disabled button never counts as chosen, and 0 means no choice.
    m_nChannel = chosen(IDC_WAVCHSEL_LEFT) ? 1 : (chosen(IDC_WAVCHSEL_RIGHT) ? 2 : 0);
    CDialog::OnOK();
}
