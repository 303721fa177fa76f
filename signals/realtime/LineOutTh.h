// CLineOutTh: the LINEOUT playback thread.  It opens the playback device
// with its block boundaries where the capture's are, and at every block the
// device has played it
//   1. queues the block it computed at the previous one (silence first),
//   2. computes the next: the engine evaluates the part on LINEOUT's input
//      in a run context of the thread's own (N = 2048, L = 1, arrays of
//      2048 values, filter and delay state carried from block to block, the
//      LINEIN block a copy of the latest complete one, taken before the run
//      begins), holding the parameter store's lock for the whole block, so
//      nothing the user-interface thread does changes a record or the
//      context in the middle of it,
//   3. draws the time plot or the spectrum of one output channel for the
//      LINEOUT monitor.
// A signal the engine refuses plays as silence; the run's messages are
// posted to the user-interface thread, each once while its condition lasts.
// A device that fails is told once and ends the playback.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "fw/audio/AudioDevice.h"
#include "signals/realtime/LineImages.h"
#include "signals/realtime/LineThread.h"

namespace lineaudio {

// The arrays of one block of the playback thread.
struct LineOutArrays {
    std::array<double, kBlockFrames> srcL{}, srcR{}, outL{}, outR{};
    std::array<double, kBlockFrames> spectrum{};
};

// One block through the engine, as the playback thread computes it: the
// signal of the part `source` from a copy of the latest block of exchange,
// in a run context of its own (N = 2048, L = 1, capacity 2048, state
// carried), into a.outL and a.outR; what the signal does not fill (all of
// it when the engine refuses the signal) is silence.  Returns the texts the
// run has for the user.
std::vector<CString> ComputeLineOutBlock(CPelkDoc& doc, const CString& source,
                                         const LineInExchange& exchange, LineOutArrays& a);

} // namespace lineaudio

class CLineOutTh : public CLineThread {
  public:
    // Opens the playback device and starts playing the part that drives
    // LINEOUT's input (record string 1), whose LINEIN block comes from
    // exchange.  startPosition is the capture's position (its block
    // boundaries).  Null with the reason in *failure when there is no
    // playback device or its set-up failed or took too long.
    static std::unique_ptr<CLineOutTh> Start(CPelkDoc& doc, const LineAudioParams& record,
                                             std::shared_ptr<lineaudio::LineInExchange> exchange,
                                             std::uint32_t startPosition, CString* failure);

    lineaudio::LineOutStatus Status() const;

  private:
    struct PlaybackShared;
    explicit CLineOutTh(std::shared_ptr<PlaybackShared> shared);
    static void Run(const std::shared_ptr<PlaybackShared>& shared, std::stop_token stop,
                    lineaudio::AudioWorker::Control& control);
};
