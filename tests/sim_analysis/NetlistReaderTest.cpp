// The netlist reader on small netlists written by hand in the generator's
// format.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/sim_analysis/AnalysisTestSupport.h"

namespace {

using namespace alz_test;

// SIGGEN S1 drives ADDER A1's I1, DELAY D1 (fed by A1) drives A1's I2, and
// A1 drives WAVOUT W1; W2's net has no driver.
const char* const kLinked = "$PACKAGES\r\n"
                            "! SIGGEN; S1\r\n"
                            "! ADDER; A1\r\n"
                            "! DELAY; D1\r\n"
                            "! WAVOUT; W1\r\n"
                            "! WAVOUT; W2\r\n"
                            "$NETS\r\n"
                            "N00001;   S1.O A1.I1 \r\n"
                            "N00002;   A1.O D1.I1 W1.I1 \r\n"
                            "N00003;   D1.O A1.I2 \r\n"
                            "N00004;   W2.I1 A1.I3 \r\n"
                            "$END\r\n";

// Reads a netlist that must read without a message.
void ReadClean(ParamStore& store, std::string_view text) {
    AnalysisMessages messages;
    ASSERT_TRUE(ReadNetlistText(store, text, messages));
    EXPECT_EQ(messages, AnalysisMessages{});
}

TEST(NetlistReader, LinksEveryInputToTheOutputOnItsNet) {
    ParamStore store;
    ReadClean(store, kLinked);
    EXPECT_EQ(Str(store, "ADDER", "A1", 1), "S1");
    EXPECT_EQ(Str(store, "ADDER", "A1", 2), "D1");
    EXPECT_EQ(Str(store, "DELAY", "D1", 1), "A1");
    EXPECT_EQ(Str(store, "WAVOUT", "W1", 1), "A1");
    EXPECT_EQ(Str(store, "WAVOUT", "W2", 1), "");
    EXPECT_EQ(store.GetCount("SIGGEN"), 1);
    EXPECT_EQ(store.GetCount("WAVOUT"), 2);
    // In netlist order.
    EXPECT_EQ(store.FindRecord("WAVOUT", "W1"), 0);
    EXPECT_EQ(store.FindRecord("WAVOUT", "W2"), 1);
}

// The same netlist with LF line ends, or without "$END", reads the same.
TEST(NetlistReader, LineEndsAndAMissingEndChangeNothing) {
    std::string lf = kLinked;
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.replace(at, 2, "\n");
    std::string noEnd = kLinked;
    noEnd.resize(noEnd.find("$END"));
    for (const std::string& text : {lf, noEnd}) {
        ParamStore store;
        ReadClean(store, text);
        EXPECT_EQ(Str(store, "ADDER", "A1", 2), "D1");
        EXPECT_EQ(Str(store, "WAVOUT", "W1", 1), "A1");
    }
}

// A net of more than ten members goes on over continuation lines; a member
// on any of its lines is linked to the driver on any other.
TEST(NetlistReader, ContinuationLinesBelongToTheirNet) {
    const char* const text = "$PACKAGES\r\n"
                             "! SIGGEN; S1\r\n"
                             "! DELAY; D1\r\n! DELAY; D2\r\n! DELAY; D3\r\n! DELAY; D4\r\n"
                             "! DELAY; D5\r\n! DELAY; D6\r\n! DELAY; D7\r\n! DELAY; D8\r\n"
                             "! DELAY; D9\r\n! DELAY; D10\r\n"
                             "! MULTIP; M1\r\n! MULTIP; M2\r\n"
                             "$NETS\r\n"
                             "N00001;   D1.I1 D2.I1 D3.I1 D4.I1 D5.I1 D6.I1 D7.I1 D8.I1 D9.I1 "
                             "D10.I1 ,\r\n"
                             "     M1.I1 S1.O \r\n"
                             "N00002;   M1.O M2.I1 \r\n"
                             "$END\r\n";
    ParamStore store;
    ReadClean(store, text);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(Str(store, "DELAY", ("D" + std::to_string(k)).c_str(), 1), "S1") << k;
    EXPECT_EQ(Str(store, "MULTIP", "M1", 1), "S1");
    // The line after the continued net is a net of its own.
    EXPECT_EQ(Str(store, "MULTIP", "M2", 1), "M1");

    const ParsedNetlist parsed = ParseNetlist(text);
    ASSERT_EQ(parsed.nets.size(), 2u);
    EXPECT_EQ(parsed.nets[0].name, "N00001");
    EXPECT_EQ(parsed.nets[0].members.size(), 12u);
}

// Only members count: the net name, however it looks, and a parts number
// that merely ends another one are no members.
TEST(NetlistReader, NamesAndLookalikesAreNotMembers) {
    const char* const text = "$PACKAGES\r\n"
                             "! SIGGEN; S1\r\n"
                             "! SIGGEN; BA1\r\n"
                             "! ADDER; A1\r\n"
                             "! DELAY; D1\r\n"
                             "! DELAY; D2\r\n"
                             "$NETS\r\n"
                             "S1.O;   D1.I1 D2.I1 \r\n"
                             "N00001;   BA1.O A1.I1 \r\n"
                             "$END\r\n";
    ParamStore store;
    ReadClean(store, text);
    EXPECT_EQ(Str(store, "DELAY", "D1", 1), "");
    EXPECT_EQ(Str(store, "DELAY", "D2", 1), "");
    EXPECT_EQ(Str(store, "ADDER", "A1", 1), "BA1");
}

// With two outputs on one net the later type of the driver search order
// drives it (DELAY after SIGGEN), within one type the later record.
TEST(NetlistReader, TheLaterDriverWins) {
    const char* const text = "$PACKAGES\r\n"
                             "! DELAY; D1\r\n! DELAY; D2\r\n! SIGGEN; S1\r\n! WAVOUT; W1\r\n"
                             "! WAVOUT; W2\r\n"
                             "$NETS\r\n"
                             "N00001;   D1.O S1.O W1.I1 \r\n"
                             "N00002;   D2.O W2.I1 D1.O \r\n"
                             "$END\r\n";
    ParamStore store;
    ReadClean(store, text);
    EXPECT_EQ(Str(store, "WAVOUT", "W1", 1), "D1");
    EXPECT_EQ(Str(store, "WAVOUT", "W2", 1), "D2");
}

// Records follow parts numbers: a part keeps its record, parameters and
// state whatever its place in the netlist; a part that is gone frees its
// record; a new part gets a free one with fresh state.
TEST(NetlistReader, RecordsStayWithTheirPartsAcrossAReorder) {
    ParamStore store;
    Bind(store, {{"ADDER", "A1", "X", "Y"},
                 {"ADDER", "A2", "", ""},
                 {"ADDER", "A3", "", ""},
                 {"DELAY", "D1", "A1", ""}});
    *store.String("ADDER", store.FindRecord("ADDER", "A1"), 9) = "3";
    *store.String("ADDER", store.FindRecord("ADDER", "A2"), 9) = "7";
    *store.String("ADDER", store.FindRecord("ADDER", "A3"), 9) = "9";
    BlockParams* delays = store.Records<BlockParams>("DELAY");
    delays[store.FindRecord("DELAY", "D1")].lineL[5] = 0.25;
    // D1 held a record of its own before; its old delay line must not pass
    // to the part that now claims a record.
    delays[store.FindFreeRecord("DELAY")].lineL[5] = 0.5;

    const char* const text = "$PACKAGES\r\n"
                             "! DELAY; D2\r\n"
                             "! ADDER; A2\r\n"
                             "! DELAY; D1\r\n"
                             "! ADDER; A1\r\n"
                             "$NETS\r\n"
                             "$END\r\n";
    ReadClean(store, text);
    EXPECT_EQ(store.GetCount("ADDER"), 2);
    EXPECT_EQ(store.FindRecord("ADDER", "A2"), 0);
    EXPECT_EQ(store.FindRecord("ADDER", "A1"), 1);
    EXPECT_EQ(Str(store, "ADDER", "A1", 9), "3");
    EXPECT_EQ(Str(store, "ADDER", "A2", 9), "7");
    // The links of the last reading are gone with it.
    EXPECT_EQ(Str(store, "ADDER", "A1", 1), "");
    EXPECT_EQ(Str(store, "ADDER", "A1", 2), "");
    // A3 is gone: its record is free again, back to the ADDER defaults.
    EXPECT_EQ(store.FindRecord("ADDER", "A3"), -1);
    for (int r = 0; r < kRecordsPerTable; ++r)
        EXPECT_NE(*store.String("ADDER", r, 9), "9") << r;
    EXPECT_EQ(delays[store.FindRecord("DELAY", "D1")].lineL[5], 0.25);
    EXPECT_EQ(delays[store.FindRecord("DELAY", "D2")].lineL[5], 0.0);
}

// Parts beyond a type's limit get no record and one message for the type;
// what they drive stays open.  The tables the reader does not fill keep
// their counts.
TEST(NetlistReader, SurplusPartsGetOneMessagePerType) {
    std::string text = "$PACKAGES\r\n";
    for (int k = 1; k <= 12; ++k)
        text += "! ADDER; A" + std::to_string(k) + "\r\n";
    text += "! LINEIN; L1\r\n! LINEIN; L2\r\n! LINEIN; L3\r\n! LINEOUT; O1\r\n! LINEOUT; O2\r\n"
            "! DELAY; D1\r\n! DELAY; D2\r\n! SCOPE; SC1\r\n! GENER; G1\r\n"
            "$NETS\r\n"
            "N00001;   A11.O D1.I1 \r\n"
            "N00002;   L2.O D2.I1 A11.I1 \r\n"
            "$END\r\n";
    ParamStore store;
    store.SetCount("SCOPE", 2);
    store.SetCount("GENER", 1);
    AnalysisMessages messages;
    ASSERT_TRUE(ReadNetlistText(store, text, messages));
    const AnalysisMessages expected = {
        Plain("The maximum use of LINEIN is ONE.  \r\nPlease delete some LINEIN components.  "),
        Plain("The maximum use of same component is TEN.  \r\nPlease delete some ADDER "
              "components.  "),
        Plain("The maximum use of LINEOUT is ONE.  \r\nPlease delete some LINEOUT components.  "),
    };
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(store.GetCount("ADDER"), 10);
    EXPECT_EQ(store.FindRecord("ADDER", "A10"), 9);
    EXPECT_EQ(store.FindRecord("ADDER", "A11"), -1);
    EXPECT_EQ(store.GetCount("LINEIN"), 1);
    EXPECT_EQ(store.FindRecord("LINEIN", "L1"), 0);
    EXPECT_EQ(Str(store, "DELAY", "D1", 1), "");
    EXPECT_EQ(Str(store, "DELAY", "D2", 1), "");
    EXPECT_EQ(store.GetCount("SCOPE"), 2);
    EXPECT_EQ(store.GetCount("GENER"), 1);
}

TEST(NetlistReader, NetlistsThatBindNothingOrAreRefused) {
    const std::string duplicated = "$PACKAGES\r\n! ADDER; A1\r\n! DELAY; A1\r\n! DELAY; D1\r\n"
                                   "! DELAY; D1\r\n! DELAY; D1\r\n$NETS\r\n$END\r\n";
    const std::string noNets = "$PACKAGES\r\n! DELAY; D1\r\n! SIGGEN; S1\r\nN00001;   S1.O D1.I1 "
                               "\r\n";
    struct Row {
        const char* what;
        std::string text;
        bool read;
        AnalysisMessages messages;
        int delays; // DELAY count afterwards (the store held D0 before)
    };
    const auto twice = [](const char* n) {
        return Plain((std::string("The Parts Number ") + n +
                      " is used by more than one component.  \r\n"
                      "Please edit the schematic and SAVE it again.  ")
                         .c_str());
    };
    const Row rows[] = {
        {"a parts number listed twice", duplicated, false, {twice("A1"), twice("D1")}, 1},
        {"no package section (an empty file)", "", true, {}, 0},
        {"no package section", "$NETS\r\nN00001;   S1.O D1.I1 \r\n", true, {}, 0},
        {"no net section", noNets, true, {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ParamStore store;
        Bind(store, {{"DELAY", "D0", "S0", ""}});
        AnalysisMessages messages;
        EXPECT_EQ(ReadNetlistText(store, row.text, messages), row.read);
        EXPECT_EQ(messages, row.messages);
        EXPECT_EQ(store.GetCount("DELAY"), row.delays);
        if (!row.read) {
            EXPECT_EQ(Str(store, "DELAY", "D0", 1), "S0");
        }
        if (row.text == noNets) {
            EXPECT_EQ(Str(store, "DELAY", "D1", 1), "");
        }
    }
}

TEST(NetlistReader, UnreadableNetlistLeavesTheStoreAsItWas) {
    const std::filesystem::path dir = testkit::FreshTestDir("alz_reader");
    ParamStore store;
    Bind(store, {{"DELAY", "D0", "S0", ""}});
    for (const std::filesystem::path& path : {dir / "missing.NET", dir}) {
        AnalysisMessages messages;
        EXPECT_FALSE(ReadNetlist(store, path.string().c_str(), messages));
        EXPECT_EQ(messages, AnalysisMessages{Plain("Please save the schematic   \r\nbefore you "
                                                   "see this component.  ")});
        EXPECT_EQ(Str(store, "DELAY", "D0", 1), "S0");
    }
    WriteAll(dir / "ok.NET", "$PACKAGES\r\n! DELAY; D1\r\n$NETS\r\n$END\r\n");
    AnalysisMessages messages;
    EXPECT_TRUE(ReadNetlist(store, (dir / "ok.NET").string().c_str(), messages));
    EXPECT_EQ(store.FindRecord("DELAY", "D1"), 0);
    std::filesystem::remove_all(dir);
}

} // namespace
