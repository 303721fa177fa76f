/*
 * Carries audio blocks and finished pictures between a worker thread and the rest of the program,
 * and runs that thread. Samples are converted outside the exchange's mutex and only copied under
 * it. A picture moves through three surface pointers: drawn in m_back, swapped into m_ready by
 * Publish, then swapped into m_front by Deliver on the user-interface thread. AudioWorker shares a
 * Control with its thread, which reports there first that the set-up is over and later that the
 * body has returned; Start waits for the first report and Stop for the second.
 */
#include "signals/realtime/LineAudio.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "fw/wnd/Wnd.h"

namespace lineaudio {

namespace {

std::atomic<int> g_frameSlots{0};
std::atomic<int> g_threads{0};

} // namespace

// --- samples ---------------------------------------------------------------

void PcmToBlock(const fw::AudioBlock& pcm, LineInBlock& block) {
    // Frames are interleaved left then right: frame 3 is read from pcm[6] and pcm[7].
    for (int i = 0; i < kBlockFrames; ++i) {
        block.left[i] = pcm[2 * i];
        block.right[i] = pcm[2 * i + 1];
    }
}

std::int16_t ToPcmSample(double v) {
    // NaN fails both comparisons below, so without this test it would reach the cast, where its
    // conversion to an integer is undefined.
    if (std::isnan(v)) return 0;
    if (v > 32767.0) return 32767;
    if (v < -32768.0) return -32768;
    return static_cast<std::int16_t>(v); // toward zero
}

void BlockToPcm(const double* left, const double* right, fw::AudioBlock& pcm) {
    for (int i = 0; i < kBlockFrames; ++i) {
        pcm[2 * i] = ToPcmSample(left[i]);
        pcm[2 * i + 1] = ToPcmSample(right[i]);
    }
}

// --- the hand-over -----------------------------------------------------------

void LineInExchange::Publish(const LineInBlock& block) {
    std::lock_guard<std::mutex> g(m_lock);
    m_block = block;
    ++m_published;
}

std::uint64_t LineInExchange::CopyLatest(LineInBlock& out) const {
    std::lock_guard<std::mutex> g(m_lock);
    out = m_block;
    return m_published;
}

// --- pictures ------------------------------------------------------------------

FrameSlot::FrameSlot() {
    ++g_frameSlots;
}

FrameSlot::~FrameSlot() {
    --g_frameSlots;
}

int FrameSlot::Alive() {
    return g_frameSlots.load();
}

fw::Surface& FrameSlot::Back() {
    // A surface swapped back from m_ready still holds an older picture, so it is wiped before
    // reuse. The pointer is null only until three surfaces are in circulation.
    if (!m_back)
        m_back = std::make_unique<fw::Surface>(kImageWidth, kImageHeight,
                                               fw::Surface::Format::Color32, 0xFFFFFF);
    else
        m_back->Fill(0xFFFFFF);
    return *m_back;
}

void FrameSlot::Publish() {
    bool post = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        std::swap(m_back, m_ready);
        // Decided under the same lock as the swap, so a delivery still pending is certain to pick
        // up this picture. Three Publish calls before the user interface gets round to it cause
        // one Deliver, which shows the third picture.
        post = !m_posted;
        m_posted = true;
    }
    // The captured shared pointer keeps the slot alive until the delivery has run, so a FrameSlot
    // must itself be owned by a shared_ptr.
    if (post) fw::PostToUiThread([self = shared_from_this()] { self->Deliver(); });
}

void FrameSlot::Deliver() {
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_posted = false;
        if (!m_ready) return;
        // Afterwards m_ready holds the previous front picture. It cannot be shown again as new,
        // since the next Deliver is posted only by a later Publish, which replaces it.
        std::swap(m_front, m_ready);
    }
    if (CWnd::IsWindow(m_view)) m_view->Invalidate(FALSE);
}

bool FrameSlot::BlitTo(CDC* dc) const {
    if (!m_front || !dc) return false;
    CDC picture;
    picture.Attach(m_front.get());
    dc->BitBlt(0, 0, kImageWidth, kImageHeight, &picture, 0, 0, SRCCOPY);
    picture.Detach();
    return true;
}

void PostMessageBox(const CString& text, UINT type) {
    fw::PostToUiThread([text, type] { AfxMessageBox(text, type); });
}

// --- the thread ------------------------------------------------------------

void AudioWorker::Control::Ready(const std::string& why) {
    {
        std::lock_guard<std::mutex> g(lock);
        // The first report wins, which makes the fallback call after the body harmless when the
        // body has already reported.
        if (ready) return;
        ready = true;
        failure = why;
    }
    changed.notify_all();
}

bool AudioWorker::Start(Body body, DWORD setupMs, std::string* failure) {
    Stop();
    auto control = std::make_shared<Control>();
    try {
        // Counted before the thread exists, because the thread may finish and count itself down
        // before the constructor returns; the catch block takes the count back.
        ++g_threads;
        m_thread = std::jthread([control, body = std::move(body)](std::stop_token stop) {
            body(stop, *control);
            // A body that returns without a word has failed its set-up.
            control->Ready("the sound thread ended during its set-up");
            {
                // Set under the lock so that a waiter cannot test the flag, miss the notification
                // and then sleep on.
                std::lock_guard<std::mutex> g(control->lock);
                control->exited = true;
            }
            control->changed.notify_all();
            --g_threads;
        });
    } catch (const std::system_error& e) {
        --g_threads;
        if (failure)
            *failure = std::string("the sound thread could not be created (") + e.what() + ")";
        return false;
    }
    m_control = control;
    std::unique_lock<std::mutex> lock(control->lock);
    const bool ready = control->changed.wait_for(lock, std::chrono::milliseconds(setupMs),
                                                 [&] { return control->ready; });
    // An empty text means success, so a timeout has to supply a text of its own. The failure is
    // copied while the lock is still held.
    const std::string why = ready ? control->failure
                                  : "the sound device did not finish its set-up within " +
                                        std::to_string(setupMs) + " ms";
    lock.unlock();
    if (why.empty()) return true;
    if (failure) *failure = why;
    if (ready) {
        Stop();
    } else {
        // The set-up still hangs in the device: the thread owns all it
        // touches and ends by itself once the device lets it go.
        m_thread.request_stop();
        // Detaching makes m_thread no longer joinable, so Running() is false at once, while
        // RunningAudioThreads() goes on counting the thread until it ends.
        m_thread.detach();
        m_control.reset();
    }
    return false;
}

bool AudioWorker::WaitExited(DWORD ms) {
    // Needs a live m_control, which Stop has whenever its thread is joinable. If the body has
    // already ended, this returns true without waiting.
    std::unique_lock<std::mutex> lock(m_control->lock);
    return m_control->changed.wait_for(lock, std::chrono::milliseconds(ms),
                                       [&] { return m_control->exited; });
}

void AudioWorker::Stop() {
    if (!m_thread.joinable()) return;
    m_thread.request_stop();
    // With the present constants the waits add up to 3000 + 100 + 3000 = 6100 ms before the line
    // on stderr; the join follows in either case.
    if (!WaitExited(kStopWaitMs)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kStopGraceMs));
        if (!WaitExited(kStopLastWaitMs))
            std::fprintf(stderr, "velmora: an audio thread did not end within %u ms of its stop\n",
                         static_cast<unsigned>(kStopWaitMs + kStopGraceMs + kStopLastWaitMs));
    }
    m_thread.join();
    m_control.reset();
}

int RunningAudioThreads() {
    return g_threads.load();
}

} // namespace lineaudio
