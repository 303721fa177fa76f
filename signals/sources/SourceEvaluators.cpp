#include "signals/sources/SourceEvaluators.h"

#include <algorithm>
#include <cstdint>

#include "fw/core/crt.h"
#include "schematic/ParamStore.h"
#include "schematic/PelkDoc.h"
#include "signals/formats/TextSamples.h"
#include "signals/formats/WavFile.h"
#include "signals/sources/SigGenView.h"
#include "signals/sources/SourceFiles.h"

namespace {

using sigformats::TextStatus;
using sigformats::WavStatus;

std::int32_t Saturate(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

SignalDescriptor Refuse(RunContext& ctx, const PartRef& part, const char* what) {
    ctx.Report(sigsrc::OutOfRangeMessage(what, part.type->keyword, part.partsNo));
    return {};
}

// The first count values of the four arrays become 0 (count within the
// capacity: the run length, or a signal that Fits).
void Clear(RunContext& ctx, const SignalArrays& a, long long count) {
    const auto n = static_cast<size_t>(std::clamp<long long>(count, 0, ctx.Capacity()));
    for (double* p : {a.srcL, a.srcR, a.outL, a.outR})
        std::fill(p, p + n, 0.0);
}

// The source arrays' first n values to the output arrays.
void Deliver(RunContext& ctx, const SignalArrays& a, int n) {
    std::copy(a.srcL, a.srcL + n, a.outL);
    std::copy(a.srcR, a.srcR + n, a.outR);
    ctx.RaiseRunLength(n);
}

// The channel a stored choice selects: "2" the right one, anything else the
// left one.
int SelectedChannel(const CString& stored) {
    return VAtoi(stored) == 2 ? 2 : 1;
}

// A 16-bit mono signal of n samples at rate.
SignalDescriptor Mono16(int rate, int n) {
    SignalDescriptor d;
    d.nSampleRate = rate;
    d.nBits = 16;
    d.nChannels = 1;
    d.nSamples = n;
    d.nTotalBytes = Saturate(2LL * n + 84);
    d.nDataBytes = Saturate(2LL * n);
    d.nSelChannel = 1;
    d.bValid = 1;
    return d;
}

// The file of a TXTIN or WAVIN record, or an invalid signal with what the
// user is told (an undefined file, or the request for a missing one).
struct InputFile {
    CString stored, path, name;
};
bool FindInput(RunContext& ctx, const PartRef& part, const SampleFileParams& rec, InputFile& file) {
    file.stored = rec.str[2];
    if (file.stored.IsEmpty()) {
        ctx.Report(sigsrc::NoInputFileMessage(part.partsNo));
        return false;
    }
    file.path = sigsrc::InputPath(ctx.Doc(), file.stored);
    file.name = sigsrc::DisplayName(file.stored, rec.str[3]);
    return true;
}

void RequestInput(RunContext& ctx, const PartRef& part, const InputFile& file, const char* filter) {
    ctx.RequestFile(
        sigsrc::MissingFile(part.type->keyword, part.partsNo, file.stored, file.name, filter));
}

// A reader's result other than Ok: the request for a missing file, or the
// reader's reason.
template <class Status>
SignalDescriptor Unreadable(RunContext& ctx, const PartRef& part, const InputFile& file,
                            Status status) {
    if constexpr (std::is_same_v<Status, WavStatus>) {
        if (status == WavStatus::CannotOpen)
            RequestInput(ctx, part, file, sigsrc::kWaveFilter);
        else
            ctx.Report(sigsrc::WavReadMessage(file.name, status));
    } else {
        if (status == TextStatus::CannotOpen)
            RequestInput(ctx, part, file, sigsrc::kTextFilter);
        else
            ctx.Report(sigsrc::TextReadMessage(file.name, status));
    }
    return {};
}

} // namespace

SignalDescriptor EvaluateSigGen(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const SigGenFftParams& rec = RecordOf<SigGenFftParams>(part);
    const double fs = VAtof(rec.str[6]);
    const double freq = VAtof(rec.str[7]);
    const double magnitude = VAtof(rec.str[9]);
    const double seconds = VAtof(rec.str[10]);
    // The descriptor carries the rate's whole part, the generator the rate.
    const int rate = VAtoi(rec.str[6]);
    if (rate < 1) return Refuse(ctx, part, "Sampling Frequency");
    // The generator's checks first, so a refused record writes nothing.
    if (const char* what = sigsrc::RefusedWaveParameter(
            CSigGenView::GenerateWave(rec.str[8], fs, freq, magnitude, nullptr, 0)))
        return Refuse(ctx, part, what);
    const int n = sigdsp::SigGenSampleCount(fs, seconds);
    if (!ctx.Fits(n, part.partsNo)) return {};
    Clear(ctx, a, std::max(ctx.RunLength(), n));
    CSigGenView::GenerateWave(rec.str[8], fs, freq, magnitude, a.srcL, n);
    Deliver(ctx, a, n);
    return Mono16(rate, n);
}

SignalDescriptor EvaluateTxtIn(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const SampleFileParams& rec = RecordOf<SampleFileParams>(part);
    InputFile file;
    if (!FindInput(ctx, part, rec, file)) return {};
    int count = 0;
    TextStatus status = sigformats::CountTextSamples(file.path, &count);
    if (status != TextStatus::Ok) return Unreadable(ctx, part, file, status);
    const int rate = VAtoi(rec.str[8]);
    if (rate < 1) return Refuse(ctx, part, "Sampling Frequency");
    if (!ctx.Fits(count, part.partsNo)) return {};
    Clear(ctx, a, std::max(ctx.RunLength(), count));
    int stored = 0;
    status = sigformats::ReadTextSamples(file.path, a.srcL, count, &stored);
    // The file may have changed since it was counted.
    if (status != TextStatus::Ok) return Unreadable(ctx, part, file, status);
    Deliver(ctx, a, stored);
    return Mono16(rate, stored);
}

SignalDescriptor EvaluateWavIn(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const SampleFileParams& rec = RecordOf<SampleFileParams>(part);
    InputFile file;
    if (!FindInput(ctx, part, rec, file)) return {};
    sigformats::WavInfo info;
    WavStatus status = sigformats::ReadWaveHeader(file.path, &info);
    if (status != WavStatus::Ok) return Unreadable(ctx, part, file, status);
    if (!ctx.Fits(info.samplesPerChannel, part.partsNo)) return {};
    Clear(ctx, a, std::max(ctx.RunLength(), info.samplesPerChannel));
    int read = 0;
    status = sigformats::ReadWaveSamples(file.path, a.srcL, a.srcR, info.samplesPerChannel, &read,
                                         &info);
    if (status != WavStatus::Ok) return Unreadable(ctx, part, file, status);
    Deliver(ctx, a, read);
    SignalDescriptor d;
    d.nSampleRate = info.rate;
    d.nBits = info.bits;
    // Of a file with more channels, the first two are delivered.
    d.nChannels = std::min(info.channels, 2);
    d.nSamples = read;
    d.nTotalBytes = Saturate(info.riffSize);
    d.nDataBytes = Saturate(info.dataBytes);
    d.nSelChannel = SelectedChannel(rec.str[14]);
    d.bValid = 1;
    return d;
}

SignalDescriptor EvaluateLineIn(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const LineAudioParams& rec = RecordOf<LineAudioParams>(part);
    constexpr int n = LineInBlock::kSamples;
    if (!ctx.Fits(n, part.partsNo)) return {};
    Clear(ctx, a, n);
    const LineInBlock& block = ctx.LineIn();
    std::copy(block.left, block.left + n, a.srcL);
    std::copy(block.right, block.right + n, a.srcR);
    Deliver(ctx, a, n);
    SignalDescriptor d;
    d.nSampleRate = 48000;
    d.nBits = 16;
    d.nChannels = 2;
    d.nSamples = n;
    d.nSelChannel = SelectedChannel(rec.str[19]);
    d.bValid = 1;
    return d;
}

void RegisterSourceEvaluators() {
    RegisterEvaluator("SIGGEN", EvaluateSigGen);
    RegisterEvaluator("TXTIN", EvaluateTxtIn);
    RegisterEvaluator("WAVIN", EvaluateWavIn);
    RegisterEvaluator("LINEIN", EvaluateLineIn);
}
