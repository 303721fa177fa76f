// The WAVOUT monitor: a sink that plots the signal reaching its input I1,
// warns when it exceeds the range of its bits, writes it as a WAV file
// (Tools > Save Wave) and plays it (Tools > Play Wave) from a temporary
// file of its own.  WAVOUT keeps the descriptor of the last signal in its
// record strings 8 to 14.
//
// The temporary file is made when the monitor opens, in the temporary
// folder with the prefix "KVW" and a name no other file has (created
// exclusively, so nothing that stood there first is written through), and
// removed when the monitor closes.
#pragma once

#include "signals/sources/Wave.h"
#include "signals/sinks/SinkMonitorView.h"

class CWavOutView : public CSinkMonitorView {
    DECLARE_DYNCREATE(CWavOutView)
  public:
    static constexpr const char* kKeyword = "WAVOUT";
    CWavOutView();
    ~CWavOutView() override;

    void OnInitialUpdate() override;

    // Writes the kept signal as a WAV file with the header of what it
    // writes: to the output file, or while m_bForPlay to the temporary
    // file.  False (after a box) when nothing was written.
    bool SaveWave();
    void OnSaveWave() { SaveWave(); }
    void OnPlayWave();
    void OnStopWave();
    // The end of the playback (MM_MCINOTIFY).
    LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);
    void OnUpdatePlayWave(CCmdUI* pCmdUI);
    void OnUpdateStopWave(CCmdUI* pCmdUI);
    void OnUpdateChannelSelect(CCmdUI* pCmdUI);
    void OnDestroy();

    int m_bForPlay = 0;
    CString m_szTempPath; // the temporary file, empty when none could be made
    int m_bPlaying = 0;
    CWave m_wave;

  protected:
    void DrawSignalInfo(CDC* pDC, const SampleFileParams& rec) override;
    const char* ChannelLabel() const override;
    DECLARE_MESSAGE_MAP()

  private:
    void RemoveTempFile();
};
