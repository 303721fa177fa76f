// Engine tests' helpers: one evaluation of a part in a run context of its
// own, and a stand-in signal source, registered for SIGGEN in place
// of the real generator: its record's string 6 is the sample count, string
// 7 the rate in Hz and string 8 the channel count (2 stereo, anything else
// mono); the test says what each sample is.  It writes its signal into the
// source and the output arrays (the right channel of a mono signal silent)
// and describes it as the sources do: 16 bits, channel 1 selected, 2 bytes
// per sample and channel plus an 84-byte file header.
#pragma once

#include <string>
#include <vector>

#include "fw/core/crt.h"
#include "schematic/ParamStore.h"
#include "schematic/PelkDoc.h"
#include "sim/engine/Engine.h"

namespace testkit {

// sample(channel, i, record strings) gives sample i of channel 0 (left) or 1.
template <class Sample>
SignalDescriptor DeliverStandInSignal(RunContext& ctx, const PartRef& part, const SignalArrays& a,
                                      Sample sample) {
    ParamStore& store = ctx.Store();
    auto str = [&](int i) { return CString(*store.String("SIGGEN", part.record, i)); };
    const int n = VAtoi(str(6));
    const int channels = VAtoi(str(8)) == 2 ? 2 : 1;
    if (!ctx.Fits(n, part.partsNo)) return {};
    for (int i = 0; i < n; ++i) {
        a.srcL[i] = a.outL[i] = sample(0, i, str);
        a.srcR[i] = a.outR[i] = channels == 2 ? sample(1, i, str) : 0.0;
    }
    const int bytes = 2 * n * channels;
    return {VAtoi(str(7)), 16, channels, n, bytes + 84, bytes, 1, 1};
}

// What one evaluation gave: the descriptor, both output channels (every
// value the evaluation did not write is -7), the run's messages (also as
// their texts) and the missing-file requests it collected.
struct EngineRun {
    SignalDescriptor desc;
    std::vector<double> out[2];
    std::vector<RunMessage> messages;
    std::vector<std::string> texts;
    std::vector<FileRequest> requests;

    // The samples the descriptor counts, of the left or the right channel.
    std::vector<double> Left() const { return {out[0].begin(), out[0].begin() + desc.nSamples}; }
    std::vector<double> Right() const { return {out[1].begin(), out[1].begin() + desc.nSamples}; }
};

// Evaluates partsNo with arrays of the capacity (also the run length);
// carryState as the real-time output runs.
inline EngineRun EvaluateInRun(CPelkDoc& doc, const char* partsNo, bool carryState, int capacity) {
    EngineRun run;
    std::vector<double> srcL(capacity, -7.0), srcR(capacity, -7.0);
    run.out[0].assign(capacity, -7.0);
    run.out[1].assign(capacity, -7.0);
    RunOptions options;
    options.runLength = capacity;
    options.carryState = carryState;
    RunContext ctx(doc, options);
    run.desc = EvaluatePart(ctx, partsNo,
                            {srcL.data(), srcR.data(), run.out[0].data(), run.out[1].data()});
    run.messages = ctx.Messages();
    for (const RunMessage& m : run.messages)
        run.texts.push_back(m.text.str());
    run.requests = ctx.FileRequests();
    return run;
}

} // namespace testkit
