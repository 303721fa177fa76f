/*
 * Plays the signal that drives LINEOUT, block by block, on a thread of its own. Start packs what
 * the thread needs into a shared state and launches Run, which opens the device, reports the
 * outcome and then loops: hand over the block in pcm, compute the next one, publish a picture. A
 * block computed in one pass is written in the following pass, so the output trails the
 * computation by one block. The source part and the status stay as Start found them, while the
 * record used for drawing can change during playback.
 */
#include "signals/realtime/LineOutTh.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "fw/dlg/MessageBox.h"
#include "fw/wnd/Wnd.h"
#include "sim/engine/Engine.h"
#include "sim/monitor/MonitorView.h"

using lineaudio::AudioWorker;
using lineaudio::kBlockFrames;
using lineaudio::LineOutStatus;

namespace {

// The LINEOUT entry of the document's "No Parts Number" help flags.
constexpr int kLineOutHelpIndex = 2;

} // namespace

// The state is held by shared_ptr on both sides, so it stays alive for a thread body that is still
// in its set-up when Start has already returned null. A missing parts number wins over an open
// input: with strings 0 and 1 both empty the status is NoPartsNumber.
struct CLineOutTh::PlaybackShared : CLineThread::Shared {
    PlaybackShared(CPelkDoc& d, const LineAudioParams& record,
                   std::shared_ptr<lineaudio::LineInExchange> ex, std::uint32_t start)
        : Shared(record, std::move(ex)), doc(d), source(record.str[1]), startPosition(start),
          status(record.str[0].IsEmpty()   ? LineOutStatus::NoPartsNumber
                 : record.str[1].IsEmpty() ? LineOutStatus::OpenInput
                                           : LineOutStatus::Playing) {}

    // Fixed at Start: changes to the schematic count from the next Begin.
    CPelkDoc& doc;
    const CString source;
    const std::uint32_t startPosition;
    const LineOutStatus status;
    const std::shared_ptr<fw::AudioProvider> provider = fw::GetAudioProvider();
};

CLineOutTh::CLineOutTh(std::shared_ptr<PlaybackShared> shared) : CLineThread(std::move(shared)) {}

std::unique_ptr<CLineOutTh> CLineOutTh::Start(CPelkDoc& doc, const LineAudioParams& record,
                                              std::shared_ptr<lineaudio::LineInExchange> exchange,
                                              std::uint32_t startPosition, CString* failure) {
    auto shared = std::make_shared<PlaybackShared>(doc, record, std::move(exchange), startPosition);
    shared->uiDoc = &doc;
    std::unique_ptr<CLineOutTh> th(new CLineOutTh(shared));
    // The body holds its own reference to the state. On failure th is destroyed on return, and its
    // destructor runs Stop, which clears uiDoc again.
    if (!th->Launch([shared](std::stop_token stop,
                             AudioWorker::Control& control) { Run(shared, stop, control); },
                    failure))
        return nullptr;
    return th;
}

LineOutStatus CLineOutTh::Status() const {
    // The cast holds because the constructor accepts nothing but a PlaybackShared.
    return static_cast<const PlaybackShared&>(*m_shared).status;
}

std::vector<CString> lineaudio::ComputeLineOutBlock(CPelkDoc& doc, const CString& source,
                                                    const LineInExchange& exchange,
                                                    LineOutArrays& a) {
    auto snapshot = std::make_unique<LineInBlock>();
    // One copy serves the whole run, so a block that the capture completes meanwhile cannot mix
    // with this one.
    exchange.CopyLatest(*snapshot);
    RunOptions options;
    options.runLength = kBlockFrames;
    options.rateMultiplier = 1;
    options.capacity = kBlockFrames;
    options.carryState = true;
    options.lineIn = snapshot.get();
    std::vector<CString> texts;
    int n = 0;
    {
        RunContext ctx(doc, options);
        const SignalDescriptor d =
            EvaluatePart(ctx, source, {a.srcL.data(), a.srcR.data(), a.outL.data(), a.outR.data()});
        // n stays 0 for a refused signal, and the clamp keeps the fills below inside the arrays.
        // With 1500 samples they clear 1500 to 2047, which could otherwise still hold values of an
        // earlier block.
        if (d.IsValid()) n = std::clamp(d.nSamples, 0, kBlockFrames);
        for (const RunMessage& m : ctx.Messages())
            texts.push_back(m.text);
        for (const FileRequest& r : ctx.FileRequests())
            texts.push_back(r.name + " can not be found!!  \r\nPlease point out its location.  ");
    }
    std::fill(a.outL.begin() + n, a.outL.end(), 0.0);
    std::fill(a.outR.begin() + n, a.outR.end(), 0.0);
    return texts;
}

void CLineOutTh::Run(const std::shared_ptr<PlaybackShared>& s, std::stop_token stop,
                     AudioWorker::Control& control) {
    std::string why;
    std::unique_ptr<fw::AudioPlayback> playback = s->provider->OpenPlayback(s->startPosition, &why);
    if (!playback) {
        // An empty text reports success, as the call below does, so a failure without a reason
        // must be given one here.
        control.Ready(why.empty() ? "the playback device could not be opened" : why);
        return;
    }
    control.Ready({});
    // A set-up that came after Begin gave up touches nothing more.
    if (stop.stop_requested()) return;

    auto a = std::make_unique<lineaudio::LineOutArrays>();
    fw::AudioBlock pcm{};       // silence until the first block is computed
    std::set<std::string> told; // the texts the last block had
    // The help window belongs on the user-interface thread, so it is posted. Stop may have cleared
    // uiDoc by the time the action runs, hence the check inside it.
    if (s->status == LineOutStatus::NoPartsNumber)
        fw::PostToUiThread([s] {
            if (s->uiDoc) ShowNoPartsNumberHelp(*s->uiDoc, kLineOutHelpIndex);
        });
    while (WaitForBlock(
        s, stop, [&] { return playback->WriteBlock(pcm, lineaudio::kDeviceWaitMs, stop); },
        [&] { return "LINEOUT stopped playing.  \r\n" + CString(playback->GetError()) + "  "; })) {
        // With any other status pcm is never filled and stays silent, but the loop still keeps
        // pace with the device and draws the status.
        if (s->status == LineOutStatus::Playing) {
            std::set<std::string> now;
            for (const CString& text :
                 lineaudio::ComputeLineOutBlock(s->doc, s->source, *s->exchange, *a))
                if (now.insert(text.str()).second && !told.count(text.str()))
                    lineaudio::PostMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            told = std::move(now);
            lineaudio::BlockToPcm(a->outL.data(), a->outR.data(), pcm);
        }
        const bool capturing = s->exchange->IsCapturing();
        // Capturing by reference is fine here: ShowPicture calls the function before it returns.
        s->ShowPicture([&](CDC* dc, const LineAudioParams& rec) {
            lineaudio::DrawLineOutImage(dc, rec, s->status, capturing, a->outL.data(),
                                        a->outR.data(), a->spectrum.data());
        });
    }
}
