// The application's 54 templates as the monitor dispatch reads them: member
// order, view class, part type keyword, registration order and how the
// monitor opens, now drawn from the shared part dispatch table.
#include <gtest/gtest.h>

#include <cstring>

#include "app/MonitorTable.h"

namespace {

using M = MonitorOpen;

// One expected row, spelled out as literals rather than computed, so that a slip in the shared
// table shows up as a mismatch. Names are compared as text, numbers and the open mode by value.
struct Expected {
    int member;
    const char* viewClass;
    // Null for the schematic template, which has no part keyword; the test then expects null in
    // the real table too and skips the lookup.
    const char* partType;
    // Place in the registration sequence, 1 to 54, independent of the member number: member 7,
    // CDecimView, comes 5th, ahead of member 1, which comes 6th.
    int order;
    MonitorOpen open;
};

// The row at index i describes member i + 1 and is compared with the table entry at the same
// index. A new template needs its row at the matching place, or the size check in the test no
// longer compiles.
const Expected kExpected[] = {
    {1, "CDelayView", "DELAY", 6, M::PerPart},
    {2, "CQtzView", "QTZ", 7, M::PerPart},
    {3, "CMulti2View", "MULTI2", 8, M::PerPart},
    {4, "CMultipView", "MULTIP", 9, M::PerPart},
    {5, "CAdderView", "ADDER", 10, M::PerPart},
    {6, "CSubtrView", "SUBTR", 11, M::PerPart},
    {7, "CDecimView", "DECIM", 5, M::PerPart},
    {8, "CIntplView", "INTPL", 12, M::PerPart},
    {9, "CFuncAbsView", "FUNCABS", 4, M::PerPart},
    {10, "CFuncPolyView", "FUNCPOLY", 13, M::PerPart},
    {11, "CHistView", "HIST", 54, M::PerType},
    {12, "CBmpInView", "BMPIN", 52, M::PerType},
    {13, "CBmpOutView", "BMPOUT", 53, M::PerType},
    {14, "CFftView", "FFTMON", 51, M::PerPartSink},
    {15, "CTxtInView", "TXTIN", 45, M::PerPart},
    {16, "CTxtOutView", "TXTOUT", 46, M::PerPartSink},
    {17, "CLineInView", "LINEIN", 47, M::PerPart},
    {18, "CLineOutView", "LINEOUT", 48, M::PerPartSink},
    {19, "CWavInView", "WAVIN", 49, M::PerPart},
    {20, "CWavOutView", "WAVOUT", 50, M::PerPartSink},
    {21, "CScopeView", "SCOPE", 41, M::Scope},
    {22, "CIirFilView", "IIRFIL", 14, M::PerPart},
    {23, "CBiquadView", "BIQUAD", 15, M::PerPart},
    {24, "CBiquad8View", "BIQUAD8", 16, M::PerPart},
    {25, "CLowShView", "LOWSH", 17, M::PerPart},
    {26, "CHighShView", "HIGHSH", 18, M::PerPart},
    {27, "CPeakingView", "PEAKING", 19, M::PerPart},
    {28, "CNotchView", "NOTCH", 20, M::PerPart},
    {29, "CRmzLpfView", "RMZLPF", 21, M::PerPart},
    {30, "CRmzHpfView", "RMZHPF", 22, M::PerPart},
    {31, "CRmzBpfView", "RMZBPF", 23, M::PerPart},
    {32, "CRmzBrfView", "RMZBRF", 24, M::PerPart},
    {33, "CWinLpfView", "WINLPF", 25, M::PerPart},
    {34, "CWinHpfView", "WINHPF", 26, M::PerPart},
    {35, "CWinBpfView", "WINBPF", 27, M::PerPart},
    {36, "CWinBrfView", "WINBRF", 28, M::PerPart},
    {37, "CIchvLpfView", "ICHBLPF", 33, M::PerPart},
    {38, "CIchvHpfView", "ICHBHPF", 34, M::PerPart},
    {39, "CIchvBpfView", "ICHBBPF", 35, M::PerPart},
    {40, "CIchvBrfView", "ICHBBRF", 36, M::PerPart},
    {41, "CChvLpfView", "CHBLPF", 29, M::PerPart},
    {42, "CChvHpfView", "CHBHPF", 30, M::PerPart},
    {43, "CChvBpfView", "CHBBPF", 31, M::PerPart},
    {44, "CChvBrfView", "CHBBRF", 32, M::PerPart},
    {45, "CBtwLpfView", "BTWLPF", 37, M::PerPart},
    {46, "CBtwHpfView", "BTWHPF", 38, M::PerPart},
    {47, "CBtwBrfView", "BTWBRF", 39, M::PerPart},
    {48, "CBtwBpfView", "BTWBPF", 40, M::PerPart},
    {49, "CGraEqView", "GRAEQ", 42, M::PerPart},
    {50, "CParaEqView", "PARAEQ", 43, M::PerPart},
    {51, "CFirFilView", "FIRFIL", 44, M::PerPart},
    {52, "CGenerView", "GENER", 3, M::PerType},
    {53, "CPelkView", nullptr, 1, M::Schematic},
    {54, "CSigGenView", "SIGGEN", 2, M::PerPart},
};

TEST(MonitorTable, FiftyFourTemplatesInMemberOrder) {
    static_assert(std::size(kExpected) == kTemplateCount);
    const TemplateEntry* t = TemplateTable();
    // Indexed by the order itself, which starts at 1, so there is one slot more than templates and
    // slot 0 stays unused.
    bool orderSeen[kTemplateCount + 1] = {};
    for (int i = 0; i < kTemplateCount; ++i) {
        const Expected& e = kExpected[i];
        SCOPED_TRACE(e.viewClass);
        EXPECT_EQ(t[i].member, e.member);
        EXPECT_STREQ(t[i].viewClass, e.viewClass);
        if (e.partType) {
            EXPECT_STREQ(t[i].partType, e.partType);
        } else {
            EXPECT_EQ(t[i].partType, nullptr);
        }
        EXPECT_EQ(t[i].order, e.order);
        EXPECT_EQ(t[i].open, e.open);
        // Fatal on failure, because the order indexes orderSeen next and 55 would fall outside it.
        // With 54 values in 1 to 54 and none repeated, each position is taken exactly once.
        ASSERT_TRUE(t[i].order >= 1 && t[i].order <= kTemplateCount);
        EXPECT_FALSE(orderSeen[t[i].order]) << "order used twice";
        orderSeen[t[i].order] = true;
        if (e.partType) {
            // Compares addresses: the lookup must return this very entry of the array, so two rows
            // sharing a keyword could not both pass.
            EXPECT_EQ(FindTemplateEntry(e.partType), &t[i]);
        }
    }
    EXPECT_EQ(FindTemplateEntry("CNTRST"), nullptr);
    EXPECT_EQ(FindTemplateEntry(""), nullptr);
    // A null keyword must not match the schematic row, whose own part type is null.
    EXPECT_EQ(FindTemplateEntry(nullptr), nullptr);
}

} // namespace
