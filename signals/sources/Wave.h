// CWave: one WAV file playing through the audio device (fw::WavePlayer),
// with an end-of-play notice to a window.  The WAVIN monitors share one
// (g_wave); every WAVOUT monitor owns one for its temporary file.
//
// Play opens the device on the file and starts it.  When the file has
// played to its end the window gets MM_MCINOTIFY (wParam
// MCI_NOTIFY_SUCCESSFUL); a window whose playback another window's Play
// replaced gets it with MCI_NOTIFY_SUPERSEDED.  Stop closes the device; a
// stopped playback gives no notice.  A device that cannot be opened (no
// sound card, audio switched off, a file it cannot play) is told at once in
// a plain message box with the device's reason, and nothing plays: no call
// waits for a device.  UI thread only.
#pragma once

#include <string>

#include "fw/audio/WavePlayer.h"
#include "fw/core/CObject.h"
#include "fw/core/types.h"

class CWnd;

// The end-of-play notice and its codes.
constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;

// Error codes of Play and Stop (0: none).
constexpr UINT kWaveErrorDevice = 1; // the device or the file failed; ShowError says why

class CWave : public CObject {
  public:
    CWave() = default;
    ~CWave() override;

    // Plays the file, notifying `notify` at its end; 0 when playing started,
    // else the error (already shown).
    UINT Play(CWnd* notify, const char* path);
    // Closes the open device (nothing when none is open); 0.
    UINT Stop();
    // Shows the text of an error code in a plain box; nothing for 0.
    void ShowError(UINT code) const;

    bool IsPlaying() const { return m_nPlayDeviceId != 0; }
    // The window the playing file notifies, or null.
    CWnd* NotifyWindow() const { return IsPlaying() ? m_pNotify : nullptr; }

    // The playback in progress (a number that grows with each Play), 0 when
    // none.
    unsigned m_nPlayDeviceId = 0;

  private:
    fw::WavePlayer m_player;
    CWnd* m_pNotify = nullptr;
    unsigned m_nLastId = 0;
    std::string m_lastError;
};

// The player the WAVIN monitors share.
extern CWave g_wave;
