/*
 * Runs LINEIN capture on a thread that opens the device itself, then repeats read, convert,
 * publish and draw until the wait for a block fails or a stop is requested. The CLineInTh object
 * and the thread's closure share ownership of CaptureShared, so that state stays valid for
 * whichever of them lasts longer.
 */
#include "signals/realtime/LineInTh.h"

#include <array>

#include "signals/realtime/LineImages.h"

using lineaudio::AudioWorker;

struct CLineInTh::CaptureShared : CLineThread::Shared {
    using Shared::Shared;
    // Fetched when Start builds this object, thus on the caller's thread, and held so that the
    // provider stays alive as long as the shared state.
    const std::shared_ptr<fw::AudioProvider> provider = fw::GetAudioProvider();
    // The open device, for its capture position (any thread).
    mutable std::mutex captureLock;
    // Borrowed from the unique_ptr in Run; it is null before the device opens and after the loop
    // ends.
    fw::AudioCapture* capture = nullptr;
};

CLineInTh::CLineInTh(std::shared_ptr<CaptureShared> shared) : CLineThread(std::move(shared)) {}

std::unique_ptr<CLineInTh> CLineInTh::Start(const LineAudioParams& record,
                                            std::shared_ptr<lineaudio::LineInExchange> exchange,
                                            CString* failure) {
    auto shared = std::make_shared<CaptureShared>(record, std::move(exchange));
    std::unique_ptr<CLineInTh> th(new CLineInTh(shared));
    if (!th->Launch([shared](std::stop_token stop,
                             AudioWorker::Control& control) { Run(shared, stop, control); },
                    failure))
        return nullptr;
    return th;
}

std::uint32_t CLineInTh::GetCapturePosition() const {
    const auto& s = static_cast<const CaptureShared&>(*m_shared);
    // Held across GetPosition as well, so Run cannot destroy the device during the call.
    std::lock_guard<std::mutex> g(s.captureLock);
    return s.capture ? s.capture->GetPosition() : 0;
}

void CLineInTh::Run(const std::shared_ptr<CaptureShared>& s, std::stop_token stop,
                    AudioWorker::Control& control) {
    std::string why;
    std::unique_ptr<fw::AudioCapture> capture = s->provider->OpenCapture(&why);
    if (!capture) {
        control.Ready(why.empty() ? "the capture device could not be opened" : why);
        return;
    }
    {
        std::lock_guard<std::mutex> g(s->captureLock);
        s->capture = capture.get();
    }
    // Comes after the pointer is set, so the capture position is already available once the
    // starter hears of success.
    control.Ready({});

    fw::AudioBlock pcm{};
    auto block = std::make_unique<LineInBlock>();
    std::array<double, lineaudio::kBlockFrames> spectrum{};
    while (WaitForBlock(
        s, stop, [&] { return capture->ReadBlock(pcm, lineaudio::kDeviceWaitMs, stop); },
        [&] { return "LINEIN stopped capturing.  \r\n" + CString(capture->GetError()) + "  "; })) {
        lineaudio::PcmToBlock(pcm, *block);
        // Published before the drawing, so that LINEOUT need not wait for the picture.
        s->exchange->Publish(*block);
        s->ShowPicture([&](CDC* dc, const LineAudioParams& rec) {
            lineaudio::DrawLineInImage(dc, rec, *block, spectrum.data());
        });
    }
    // Locals are destroyed in reverse order: the pointer is cleared, this lock is released, and
    // only then does the device go.
    std::lock_guard<std::mutex> g(s->captureLock);
    s->capture = nullptr;
}
