// What the two real-time audio threads (LINEIN capture, LINEOUT playback)
// share: the fixed format, the conversions between the device's 16-bit
// frames and the engine's doubles, the hand-over of a captured block, the
// off-screen pictures a thread draws for its monitor, and the thread itself
// with its bounded start and cooperative stop.
//
// The rules they keep:
//   - A captured block reaches LINEOUT whole: the capture thread converts a
//     block into one of its own and only then publishes it; a reader copies
//     the latest published block whole.  Neither side holds the lock
//     longer than one copy of the block.
//   - A worker thread touches no window and no window's device context: it
//     draws into a surface of its own and hands the finished picture to the
//     user-interface thread, which has the monitor blit it when it paints.
//     At most three pictures exist per thread, whatever the pace.
//   - A worker thread shows no message box: it posts the text to the
//     user-interface thread, which shows it.
//   - A thread is started with a bound on its set-up and stopped
//     cooperatively: the stop wakes its device wait at once, and it is
//     joined.  Nothing ends a thread by force.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "fw/audio/AudioDevice.h"
#include "fw/core/CString.h"
#include "fw/core/types.h"
#include "fw/gdi/Surface.h"
#include "schematic/PelkDoc.h"

class CWnd;

namespace lineaudio {

// One block: 2048 frames, 42.67 ms at 48000 Hz.
constexpr int kBlockFrames = LineInBlock::kSamples;
static_assert(kBlockFrames == fw::kAudioBlockFrames);
constexpr int kSampleRate = fw::kAudioSampleRate;

// How long Begin waits for a thread's sound set-up, and how long End waits
// for a thread to end (the stop request, a grace of 100 ms, a last wait).
constexpr DWORD kSetupBoundMs = 3000;
constexpr DWORD kStopWaitMs = 3000;
constexpr DWORD kStopGraceMs = 100;
constexpr DWORD kStopLastWaitMs = 3000;
// One wait on the device; a stop request ends it at once.
constexpr DWORD kDeviceWaitMs = 1000;

// The picture a thread draws: 1000 x 700 device units at the monitor's
// top-left corner.
constexpr int kImageWidth = 1000;
constexpr int kImageHeight = 700;

// --- samples ---------------------------------------------------------------

// The frames of a captured block as doubles, unscaled (-32768 .. 32767).
void PcmToBlock(const fw::AudioBlock& pcm, LineInBlock& block);
// A computed value as a 16-bit sample: clamped to -32768 .. 32767 and
// truncated toward zero; NaN plays as 0.
std::int16_t ToPcmSample(double v);
// The 2048 left and right values as the frames of a block.
void BlockToPcm(const double* left, const double* right, fw::AudioBlock& pcm);

// --- the hand-over of the captured block ---------------------------------

// The latest complete LINEIN block of a document, shared by the capture
// thread (the only writer) and the LINEOUT thread.  It outlives a capture
// that ends: a LINEOUT still playing goes on with the last block.
class LineInExchange {
  public:
    explicit LineInExchange(const LineInBlock& initial) : m_block(initial) {}

    // Replaces the latest block (capture thread).
    void Publish(const LineInBlock& block);
    // Copies the latest block; returns how many blocks were published
    // before it (0: the initial one).
    std::uint64_t CopyLatest(LineInBlock& out) const;

    // Whether a capture runs into this exchange (set on the user-interface
    // thread by LINEIN Begin and End, read by the LINEOUT thread).
    void SetCapturing(bool on) { m_capturing.store(on); }
    bool IsCapturing() const { return m_capturing.load(); }

  private:
    mutable std::mutex m_lock;
    LineInBlock m_block;
    std::uint64_t m_published = 0;
    std::atomic<bool> m_capturing{false};
};

// --- pictures for the monitor -----------------------------------------------

// The pictures of one thread.  The thread draws into Back(), then Publish()
// hands it over and posts one delivery to the user-interface thread (none
// while one is pending, so a busy user interface never piles up work).  The
// delivery makes the newest picture the front one and repaints the monitor
// window, if one is attached.
class FrameSlot : public std::enable_shared_from_this<FrameSlot> {
  public:
    FrameSlot();
    ~FrameSlot();
    FrameSlot(const FrameSlot&) = delete;
    FrameSlot& operator=(const FrameSlot&) = delete;

    // --- the drawing thread ---
    // A white kImageWidth x kImageHeight surface to draw the next picture on.
    fw::Surface& Back();
    void Publish();

    // --- the user-interface thread ---
    // The window repainted at each delivery (null: none).
    void Attach(CWnd* view) { m_view = view; }
    // The newest delivered picture, or null before the first.
    const fw::Surface* Front() const { return m_front.get(); }
    // Blits the front picture to (0, 0) of dc; false when there is none.
    bool BlitTo(CDC* dc) const;

    // FrameSlots alive in the program (each owns at most three surfaces).
    static int Alive();

  private:
    void Deliver();

    std::mutex m_lock;
    std::unique_ptr<fw::Surface> m_ready; // under m_lock
    bool m_posted = false;                // under m_lock
    std::unique_ptr<fw::Surface> m_back;  // drawing thread only
    std::unique_ptr<fw::Surface> m_front; // user-interface thread only
    CWnd* m_view = nullptr;               // user-interface thread only
};

// Shows a message box on the user-interface thread after the message it is
// handling (any thread).
void PostMessageBox(const CString& text, UINT type);

// --- the thread ------------------------------------------------------------

// A worker thread with a bounded start and a cooperative stop.
class AudioWorker {
  public:
    // What the body tells the starter, and how the stopper learns the end.
    class Control {
      public:
        // The set-up is done: an empty reason when it succeeded.
        void Ready(const std::string& failure);

      private:
        friend class AudioWorker;
        std::mutex lock;
        std::condition_variable changed;
        bool ready = false, exited = false;
        std::string failure;
    };
    using Body = std::function<void(std::stop_token, Control&)>;

    AudioWorker() = default;
    ~AudioWorker() { Stop(); }
    AudioWorker(const AudioWorker&) = delete;
    AudioWorker& operator=(const AudioWorker&) = delete;

    // Runs body on a new thread and waits at most setupMs for it to call
    // Ready.  False with the reason when the thread could not be made, the
    // set-up failed or did not finish in time; the thread is then asked to
    // stop and nothing of it is left to the caller.  A body whose set-up
    // comes too late must check the stop token before it goes on, and must
    // touch nothing but what it shares by ownership.
    bool Start(Body body, DWORD setupMs, std::string* failure);
    // Asks the thread to stop, waits at most kStopWaitMs, kStopGraceMs and
    // kStopLastWaitMs for its end, and joins it.
    void Stop();
    bool Running() const { return m_thread.joinable(); }

  private:
    // Waits for the body's end; true when it ended within ms.
    bool WaitExited(DWORD ms);

    std::shared_ptr<Control> m_control;
    std::jthread m_thread;
};

// Threads of the audio workers that have not ended yet (a check for tests
// and the soak run: it is 0 once every Begin has had its End).
int RunningAudioThreads();

} // namespace lineaudio
