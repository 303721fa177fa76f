// The block-diagram checks over a table of topologies, with the messages
// they show and the flags they set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim_analysis/AnalysisTestSupport.h"

namespace {

using namespace alz_test;

// A chain of n one-input blocks from the part named from: DELAY parts
// D1..D10, then MULTIP parts M1..M10 (ten is the most of one type).  The
// last block's number goes to *last.
std::vector<Part> Chain(int n, const std::string& from, std::string* last) {
    std::vector<Part> parts;
    // The first block takes its input from this name; an empty one leaves that input open, which
    // the open-input row relies on.
    std::string prev = from;
    for (int k = 0; k < n; ++k) {
        const bool delay = k < 10;
        // The index restarts with the second type: k = 9 gives D10, k = 10 gives M1 and k = 19
        // gives M10. From k = 20 on M1 would come up again, so n must stay at 20 or below for the
        // numbers to be unique.
        std::string number = (delay ? "D" : "M") + std::to_string(k % 10 + 1);
        parts.push_back({delay ? "DELAY" : "MULTIP", number, prev, ""});
        prev = number;
    }
    *last = prev;
    return parts;
}

// Takes a by value, so a chain built once stays unchanged for its row. Links go by parts number
// and Bind groups the parts by type, so only the order within one type matters; a source may come
// after the blocks it drives.
std::vector<Part> Join(std::vector<Part> a, const std::vector<Part>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The source, a chain of n blocks and the sink fed by the chain.
std::vector<Part> Through(int n, Part source, Part sink) {
    std::string last;
    std::vector<Part> parts = Chain(n, source.number, &last);
    // Overwrites whatever input the caller gave, which is why the rows pass sinks with an empty
    // one. For n = 20 this is M10; for n = 0 it would be the source's own number.
    sink.in1 = last;
    parts.insert(parts.begin(), source);
    parts.push_back(sink);
    return parts;
}

// The text in what follows the number directly, so it has to bring its own leading space, as in "
// (Adder)".
std::string Loop(const char* number, const char* what) {
    return std::string("Feedback-Loops are not allowed!!  \r\nSee ") + number + what;
}

// These texts are compared whole, so the double spaces and the line break inside them are part of
// what is expected.
const std::string kWavOut = "LINEIN is not supported as a source of WAVOUT.  \r\n"
                            "Use WAVIN, TXTIN or SIGGEN along with WAVOUT.  ";
const std::string kTxtOut = "LINEIN is not supported as a source of TXTOUT.  \r\n"
                            "Use WAVIN, TXTIN or SIGGEN along with TXTOUT.  ";
const std::string kFftMon = "LINEIN/LINEOUT has 'Freq-Domain' mode.  \r\n"
                            "Double-click on LINEIN/LINEOUT and change parameters.  ";
const std::string kNotLineIn = "The source of LINEOUT needs to be LINEIN.  \r\n"
                               "Check the schematic and save it again.  ";
std::string RateChange(const char* type) {
    return std::string("LINEOUT does not supprt ") + type +
           ".  \r\nThe sampling frequency is always 48kHz for LINEOUT.  ";
}

// The rows name these two by number: a link to "S1" or "L1" resolves only if the matching part is
// also in the row's list.
const Part kSigGen{"SIGGEN", "S1", "", ""};
const Part kLineIn{"LINEIN", "L1", "", ""};

TEST(DiagramChecks, TopologiesGiveTheirMessagesAndFlags) {
    // One bit per flag, so that a row can expect several: LineOutFed | RateChanged is 48. The
    // underscore in Loop_ matters, since an enumerator called Loop would hide the function Loop
    // that the rows call.
    enum Flag { Loop_ = 1, WavOut = 2, TxtOut = 4, FftMon = 8, LineOutFed = 16, RateChanged = 32 };
    struct Row {
        const char* what;
        std::vector<Part> parts;
        std::vector<std::string> messages;
        int flags;
    };
    // The chain ends are needed inside the table, so the chains are built first. All three end in
    // M10; they differ in what feeds D1: S1, nothing, or the adder A1, whose I2 then takes M10 and
    // closes the loop.
    std::string end20;
    const std::vector<Part> chain20 = Chain(20, "S1", &end20);
    std::string endOpen;
    const std::vector<Part> open20 = Chain(20, "", &endOpen);
    std::string endLoop;
    const std::vector<Part> loop20 = Chain(20, "A1", &endLoop);

    // A loop is reported once for each two-input part on it, so the adder and subtractor row
    // expects two messages but one flag. Loops made only of one-input blocks give neither, yet the
    // search must still come to an end on them. A message need not come with a flag: a LINEOUT
    // without LINEIN behind it gets kNotLineIn and leaves LineOutFed clear. In the last row both
    // LINEOUT messages appear, the source one first.
    const Row rows[] = {
        {"20 blocks from a source into an adder are no loop",
         Join(chain20, {kSigGen, {"ADDER", "A1", end20, "S1"}}),
         {},
         0},
        {"20 blocks from an open input into an adder are no loop",
         Join(open20, {kSigGen, {"ADDER", "A1", "S1", endOpen}}),
         {},
         0},
        {"an open adder input is no loop", {{"ADDER", "A1", "", ""}}, {}, 0},
        {"adder output back into its own I2 through a delay",
         {kSigGen, {"ADDER", "A1", "S1", "D1"}, {"DELAY", "D1", "A1", ""}},
         {Loop("A1", " (Adder)")},
         Loop_},
        {"the same loop on I1",
         {kSigGen, {"ADDER", "A1", "D1", "S1"}, {"DELAY", "D1", "A1", ""}},
         {Loop("A1", " (Adder)")},
         Loop_},
        {"an adder fed by itself",
         {kSigGen, {"ADDER", "A1", "S1", "A1"}},
         {Loop("A1", " (Adder)")},
         Loop_},
        {"a loop through 20 one-input blocks",
         Join(loop20, {kSigGen, {"ADDER", "A1", "S1", endLoop}}),
         {Loop("A1", " (Adder)")},
         Loop_},
        {"a loop into a multiplier's I1",
         {kSigGen, {"MULTI2", "X1", "D1", "S1"}, {"DELAY", "D1", "X1", ""}},
         {Loop("X1", " (Multiplier)")},
         Loop_},
        {"a loop through I1 of an adder and I2 of a subtractor",
         {kSigGen,
          {"SIGGEN", "S2", "", ""},
          {"ADDER", "A1", "U1", "S1"},
          {"DELAY", "D1", "A1", ""},
          {"SUBTR", "U1", "S2", "D1"}},
         {Loop("A1", " (Adder)"), Loop("U1", " (Subtractor)")},
         Loop_},
        {"a loop upstream that does not pass the adder",
         {kSigGen,
          {"DELAY", "D1", "D2", ""},
          {"DELAY", "D2", "D1", ""},
          {"ADDER", "A1", "S1", "D2"}},
         {},
         0},
        {"a delay feeding itself", {{"DELAY", "D1", "D1", ""}}, {}, 0},
        {"LINEIN through a filter into WAVOUT",
         {kLineIn, {"BTWLPF", "F1", "L1", ""}, {"WAVOUT", "W1", "F1", ""}},
         {kWavOut},
         WavOut},
        {"LINEIN through 20 blocks into WAVOUT",
         Through(20, kLineIn, {"WAVOUT", "W1", "", ""}),
         {kWavOut},
         WavOut},
        {"LINEIN through 20 blocks into TXTOUT",
         Through(20, kLineIn, {"TXTOUT", "T1", "", ""}),
         {kTxtOut},
         TxtOut},
        {"LINEIN through 20 blocks into FFTMON",
         Through(20, kLineIn, {"FFTMON", "F1", "", ""}),
         {kFftMon},
         FftMon},
        {"SIGGEN through 20 blocks into WAVOUT",
         Through(20, kSigGen, {"WAVOUT", "W1", "", ""}),
         {},
         0},
        {"two offline sinks of LINEIN, one message each",
         {kLineIn, {"WAVOUT", "W1", "L1", ""}, {"WAVOUT", "W2", "L1", ""}},
         {kWavOut, kWavOut},
         WavOut},
        {"WAVOUT behind a loop that reaches no source",
         {{"DELAY", "D1", "D2", ""}, {"DELAY", "D2", "D1", ""}, {"WAVOUT", "W1", "D1", ""}},
         {},
         0},
        {"LINEIN through 20 blocks into LINEOUT",
         Through(20, kLineIn, {"LINEOUT", "O1", "", ""}),
         {},
         LineOutFed},
        {"LINEIN through INTPL into LINEOUT",
         {kLineIn, {"INTPL", "I1", "L1", ""}, {"LINEOUT", "O1", "I1", ""}},
         {RateChange("INTPL")},
         LineOutFed | RateChanged},
        {"LINEIN through DECIM and 20 blocks into LINEOUT",
         Join(Through(20, {"DECIM", "C1", "L1", ""}, {"LINEOUT", "O1", "", ""}), {kLineIn}),
         {RateChange("DECIM")},
         LineOutFed | RateChanged},
        {"WAVIN into LINEOUT",
         {{"WAVIN", "V1", "", ""}, {"LINEOUT", "O1", "V1", ""}},
         {kNotLineIn},
         0},
        {"LINEOUT with an open input", {{"LINEOUT", "O1", "", ""}}, {kNotLineIn}, 0},
        {"SIGGEN through DECIM into LINEOUT",
         {kSigGen, {"DECIM", "C1", "S1", ""}, {"LINEOUT", "O1", "C1", ""}},
         {kNotLineIn, RateChange("DECIM")},
         RateChanged},
    };
    for (const Row& row : rows) {
        // Names the row in a failure, as all rows share the same expectations below.
        SCOPED_TRACE(row.what);
        // A new store for each row keeps records, links and loop markers of one topology out of
        // the next.
        ParamStore store;
        // Bind asserts inside a helper, so a failure there returns from Bind only; the row still
        // runs on to the checks below.
        Bind(store, row.parts);
        AnalysisMessages messages;
        const AnalysisFlags flags = CheckBlockDiagram(store, messages);
        AnalysisMessages expected;
        for (const std::string& m : row.messages)
            expected.push_back(Exclamation(m));
        // Compares number, order and the 0x0030 type as well as the text, so a row with no
        // messages also proves that none was shown.
        EXPECT_EQ(messages, expected);
        // Masking gives the bit's value, not 1: for flags 48, the LineOutFed test yields 16. The
        // conditional brings it down to the 1 or 0 that the field is compared with.
        EXPECT_EQ(flags.m_bFeedbackLoop, (row.flags & Loop_) ? 1 : 0);
        EXPECT_EQ(flags.m_bLineInFeedsWavOut, (row.flags & WavOut) ? 1 : 0);
        EXPECT_EQ(flags.m_bLineInFeedsTxtOut, (row.flags & TxtOut) ? 1 : 0);
        EXPECT_EQ(flags.m_bLineInFeedsFftMon, (row.flags & FftMon) ? 1 : 0);
        EXPECT_EQ(flags.m_bLineInFeedsLineOut, (row.flags & LineOutFed) ? 1 : 0);
        EXPECT_EQ(flags.m_bRateChangeBeforeLineOut, (row.flags & RateChanged) ? 1 : 0);
    }
}

// The loop marker of every two-input record: "2" on a loop, "0" otherwise,
// whatever it held before.
TEST(DiagramChecks, LoopMarkersFollowTheLoops) {
    ParamStore store;
    // A1 and D1 feed each other. A2 hangs on that loop through its I2, but nothing leads from A2
    // back to it, and U1 has both inputs open.
    Bind(store, {kSigGen,
                 {"ADDER", "A1", "S1", "D1"},
                 {"DELAY", "D1", "A1", ""},
                 {"ADDER", "A2", "S1", "A1"},
                 {"SUBTR", "U1", "", ""}});
    *store.String("ADDER", store.FindRecord("ADDER", "A2"), 4) = "2";
    AnalysisMessages messages;
    // Only the markers written into the store matter here, so the returned flags are dropped and
    // the messages are not looked at.
    CheckBlockDiagram(store, messages);
    EXPECT_EQ(Str(store, "ADDER", "A1", 4), "2");
    // A2 was set to "2" before the check, so "0" shows that a stale marker is cleared and that
    // being fed by a loop does not count as being on one.
    EXPECT_EQ(Str(store, "ADDER", "A2", 4), "0");
    EXPECT_EQ(Str(store, "SUBTR", "U1", 4), "0");
}

} // namespace
