/*
 * Sizes and performs one evaluation for a sink. The planning step scans the stored records for the
 * longest signal and the largest interpolation, and refuses a plan over the limit before arrays
 * are allocated. The run step allocates zeroed arrays, builds a fresh context and pulls the signal
 * of the sink's input. If a signal did not fit, it repeats once with the size the context noted.
 * The document's run length is raised at the end and so feeds the next plan.
 */
#include "sim/engine/OfflineRun.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "fw/core/crt.h"
#include "schematic/ParamStore.h"
#include "schematic/PelkDoc.h"
#include "sim/engine/Engine.h"

namespace {

// Record string s of the first count records of a table, through f.
template <class F> void ForEachRecord(ParamStore& store, const char* keyword, F f) {
    const int count = std::clamp(store.GetCount(keyword), 0, kRecordsPerTable);
    for (int r = 0; r < count; ++r)
        f(r);
}

long long StringAsCount(ParamStore& store, const char* keyword, int r, int s) {
    const CString* v = store.String(keyword, r, s);
    return v ? VAtoi(*v) : 0;
}

// The largest product of interpolation factors on a path into partsNo,
// following both inputs, each part once (a loop adds nothing).
long long PathInterpolation(ParamStore& store, const CString& partsNo,
                            std::set<std::string>& visiting) {
    // The set holds the parts on the current path, not those seen before: the erase at the end
    // lets a part shared by two branches count in both.
    if (partsNo.IsEmpty() || !visiting.insert(static_cast<const char*>(partsNo)).second) return 1;
    long long factor = 1;
    long long upstream = 1;
    for (int t = 0; t < kPartTypeCount; ++t) {
        const PartType& type = GetPartType(t);
        if (type.IsArrayTable()) continue;
        const int r = store.FindRecord(type.keyword, partsNo);
        if (r < 0 || r >= store.GetCount(type.keyword)) continue;
        if (std::string(type.keyword) == "INTPL")
            factor = std::clamp<long long>(StringAsCount(store, "INTPL", r, 9), 1,
                                           kMaxInterpolationFactor);
        for (int s = 1; s <= 2; ++s) {
            const CString* in = store.String(type.keyword, r, s);
            if (!in || in->IsEmpty()) continue;
            // String 2 is followed for Block records alone; where a block keeps other text there
            // that names no part, the recursion returns 1.
            if (s == 2 && type.kind != RecordKind::Block) continue;
            upstream = std::max(upstream, PathInterpolation(store, *in, visiting));
        }
        break;
    }
    visiting.erase(static_cast<const char*>(partsNo));
    // With factor at most 64 and upstream at most 2^24, the product stays within 2^30. An INTPL of
    // 8 fed by one of 4 gives 8 x 4 = 32.
    return std::min<long long>(factor * upstream, kMaxRunCapacity);
}

} // namespace

OfflinePlan PlanOfflineRun(CPelkDoc& doc, const CString& inputPartsNo, int extraRunLength) {
    ParamStore& store = doc.m_params;
    auto lock = store.Lock();
    OfflinePlan plan;
    long long n = std::max(doc.m_nRunLength, extraRunLength);
    ForEachRecord(store, "WAVIN",
                  [&](int r) { n = std::max(n, StringAsCount(store, "WAVIN", r, 11)); });
    ForEachRecord(store, "TXTIN",
                  [&](int r) { n = std::max(n, StringAsCount(store, "TXTIN", r, 11)); });
    ForEachRecord(store, "SIGGEN", [&](int r) {
        const double rate = VAtof(*store.String("SIGGEN", r, 6));
        const double seconds = VAtof(*store.String("SIGGEN", r, 10));
        // 44100 Hz for 0.5 s gives 22050 samples. A zero, negative or NaN product fails the test
        // below and leaves n alone.
        const double count = std::trunc(rate * seconds);
        if (count > 0) n = std::max<long long>(n, DoubleToInt32(count));
    });
    long long l = 1;
    ForEachRecord(store, "INTPL", [&](int r) {
        l = std::max(l, std::clamp<long long>(StringAsCount(store, "INTPL", r, 9), 1,
                                              kMaxInterpolationFactor));
    });
    std::set<std::string> visiting;
    const long long path = PathInterpolation(store, inputPartsNo, visiting);
    // With n = 2048 and two INTPL parts of 4 in series, l is 4 but path is 16, so the arrays hold
    // 32768 doubles. Taking n as at least 1 keeps the arrays from being empty.
    const long long capacity = std::max<long long>(n, 1) * std::max(l, path);
    if (n > kMaxRunCapacity || capacity > kMaxRunCapacity) {
        plan.refused = true;
        plan.message.Format("The signal to simulate is too long: %lld samples per channel.  "
                            "\r\nAt most %d samples can be simulated.  ",
                            capacity, kMaxRunCapacity);
        return plan;
    }
    plan.runLength = static_cast<int>(n);
    plan.rateMultiplier = static_cast<int>(l);
    plan.capacity = static_cast<int>(capacity);
    return plan;
}

OfflineRunResult RunOffline(CPelkDoc& doc, const CString& inputPartsNo, int extraRunLength) {
    OfflineRunResult result;
    const OfflinePlan plan = PlanOfflineRun(doc, inputPartsNo, extraRunLength);
    if (plan.refused) {
        result.messages.push_back({plan.message});
        return result;
    }
    int capacity = plan.capacity;
    for (int attempt = 0; attempt < 2; ++attempt) {
        result.capacity = capacity;
        for (auto* v : {&result.srcL, &result.srcR, &result.outL, &result.outR})
            v->assign(static_cast<size_t>(capacity), 0.0);
        RunOptions options;
        options.runLength = plan.runLength;
        options.rateMultiplier = plan.rateMultiplier;
        options.capacity = capacity;
        RunContext ctx(doc, options);
        const SignalArrays arrays{result.srcL.data(), result.srcR.data(), result.outL.data(),
                                  result.outR.data()};
        result.desc = EvaluatePart(ctx, inputPartsNo, arrays);
        result.runLength = ctx.RunLength();
        // Replaces what the first attempt reported, so its message about a too long signal is
        // dropped when the second attempt succeeds.
        result.messages = ctx.Messages();
        result.fileRequests = ctx.FileRequests();
        const long long need = ctx.RequiredCapacity();
        // With 2048 doubles per array and a source asking for 48000, the second attempt runs with
        // 48000; a need above the limit keeps the invalid result.
        if (result.desc.IsValid() || need <= capacity || need > kMaxRunCapacity) break;
        capacity = static_cast<int>(need);
    }
    doc.m_nRunLength = std::max(doc.m_nRunLength, std::min(result.runLength, kMaxRunCapacity));
    return result;
}
