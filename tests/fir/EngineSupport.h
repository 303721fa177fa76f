// The engine around a FIR part in tests: a stand-in source registered for
// SIGGEN (string 6 the sample count, 7 the rate, 8 the channel count; the
// samples are the old runtime's pseudo-random sequence), parts wired to it,
// one run of the engine, and the convolution the output is checked against,
// computed as a direct sum.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fw/core/crt.h"
#include "schematic/PelkDoc.h"
#include "sim/engine/Engine.h"
#include "tests/support/StandInSource.h"

namespace fir_engine {

using Strings = std::vector<std::pair<int, std::string>>;

inline double Sample(int channel, int i) {
    VRandom r(static_cast<std::uint32_t>(7919 * i + 104729 * channel + 1));
    return r.Next() / 16384.0 - 1.0;
}

inline SignalDescriptor NoiseSource(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    ParamStore& store = ctx.Store();
    auto str = [&](int i) { return *store.String("SIGGEN", part.record, i); };
    const int n = VAtoi(str(6));
    const int channels = VAtoi(str(8)) == 2 ? 2 : 1;
    if (!ctx.Fits(n, part.partsNo)) return {};
    for (int i = 0; i < n; ++i) {
        a.srcL[i] = a.outL[i] = Sample(0, i);
        a.srcR[i] = a.outR[i] = channels == 2 ? Sample(1, i) : 0.0;
    }
    SignalDescriptor d;
    d.nSampleRate = VAtoi(str(7));
    d.nBits = 16;
    d.nChannels = channels;
    d.nSamples = n;
    d.nDataBytes = 2 * n * channels;
    d.nTotalBytes = d.nDataBytes + 44;
    d.nSelChannel = 1;
    d.bValid = 1;
    return d;
}

// sum h[k] x[i - k] (samples before 0 are silence).
inline double Convolved(const double* h, int ntaps, int channel, int i) {
    double y = 0;
    for (int k = 0; k < ntaps && i - k >= 0; ++k)
        y += h[k] * Sample(channel, i - k);
    return y;
}

using testkit::EngineRun;

// Parts of a document's store, fed by the stand-in source "SG1".
class EngineParts {
  public:
    explicit EngineParts(CPelkDoc& doc) : m_doc(doc) { RegisterEvaluator("SIGGEN", &NoiseSource); }
    ~EngineParts() { RegisterEvaluator("SIGGEN", nullptr); }

    void Part(const char* keyword, const char* partsNo, const Strings& strings) {
        ParamStore& store = m_doc.m_params;
        int r = store.FindRecord(keyword, partsNo);
        if (r < 0) {
            r = store.GetCount(keyword);
            store.SetCount(keyword, r + 1);
            *store.String(keyword, r, 0) = partsNo;
        }
        for (const auto& [i, text] : strings)
            *store.String(keyword, r, i) = text.c_str();
    }
    void Source(int n, int rate, int channels) {
        Part("SIGGEN", "SG1",
             {{6, std::to_string(n)}, {7, std::to_string(rate)}, {8, std::to_string(channels)}});
    }
    // A filter part fed by the source.
    void Filter(const char* keyword, const char* partsNo, Strings strings = {}) {
        strings.push_back({1, "SG1"});
        Part(keyword, partsNo, strings);
    }
    template <class R> R& Record(const char* keyword, const char* partsNo) {
        ParamStore& store = m_doc.m_params;
        return store.Records<R>(keyword)[store.FindRecord(keyword, partsNo)];
    }

    EngineRun Evaluate(const char* partsNo, bool carryState = false, int capacity = 1024) {
        return testkit::EvaluateInRun(m_doc, partsNo, carryState, capacity);
    }

  private:
    CPelkDoc& m_doc;
};

// The first n outputs of both channels against the convolution of the input
// with taps[0..ntaps-1]; a mono right channel stays silent.
inline void ExpectFiltered(const EngineRun& run, const double* taps, int ntaps, int n, int channels,
                           const std::string& what) {
    ASSERT_TRUE(run.desc.IsValid()) << what;
    ASSERT_EQ(run.desc.nSamples, n) << what;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i) {
            const double want = c < channels ? Convolved(taps, ntaps, c, i) : 0.0;
            ASSERT_NEAR(run.out[c][i], want, 1e-12) << what << ", channel " << c << ", i " << i;
        }
}

} // namespace fir_engine
