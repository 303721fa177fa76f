// One offline run of the engine for a sink monitor (TXTOUT, WAVOUT, FFTMON,
// SCOPE): plans the run length and the array capacity from the document,
// evaluates the sink's input on the caller's thread and keeps the arrays,
// the descriptor and what the run has to tell the user.
//
// The plan follows the sinks' rule: the run length N is the largest of the
// document's run length, the sample count stored by every WAVIN and TXTIN
// record, trunc(rate x time length) of every SIGGEN record and (for the FFT
// monitor) the FFT sizes of its records; the rate multiplier L is the largest
// INTPL factor, at least 1.  The arrays hold N times the largest product of
// interpolation factors on any path into the sink, so two INTPL parts in
// series fit too.  A source that delivers more than the arrays hold makes the
// run start once more with arrays of the size it needs.  Every size is
// bounded by kMaxRunCapacity; a plan beyond it is refused with a message.
#pragma once

#include <vector>

#include "fw/core/CString.h"
#include "sim/engine/RunContext.h"

class CPelkDoc;

// The most samples per channel an offline run holds in one array.
constexpr int kMaxRunCapacity = 1 << 24;
// The largest interpolation factor a record may ask for.
constexpr int kMaxInterpolationFactor = 64;

struct OfflinePlan {
    int runLength = 0;      // N
    int rateMultiplier = 1; // L
    int capacity = 0;       // doubles per array
    bool refused = false;   // a stored size is beyond what a run may hold
    CString message;        // why, when refused
};

// extraRunLength: a further lower bound of N (the FFT monitor's sizes).
OfflinePlan PlanOfflineRun(CPelkDoc& doc, const CString& inputPartsNo, int extraRunLength = 0);

struct OfflineRunResult {
    SignalDescriptor desc;
    int runLength = 0; // N after the run (raised by the sources)
    int capacity = 0;
    std::vector<double> srcL, srcR, outL, outR;
    std::vector<RunMessage> messages;
    std::vector<FileRequest> fileRequests;

    bool IsValid() const { return desc.IsValid(); }
};

// Plans and runs; raises the document's run length to what the sources
// delivered.  Runs on the user-interface thread.
OfflineRunResult RunOffline(CPelkDoc& doc, const CString& inputPartsNo, int extraRunLength = 0);
