// What the LINEIN capture thread and the LINEOUT playback thread have in
// common: the thread's copy of its part's record (replaced on the
// user-interface thread, read whole by the drawing), the exchange of the
// captured block, the pictures for the monitor, the bounded start and the
// cooperative stop.
//
// Everything a thread's body touches is owned together with the thread
// object (the Shared state), so a body whose device set-up came too late
// can end on its own without reaching anything that is gone.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "fw/core/CString.h"
#include "fw/gdi/CDC.h"
#include "schematic/ParamRecords.h"
#include "signals/realtime/LineAudio.h"

class CLineThread {
  public:
    virtual ~CLineThread();
    CLineThread(const CLineThread&) = delete;
    CLineThread& operator=(const CLineThread&) = delete;

    // Ends the thread (user-interface thread): the stop wakes it at once, it
    // is joined within the bounded waits, and its monitor window is no
    // longer repainted by it.  Pictures already posted are dropped.
    void Stop();
    // Replaces the thread's copy of the record; the next picture uses it.
    void UpdateParams(const LineAudioParams& record);

    const std::shared_ptr<lineaudio::LineInExchange>& Exchange() const {
        return m_shared->exchange;
    }
    const std::shared_ptr<lineaudio::FrameSlot>& Frames() const { return m_shared->frames; }
    // What the user-interface thread does after it has told the user that
    // the device failed while the thread ran (the monitor's End).
    void OnDeviceFailure(std::function<void()> end) { m_shared->onFailure = std::move(end); }

  protected:
    struct Shared {
        Shared(const LineAudioParams& record, std::shared_ptr<lineaudio::LineInExchange> exchange);
        virtual ~Shared() = default;
        LineAudioParams Params() const;
        void SetParams(const LineAudioParams& record);
        // Draws the next picture on the thread's own surface with a copy of
        // the record taken whole, and hands it to the user-interface thread.
        void ShowPicture(const std::function<void(CDC*, const LineAudioParams&)>& draw);

        const std::shared_ptr<lineaudio::LineInExchange> exchange;
        const std::shared_ptr<lineaudio::FrameSlot> frames;
        // User-interface thread only: the document the thread serves and
        // the failure action, both cleared when the thread is stopped.
        CPelkDoc* uiDoc = nullptr;
        std::function<void()> onFailure;

      private:
        mutable std::mutex m_paramsLock;
        LineAudioParams m_params;
    };

    explicit CLineThread(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    // Starts the body; false with the reason (for the user) when it could
    // not begin.
    bool Launch(lineaudio::AudioWorker::Body body, CString* failure);
    // Waits on the device (wait: one bounded wait) until it has a block
    // (true), or until the stop or a device failure ends the thread's loop
    // (false).  A failure is told to the user-interface thread once
    // (failure: the text with the device's reason), which then runs the
    // failure action.
    static bool WaitForBlock(const std::shared_ptr<Shared>& shared, std::stop_token stop,
                             const std::function<fw::AudioResult()>& wait,
                             const std::function<CString()>& failure);

    std::shared_ptr<Shared> m_shared;

  private:
    lineaudio::AudioWorker m_worker;
};

// Takes the document's thread out of its slot and ends it; null when none
// ran.
template <class Thread> std::unique_ptr<Thread> EndThreadIn(Thread*& slot) {
    std::unique_ptr<Thread> th(slot);
    if (th) th->Stop();
    slot = nullptr;
    return th;
}
