// CLineInTh: the LINEIN capture thread.  It opens the capture device
// (48000 Hz, 16-bit stereo), waits on it for each block of 2048 frames,
// converts the block into one of its own, publishes it whole as the latest
// LINEIN block, and draws the time plot or the spectrum of one channel for
// the LINEIN monitor.  A block the device failed to deliver is told once
// and ends the capture.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/audio/AudioDevice.h"
#include "signals/realtime/LineThread.h"

class CLineInTh : public CLineThread {
  public:
    // Opens the capture device and starts capturing into exchange, with the
    // LINEIN record's copy `record`.  Null with the reason in *failure when
    // there is no capture device, its set-up failed or did not finish
    // within lineaudio::kSetupBoundMs; nothing is then left running.
    static std::unique_ptr<CLineInTh> Start(const LineAudioParams& record,
                                            std::shared_ptr<lineaudio::LineInExchange> exchange,
                                            CString* failure);

    // The byte offset in the capture ring up to which capture is complete
    // (0 while the device is not open).
    std::uint32_t GetCapturePosition() const;

  private:
    struct CaptureShared;
    explicit CLineInTh(std::shared_ptr<CaptureShared> shared);
    static void Run(const std::shared_ptr<CaptureShared>& shared, std::stop_token stop,
                    lineaudio::AudioWorker::Control& control);
};
