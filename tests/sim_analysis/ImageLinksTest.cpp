// The netlist reader on the image parts: their entries are bound by parts
// number and linked among themselves, never to the signal parts.
#include <gtest/gtest.h>

#include <string>

#include "tests/sim_analysis/AnalysisTestSupport.h"

namespace {

using namespace alz_test;

// BI1 -> C1 -> C2 -> BO1, C1 also drives H1; S1 (a signal source) is on
// BO2's net and A1 (a signal block) on C2's output net; BI2 stands alone.
const char* const kImageChain = "$PACKAGES\r\n"
                                "! SIGGEN; S1\r\n"
                                "! ADDER; A1\r\n"
                                "! BMPIN; BI2\r\n"
                                "! BMPIN; BI1\r\n"
                                "! CNTRST; C1\r\n"
                                "! CNTRST; C2\r\n"
                                "! BMPOUT; BO1\r\n"
                                "! BMPOUT; BO2\r\n"
                                "! HIST; H1\r\n"
                                "$NETS\r\n"
                                "N00001;   BI1.O C1.I1 \r\n"
                                "N00002;   C1.O C2.I1 H1.I1 \r\n"
                                "N00003;   C2.O BO1.I1 A1.I1 \r\n"
                                "N00004;   S1.O BO2.I1 \r\n"
                                "$END\r\n";

TEST(NetlistReaderImages, BindsImagePartsByNumberAndLinksThemAmongThemselves) {
    ParamStore store;
    // As loading the schematic leaves them: paths by parts number, a stale
    // entry of a part that is gone, and a stale link.
    auto put = [&](const char* keyword, int r, int i, const char* value) {
        *store.String(keyword, r, i) = value;
    };
    put("BMPIN", 0, 0, "OLD");
    put("BMPIN", 0, 1, "/pictures/old.bmp");
    put("BMPIN", 1, 0, "BI1");
    put("BMPIN", 1, 1, "/pictures/in.bmp");
    put("BMPOUT", 0, 0, "BO1");
    put("BMPOUT", 0, 1, "STALE");
    put("BMPOUT", 0, 2, "/pictures/out.bmp");

    AnalysisMessages messages;
    ASSERT_TRUE(ReadNetlistText(store, kImageChain, messages));
    EXPECT_EQ(messages, AnalysisMessages{});

    // Array 1 is the link of CNTRST, BMPOUT and HIST, the path of BMPIN.
    EXPECT_EQ(Str(store, "CNTRST", "C1", 1), "BI1");
    EXPECT_EQ(Str(store, "CNTRST", "C2", 1), "C1");
    EXPECT_EQ(Str(store, "HIST", "H1", 1), "C1");
    EXPECT_EQ(Str(store, "BMPOUT", "BO1", 1), "C2");
    EXPECT_EQ(Str(store, "BMPOUT", "BO2", 1), "");
    EXPECT_EQ(Str(store, "ADDER", "A1", 1), "");
    EXPECT_EQ(Str(store, "BMPIN", "BI1", 1), "/pictures/in.bmp");
    EXPECT_EQ(Str(store, "BMPIN", "BI2", 1), "");
    EXPECT_EQ(Str(store, "BMPOUT", "BO1", 2), "/pictures/out.bmp");
    EXPECT_EQ(store.FindRecord("BMPIN", "OLD"), -1);
    // In netlist order, with their counts.
    EXPECT_EQ(store.FindRecord("BMPIN", "BI2"), 0);
    EXPECT_EQ(store.FindRecord("BMPIN", "BI1"), 1);
    for (const char* keyword : {"BMPIN", "CNTRST", "BMPOUT"})
        EXPECT_EQ(store.GetCount(keyword), 2) << keyword;
    EXPECT_EQ(store.GetCount("HIST"), 1);
}

TEST(NetlistReaderImages, AnEleventhImagePartGetsTheLimitMessage) {
    std::string text = "$PACKAGES\r\n";
    for (int k = 1; k <= 11; ++k)
        text += "! CNTRST; C" + std::to_string(k) + "\r\n";
    text += "! HIST; H1\r\n$NETS\r\nN00001;   C11.O H1.I1 \r\n$END\r\n";
    ParamStore store;
    AnalysisMessages messages;
    ASSERT_TRUE(ReadNetlistText(store, text, messages));
    EXPECT_EQ(messages, (AnalysisMessages{Plain("The maximum use of same component is TEN.  \r\n"
                                                "Please delete some CNTRST components.  ")}));
    EXPECT_EQ(store.GetCount("CNTRST"), 10);
    EXPECT_EQ(Str(store, "HIST", "H1", 1), "");
}

} // namespace
