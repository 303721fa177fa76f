/*
 * Holds what the real-time audio threads have in common: launching and stopping the worker, the
 * state shared with the user interface, and the wait between blocks. The record is copied in and
 * out under a short lock, finished pictures pass through the frame slot, and a device failure
 * returns as an action posted to the user-interface thread.
 */
#include "signals/realtime/LineThread.h"

#include "fw/dlg/MessageBox.h"
#include "fw/wnd/Wnd.h"

CLineThread::Shared::Shared(const LineAudioParams& record,
                            std::shared_ptr<lineaudio::LineInExchange> ex)
    : exchange(std::move(ex)), frames(std::make_shared<lineaudio::FrameSlot>()), m_params(record) {}

LineAudioParams CLineThread::Shared::Params() const {
    std::lock_guard<std::mutex> g(m_paramsLock);
    return m_params;
}

void CLineThread::Shared::SetParams(const LineAudioParams& record) {
    std::lock_guard<std::mutex> g(m_paramsLock);
    m_params = record;
}

void CLineThread::Shared::ShowPicture(
    const std::function<void(CDC*, const LineAudioParams&)>& draw) {
    CDC dc;
    dc.Attach(&frames->Back());
    draw(&dc, Params());
    // Detached before Publish, so the CDC no longer refers to the frame once it is handed over.
    dc.Detach();
    frames->Publish();
}

CLineThread::~CLineThread() {
    Stop();
}

void CLineThread::Stop() {
    // The worker stops before the members are cleared. A failure action still queued then finds
    // onFailure null and ends nothing.
    m_worker.Stop();
    m_shared->frames->Attach(nullptr);
    m_shared->onFailure = nullptr;
    m_shared->uiDoc = nullptr;
}

void CLineThread::UpdateParams(const LineAudioParams& record) {
    m_shared->SetParams(record);
}

bool CLineThread::Launch(lineaudio::AudioWorker::Body body, CString* failure) {
    std::string why;
    if (m_worker.Start(std::move(body), lineaudio::kSetupBoundMs, &why)) return true;
    if (failure) *failure = why.c_str();
    return false;
}

bool CLineThread::WaitForBlock(const std::shared_ptr<Shared>& shared, std::stop_token stop,
                               const std::function<fw::AudioResult()>& wait,
                               const std::function<CString()>& failure) {
    while (!stop.stop_requested()) {
        switch (wait()) {
        case fw::AudioResult::Ok:
            return !stop.stop_requested();
        case fw::AudioResult::Timeout:
            continue;
        case fw::AudioResult::Stopped:
            return false;
        case fw::AudioResult::Failed:
            // failure() is evaluated here, on the audio thread, because what it refers to may be
            // gone when the posted action runs.
            fw::PostToUiThread([shared, text = failure()] {
                AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, BoxText::Utf8);
                // A copy: the action ends the thread, which clears the member.
                const std::function<void()> end = shared->onFailure;
                if (end) end();
            });
            return false;
        }
    }
    return false;
}
