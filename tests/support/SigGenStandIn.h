// A SIGGEN evaluator for tests of the sinks, standing in for the one of
// signals/sources where a test must count the source's runs or have it
// report something: n = trunc(rate x time length) samples of the
// record's wave (GenerateWave of signals/dsp) at the record's rate, mono,
// written into the source and output arrays as the engine's convention
// asks.  It counts its calls and can report a message on every run, which
// the monitors must show once however many runs report it.
#pragma once

#include <algorithm>
#include <string>

#include "fw/core/crt.h"
#include "schematic/ParamRecords.h"
#include "signals/dsp/WaveGenerator.h"
#include "sim/engine/Engine.h"

namespace testkit {

struct SigGenStandIn {
    static int& Calls() {
        static int calls = 0;
        return calls;
    }
    // Reported by every run while not empty.
    static std::string& Message() {
        static std::string message;
        return message;
    }

    static SignalDescriptor Evaluate(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
        ++Calls();
        if (!Message().empty()) ctx.Report(Message().c_str());
        const SigGenFftParams& r = RecordOf<SigGenFftParams>(part);
        const double fs = VAtof(r.str[6]);
        const int n = sigdsp::SigGenSampleCount(fs, VAtof(r.str[10]));
        if (n < 1 || !ctx.Fits(n, part.partsNo)) return {};
        const int clear = std::min(ctx.Capacity(), std::max(n, ctx.RunLength()));
        std::fill(a.srcL, a.srcL + clear, 0.0);
        std::fill(a.outR, a.outR + clear, 0.0);
        sigdsp::GenerateWave(sigdsp::SigGenWaveFromCode(r.str[8]), fs, VAtof(r.str[7]),
                             VAtof(r.str[9]), a.srcL, n);
        std::copy(a.srcL, a.srcL + n, a.outL);
        ctx.RaiseRunLength(n);
        SignalDescriptor d;
        d.nSampleRate = VAtoi(r.str[6]);
        d.nBits = 16;
        d.nChannels = 1;
        d.nSamples = n;
        d.nTotalBytes = 2 * n + 84;
        d.nDataBytes = 2 * n;
        d.nSelChannel = 1;
        d.bValid = 1;
        return d;
    }

    // Installs the stand-in for SIGGEN, and puts back what was there.
    SigGenStandIn() : m_before(FindEvaluator("SIGGEN")) {
        Calls() = 0;
        Message().clear();
        RegisterEvaluator("SIGGEN", &Evaluate);
    }
    ~SigGenStandIn() {
        RegisterEvaluator("SIGGEN", m_before);
        Message().clear();
    }
    SigGenStandIn(const SigGenStandIn&) = delete;
    SigGenStandIn& operator=(const SigGenStandIn&) = delete;

  private:
    Evaluator m_before;
};

} // namespace testkit
