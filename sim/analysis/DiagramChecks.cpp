// The block-diagram checks: feedback loops into the two-input blocks, LINEIN
// feeding an offline sink, and what feeds LINEOUT.  Every walk follows the
// input links upstream with a set of the parts already met, so a long chain
// is never taken for a loop and a loop never makes a walk run on.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fw/dlg/MessageBox.h"
#include "schematic/PelkDoc.h"
#include "schematic/ParamStore.h"
#include "sim/analysis/Analysis.h"

namespace {

constexpr UINT kCheckBox = MB_OK | MB_ICONEXCLAMATION;

// The bound records of a type (the count never exceeds the table).
int Count(const ParamStore& store, const char* keyword) {
    // A negative count becomes 0 and one above kRecordsPerTable is cut to it, so loops over the
    // result keep to valid record indices.
    return std::clamp(store.GetCount(keyword), 0, kRecordsPerTable);
}

// Needs a part that FindUpstreamPart has filled in, since a default BoundPart has a null type and
// record -1.
const CString& Str(const ParamStore& store, const BoundPart& p, int i) {
    return *store.String(p.type->keyword, p.record, i);
}

// The walk along input I1 that the LINEIN and LINEOUT checks take: calls
// visit with each part met, in order, until visit returns false, the chain
// ends at an open input or an unknown part, or it comes back to a part
// already met.
template <class Visit>
void WalkInput1(const ParamStore& store, const char* keyword, int k, Visit visit) {
    CString current = *store.String(keyword, k, 1);
    std::set<std::string> met;
    BoundPart part;
    // The lookup rejects an empty or unknown number, and the insert fails on a repeated one. With
    // D1 fed by D2 and D2 fed by D1, both are visited once and the second D1 ends the walk.
    while (FindUpstreamPart(store, current, part) && met.insert(current.str()).second) {
        if (!visit(part)) return;
        // String 1 of a source is not an input link, so an empty number stands in and ends the
        // walk even if visit wanted to go on.
        current = part.type->Inputs() ? Str(store, part, 1) : CString();
    }
}

} // namespace

// All six flags are copied, zeros included, which clears what an earlier analysis left in the
// document.
void AnalysisFlags::StoreInto(CPelkDoc& doc) const {
    doc.m_bFeedbackLoop = m_bFeedbackLoop;
    doc.m_bLineInFeedsWavOut = m_bLineInFeedsWavOut;
    doc.m_bLineInFeedsTxtOut = m_bLineInFeedsTxtOut;
    doc.m_bLineInFeedsFftMon = m_bLineInFeedsFftMon;
    doc.m_bLineInFeedsLineOut = m_bLineInFeedsLineOut;
    doc.m_bRateChangeBeforeLineOut = m_bRateChangeBeforeLineOut;
}

// Returns the first match in table order, which is enough because ReadNetlistText refuses a
// netlist with a repeated parts number. On false, out keeps its old value.
bool FindUpstreamPart(const ParamStore& store, const CString& number, BoundPart& out) {
    if (number.IsEmpty()) return false;
    for (const AnalysisPartType& type : AnalysisPartTypes()) {
        if (!type.DrivesNets()) continue;
        const int count = Count(store, type.keyword);
        for (int r = 0; r < count; ++r)
            if (*store.String(type.keyword, r, 0) == number) {
                out = {&type, r};
                return true;
            }
    }
    return false;
}

// Depth-first search with its own stack. If A1 is fed by D1 and D1 by A1, D1 is popped, its input
// pushes A1, and that equals self. A loop further upstream that does not pass through A1 gives
// false here; a two-input part on that loop is reported when its own record is checked.
bool HasFeedbackLoop(const ParamStore& store, const char* keyword, int k, int input) {
    const CString self = *store.String(keyword, k, 0);
    std::vector<CString> pending{*store.String(keyword, k, input)};
    std::set<std::string> met;
    while (!pending.empty()) {
        const CString number = pending.back();
        pending.pop_back();
        if (number.IsEmpty()) continue;
        // This test must come before the lookup and the set of met parts, as reaching self again
        // is the result sought and not a repeat to skip.
        if (number == self) return true;
        BoundPart part;
        if (!met.insert(number.str()).second || !FindUpstreamPart(store, number, part)) continue;
        for (int i = 1; i <= part.type->Inputs(); ++i)
            pending.push_back(Str(store, part, i));
    }
    return false;
}

// Stays false when the chain ends at an open input. At a two-input part only I1 counts: a LINEIN
// on I2 of an ADDER is not seen.
bool IsFedByLineIn(const ParamStore& store, const char* keyword, int k) {
    bool lineIn = false;
    WalkInput1(store, keyword, k, [&](const BoundPart& part) {
        if (part.type->role != PartRole::Source) return true;
        lineIn = std::string_view(part.type->keyword) == "LINEIN";
        return false;
    });
    return lineIn;
}

CString FindLineOutRateChanger(const ParamStore& store, int k) {
    CString found;
    WalkInput1(store, "LINEOUT", k, [&](const BoundPart& part) {
        const std::string_view type = part.type->keyword;
        if (type == "INTPL" || type == "DECIM") found = part.type->keyword;
        // Stops at the first changer, the one nearest LINEOUT: with DECIM feeding INTPL feeding
        // LINEOUT, the result is "INTPL".
        return found.IsEmpty() && part.type->role != PartRole::Source;
    });
    return found;
}

AnalysisFlags CheckBlockDiagram(ParamStore& store, AnalysisMessages& messages) {
    // AnalyseDocument already holds this lock when it calls here, so the lock has to allow nesting
    // on one thread.
    auto lock = store.Lock();
    AnalysisFlags flags;
    auto say = [&messages](const CString& text) { messages.push_back({text, kCheckBox}); };

    const struct {
        const char* keyword;
        const char* what;
    } twoInput[] = {{"MULTI2", " (Multiplier)"}, {"ADDER", " (Adder)"}, {"SUBTR", " (Subtractor)"}};
    for (const auto& t : twoInput)
        for (int k = 0; k < Count(store, t.keyword); ++k) {
            const bool loop =
                HasFeedbackLoop(store, t.keyword, k, 1) || HasFeedbackLoop(store, t.keyword, k, 2);
            *store.String(t.keyword, k, 4) = loop ? "2" : "0";
            if (!loop) continue;
            // Each two-input part on a loop gets its own message, so one loop through an ADDER and
            // a SUBTR gives two.
            say(CString("Feedback-Loops are not allowed!!  \r\nSee ") +
                *store.String(t.keyword, k, 0) + t.what);
            flags.m_bFeedbackLoop = 1;
        }

    const struct {
        const char* keyword;
        const char* text;
        int AnalysisFlags::*flag;
    } offline[] = {
        {"WAVOUT",
         "LINEIN is not supported as a source of WAVOUT.  \r\n"
         "Use WAVIN, TXTIN or SIGGEN along with WAVOUT.  ",
         &AnalysisFlags::m_bLineInFeedsWavOut},
        {"TXTOUT",
         "LINEIN is not supported as a source of TXTOUT.  \r\n"
         "Use WAVIN, TXTIN or SIGGEN along with TXTOUT.  ",
         &AnalysisFlags::m_bLineInFeedsTxtOut},
        {"FFTMON",
         "LINEIN/LINEOUT has 'Freq-Domain' mode.  \r\n"
         "Double-click on LINEIN/LINEOUT and change parameters.  ",
         &AnalysisFlags::m_bLineInFeedsFftMon},
    };
    for (const auto& sink : offline)
        for (int k = 0; k < Count(store, sink.keyword); ++k)
            if (IsFedByLineIn(store, sink.keyword, k)) {
                say(sink.text);
                flags.*sink.flag = 1;
            }

    // This flag has the opposite sense to the offline ones: it is set without a message when
    // LINEIN is the source. Without any LINEOUT it stays 0 and nothing is said.
    const int lineOuts = Count(store, "LINEOUT");
    for (int k = 0; k < lineOuts; ++k) {
        if (IsFedByLineIn(store, "LINEOUT", k))
            flags.m_bLineInFeedsLineOut = 1;
        else
            say("The source of LINEOUT needs to be LINEIN.  \r\n"
                "Check the schematic and save it again.  ");
    }
    // Runs whatever the source check found, so a WAVIN reaching LINEOUT through DECIM gives both
    // messages, the one about the source first.
    for (int k = 0; k < lineOuts; ++k) {
        const CString changer = FindLineOutRateChanger(store, k);
        if (changer.IsEmpty()) continue;
        flags.m_bRateChangeBeforeLineOut = 1;
        say("LINEOUT does not supprt " + changer +
            ".  \r\nThe sampling frequency is always 48kHz for LINEOUT.  ");
    }
    return flags;
}
