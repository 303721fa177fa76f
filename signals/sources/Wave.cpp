#include "signals/sources/Wave.h"

#include "fw/dlg/MessageBox.h"
#include "fw/wnd/Wnd.h"

CWave g_wave;

CWave::~CWave() {
    Stop();
}

UINT CWave::Play(CWnd* notify, const char* path) {
    CWnd* replaced = NotifyWindow();
    m_lastError.clear();
    const unsigned id = ++m_nLastId;
    const bool started = m_player.Play(
        path ? path : "",
        [this, id, notify] {
            // The player has closed the device; tell the window unless a
            // newer playback took its place meanwhile.
            if (m_nPlayDeviceId != id) return;
            m_nPlayDeviceId = 0;
            if (CWnd::IsWindow(notify)) notify->PostMessage(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
        },
        &m_lastError);
    // Play stops what played before, whether the new file starts or not.
    m_nPlayDeviceId = started ? id : 0;
    m_pNotify = started ? notify : nullptr;
    if (replaced && replaced != notify && CWnd::IsWindow(replaced))
        replaced->PostMessage(MM_MCINOTIFY, MCI_NOTIFY_SUPERSEDED, 0);
    if (!started) {
        ShowError(kWaveErrorDevice);
        return kWaveErrorDevice;
    }
    return 0;
}

UINT CWave::Stop() {
    if (m_nPlayDeviceId == 0) return 0;
    m_player.Stop();
    m_nPlayDeviceId = 0;
    m_pNotify = nullptr;
    return 0;
}

void CWave::ShowError(UINT code) const {
    if (code == 0) return;
    const std::string text = m_lastError.empty() ? "Unknow Error" : m_lastError;
    AfxMessageBox(text.c_str(), MB_OK, BoxText::Utf8);
}
