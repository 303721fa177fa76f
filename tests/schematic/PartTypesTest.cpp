// The part type table against the record and slot tables as the program's
// design gives them, transcribed here independently of PartTypes.cpp.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "schematic/ParamStore.h"
#include "schematic/PartTypes.h"

namespace {

// Checks the part type table and a freshly built ParamStore against values written out by hand.
// Small helpers build index-to-text maps for families of types, and Expected() joins these maps
// with a kind and a string count per keyword. One test compares kinds and counts through
// FindPartType, the next walks the records of a new store string by string, and the last two cover
// numeric defaults and order words. An index missing from a map means an empty string, so what is
// left out here is still checked.
struct ExpectedDefaults {
    const char* keyword;
    RecordKind kind;
    int strings;
    std::map<int, const char*> values; // every string not named is empty
};

// Frequency-plot block: start, end, gain range, gain top, log flag.
std::map<int, const char*> Plot(int first, std::map<int, const char*> m) {
    // Five consecutive strings from first onward, so Plot(7, m) fills 7 to 11. An entry already in
    // m at one of these indexes is replaced.
    const char* plot[] = {"0", "11025", "160", "20", "0"};
    for (int i = 0; i < 5; ++i)
        m[first + i] = plot[i];
    return m;
}
// Null for f2 or ripple leaves string 4 or 5 out of the map, so it is expected to be empty; BTWLPF
// passes null for both. The plot block takes 7 to 11, between the order word at 6 and the zeros at
// 12 and 13.
std::map<int, const char*> Iir(const char* f1, const char* f2, const char* ripple) {
    std::map<int, const char*> m{{2, "22050"}, {3, f1}, {6, "4th"}, {12, "0"}, {13, "0"}};
    if (f2) m[4] = f2;
    if (ripple) m[5] = ripple;
    return Plot(7, m);
}
// The plot block covers 6 to 10, which is why the literal entries stop at 5 and resume at 11.
std::map<int, const char*> Eq(const char* f, const char* g, const char* s) {
    return Plot(6, {{2, "22050"}, {3, f}, {4, g}, {5, s}, {11, "0"}, {12, "0"}});
}
// The caller passes what differs between the design types. The shared entries are assigned
// afterwards, so a caller's value at 2, 7 or 11 to 17 would be lost. WINLPF passes 3 and 8, which
// leaves 4, 5, 6, 9 and 10 expected empty.
std::map<int, const char*> Fir(std::map<int, const char*> m) {
    m[2] = "22050";
    m[7] = "100";
    m[16] = "0";
    m[17] = "0";
    return Plot(11, m);
}
// For block types whose strings 10 to 13 have defaults. ADDER and QTZ do not go through here, so
// the same four are expected empty for them.
std::map<int, const char*> XyPlot(std::map<int, const char*> m) {
    m[10] = "-1000.0";
    m[11] = "1000.0";
    m[12] = "-1000.0";
    m[13] = "1000.0";
    return m;
}
std::map<int, const char*> GraEq() {
    std::map<int, const char*> m{{2, "22050"}, {3, "200"}, {23, "0"}, {24, "0"}};
    // Ten zeros, at 8 to 17. Strings 4 to 7 are not set and must be empty, unlike in ParaEq().
    for (int i = 8; i <= 17; ++i)
        m[i] = "0";
    return Plot(18, m);
}
std::map<int, const char*> ParaEq() {
    std::map<int, const char*> m{{2, "22050"}, {3, "100"}, {4, "0.1"}, {5, "0.2"},
                                 {6, "0.3"},   {7, "0.4"}, {23, "0"},  {24, "0"}};
    // Five zeros only, at 8 to 12, so 13 to 17 are expected empty although GraEq() fills them.
    for (int i = 8; i <= 12; ++i)
        m[i] = "0";
    return Plot(18, m);
}

const std::map<int, const char*> kSampleTxt{
    {4, "1.0"}, {5, "100"}, {6, "0"}, {7, "0"}, {8, "22050"}};
const std::map<int, const char*> kSampleWav{{4, "1.0"},    {5, "40000"},  {6, "0"},  {7, "0"},
                                            {8, "22050"},  {9, "16"},     {10, "2"}, {11, "22050"},
                                            {12, "88250"}, {13, "88200"}, {14, "1"}};
const std::map<int, const char*> kLine{
    {2, "2048"}, {3, "rect"},   {4, "0.0"}, {5, "time"},   {6, "0"},      {7, "10000"},
    {8, "150"},  {9, "-50"},    {10, "1"},  {11, "0.042"}, {12, "40000"}, {13, "0"},
    {14, "0"},   {15, "48000"}, {16, "16"}, {17, "2"},     {18, "2048"},  {19, "1"}};
const std::map<int, const char*> kCoeff = Plot(5, {{4, "22050"}, {10, "0"}, {11, "0"}});

std::vector<ExpectedDefaults> Expected() {
    using RK = RecordKind;
    // auto gives a non-const copy, so adding string 12 for FIRFIL leaves kCoeff unchanged for
    // BIQUAD8 and IIRFIL, which expect that string empty.
    auto firfil = kCoeff;
    firfil[12] = "400";
    return {
        {"SIGGEN",
         RK::SigGenFft,
         13,
         {{2, "1.0"},
          {3, "10000"},
          {4, "0"},
          {5, "0"},
          {6, "22050"},
          {7, "1000"},
          {8, "SIN"},
          {9, "10000"},
          {10, "1.0"},
          {11, "1"},
          {12, "1"}}},
        {"FFTMON",
         RK::SigGenFft,
         13,
         {{2, "22050"},
          {3, "256"},
          {4, "rect"},
          {5, "0.0"},
          {6, "22050"},
          {7, "norm"},
          {8, "0"},
          {9, "11025"},
          {10, "50"},
          {11, "-50"},
          {12, "1"}}},
        {"TXTIN", RK::SampleFile, 15, kSampleTxt},
        {"TXTOUT", RK::SampleFile, 15, kSampleTxt},
        {"WAVIN", RK::SampleFile, 15, kSampleWav},
        {"WAVOUT", RK::SampleFile, 15, kSampleWav},
        {"LINEIN", RK::LineAudio, 20, kLine},
        {"LINEOUT", RK::LineAudio, 20, kLine},
        {"FIRFIL", RK::CoeffFile, 13, firfil},
        {"BIQUAD8", RK::CoeffFile, 13, kCoeff},
        {"IIRFIL", RK::CoeffFile, 13, kCoeff},
        {"GRAEQ", RK::FirEq, 25, GraEq()},
        {"PARAEQ", RK::FirEq, 25, ParaEq()},
        {"RMZLPF", RK::FirDesign, 18, Fir({{3, "1000"}, {4, "2000"}, {9, "-100"}, {10, "0.1"}})},
        {"RMZHPF", RK::FirDesign, 18, Fir({{3, "1000"}, {4, "2000"}, {9, "-100"}, {10, "0.1"}})},
        {"RMZBPF", RK::FirDesign, 18,
         Fir({{3, "1000"}, {4, "2000"}, {5, "4000"}, {6, "5000"}, {9, "-100"}, {10, "0.1"}})},
        {"RMZBRF", RK::FirDesign, 18,
         Fir({{3, "1000"}, {4, "2000"}, {5, "4000"}, {6, "5000"}, {9, "-100"}, {10, "0.1"}})},
        {"WINLPF", RK::FirDesign, 18, Fir({{3, "1000"}, {8, "7"}})},
        {"WINHPF", RK::FirDesign, 18, Fir({{3, "1000"}, {8, "7"}})},
        {"WINBPF", RK::FirDesign, 18, Fir({{3, "2000"}, {4, "6000"}, {8, "7"}})},
        {"WINBRF", RK::FirDesign, 18, Fir({{3, "2000"}, {4, "6000"}, {8, "7"}})},
        {"BIQUAD", RK::Biquad, 15,
         Plot(8, {{2, "22050"},
                  {3, "0.2"},
                  {4, "0.5"},
                  {5, "0.2"},
                  {6, "-0.2"},
                  {7, "0.1"},
                  {13, "0"},
                  {14, "0"}})},
        {"LOWSH", RK::IirEq, 13, Eq("1000", "10", "1")},
        {"HIGHSH", RK::IirEq, 13, Eq("1000", "-20", "1")},
        {"PEAKING", RK::IirEq, 13, Eq("3000", "15", "5")},
        {"NOTCH", RK::IirEq, 13, Eq("3000", "15", "5")},
        {"CHBLPF", RK::IirDesign, 14, Iir("1000", nullptr, "0.1")},
        {"CHBHPF", RK::IirDesign, 14, Iir("5000", nullptr, "0.1")},
        {"CHBBPF", RK::IirDesign, 14, Iir("2000", "4000", "0.1")},
        {"CHBBRF", RK::IirDesign, 14, Iir("2000", "4000", "0.1")},
        {"ICHBLPF", RK::IirDesign, 14, Iir("2000", nullptr, "60")},
        {"ICHBHPF", RK::IirDesign, 14, Iir("2000", nullptr, "60")},
        {"ICHBBPF", RK::IirDesign, 14, Iir("2000", "6000", "60")},
        {"ICHBBRF", RK::IirDesign, 14, Iir("2000", "6000", "60")},
        {"BTWLPF", RK::IirDesign, 14, Iir("1000", nullptr, nullptr)},
        {"BTWHPF", RK::IirDesign, 14, Iir("2000", nullptr, nullptr)},
        {"BTWBPF", RK::IirDesign, 14, Iir("1000", "3000", nullptr)},
        {"BTWBRF", RK::IirDesign, 14, Iir("1000", "3000", nullptr)},
        {"ADDER", RK::Block, 14, {{4, "0"}, {8, "1"}, {9, "1"}}},
        {"MULTI2", RK::Block, 14, {{4, "0"}, {8, "1"}, {9, "1"}}},
        {"SUBTR", RK::Block, 14, {{4, "0"}, {8, "-1"}, {9, "1"}}},
        {"MULTIP", RK::Block, 14, {{9, "2"}}},
        {"DECIM", RK::Block, 14, XyPlot({{8, "0"}, {9, "2"}})},
        {"INTPL", RK::Block, 14, XyPlot({{9, "2"}})},
        {"DELAY", RK::Block, 14, {{9, "100"}}},
        {"FUNCABS", RK::Block, 14, XyPlot({{9, "0"}})},
        {"FUNCPOLY", RK::Block, 14,
         XyPlot({{4, "0"}, {5, "0"}, {6, "0"}, {7, "0"}, {8, "1"}, {9, "0"}})},
        {"QTZ", RK::Block, 14, {{7, "trn"}, {8, "16"}, {9, "32768"}}},
        {"GENER", RK::Arrays, 5, {{1, "1000"}, {2, "22050"}, {3, "SIN"}, {4, "50"}}},
        {"SCOPE",
         RK::Arrays,
         11,
         {{3, "400"}, {4, "400"}, {5, "100"}, {6, "100"}, {7, "0"}, {8, "0"}, {9, "0"}, {10, "0"}}},
        {"BMPIN", RK::Arrays, 2, {}},
        {"BMPOUT", RK::Arrays, 3, {}},
        {"CNTRST", RK::Arrays, 2, {}},
        {"HIST", RK::Arrays, 2, {}},
    };
}

TEST(PartTypes, EveryTypeOnceWithItsKindAndStringCount) {
    const auto expected = Expected();
    ASSERT_EQ(expected.size(), static_cast<size_t>(kPartTypeCount));
    // A set drops repeats, so a size equal to the table's shows that no keyword occurs twice in
    // it.
    std::set<std::string> seen;
    for (int t = 0; t < kPartTypeCount; ++t)
        seen.insert(GetPartType(t).keyword);
    EXPECT_EQ(seen.size(), static_cast<size_t>(kPartTypeCount));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.keyword);
        const PartType* type = FindPartType(e.keyword);
        // ASSERT rather than EXPECT, because an unknown keyword gives null and the next lines
        // dereference type.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, e.kind);
        EXPECT_EQ(type->stringCount, e.strings);
    }
    EXPECT_EQ(FindPartType("btwlpf"), nullptr); // keywords compare case-sensitively
    EXPECT_EQ(FindPartType("RESISTOR"), nullptr);
}

// Every record of every table starts with its type's defaults.
TEST(PartTypes, StoreStartsEveryEntryWithTheTypeDefaults) {
    ParamStore store;
    for (const auto& e : Expected()) {
        SCOPED_TRACE(e.keyword);
        for (int r = 0; r < kRecordsPerTable; ++r) {
            for (int i = 0; i < e.strings; ++i) {
                const CString* s = store.String(e.keyword, r, i);
                ASSERT_NE(s, nullptr);
                // An index absent from the map expects an empty string. For GENER that is index 0
                // alone, since 1 to 4 have values; for BMPIN, whose map is empty, it is both
                // strings.
                auto it = e.values.find(i);
                EXPECT_STREQ(s->c_str(), it == e.values.end() ? "" : it->second)
                    << "record " << r << " string " << i;
            }
            EXPECT_EQ(store.String(e.keyword, r, e.strings), nullptr);
        }
        // Records filled with defaults are not parts, so the count is still zero.
        EXPECT_EQ(store.GetCount(e.keyword), 0);
    }
}

// Each of the eight sections needs a0 at 1 and the other four coefficients at 0. Exact comparison
// works because 0 and 1 have exact double values and nothing has been computed from them.
bool IsPassThrough(const BiquadCascade& c) {
    for (int k = 0; k < 8; ++k)
        if (c.a0[k] != 1.0 || c.a1[k] != 0 || c.a2[k] != 0 || c.b1[k] != 0 || c.b2[k] != 0)
            return false;
    return true;
}

// The checks read different records (9, 0, 3 and 5), so a numeric default set in the first record
// only would also show up.
TEST(PartTypes, NumericDefaults) {
    ParamStore store;
    for (const char* k : {"BTWLPF", "CHBBRF", "ICHBHPF"}) {
        const IirDesignParams* r = store.Records<IirDesignParams>(k);
        ASSERT_NE(r, nullptr) << k;
        EXPECT_TRUE(IsPassThrough(r[9].cascade)) << k;
        EXPECT_EQ(r[9].bCoeffsValid, 0);
    }
    EXPECT_TRUE(IsPassThrough(store.Records<IirEqParams>("NOTCH")[0].cascade));
    // The three coefficient file types share one struct but start with different numbers: BIQUAD8
    // with a pass-through cascade, IIRFIL with coeffA at 1 and coeffB at 0 in ten entries, and
    // FIRFIL with zero in the entries looked at.
    const CoeffFileParams* b8 = store.Records<CoeffFileParams>("BIQUAD8");
    EXPECT_TRUE(IsPassThrough(b8[3].cascade));
    const CoeffFileParams* iir = store.Records<CoeffFileParams>("IIRFIL");
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(iir[5].coeffA[k], 1.0);
        EXPECT_EQ(iir[5].coeffB[k], 0.0);
    }
    const CoeffFileParams* fir = store.Records<CoeffFileParams>("FIRFIL");
    EXPECT_EQ(fir[0].coeffA[0], 0.0);
    EXPECT_EQ(fir[0].cascade.a0[0], 0.0);
    EXPECT_EQ(store.Records<SampleFileParams>("WAVIN")[0].bScaleSet, 0);
    // A kind asked for under the wrong keyword gives nothing.
    EXPECT_EQ(store.Records<IirDesignParams>("LOWSH"), nullptr);
    EXPECT_EQ(store.Records<BlockParams>("GENER"), nullptr);
}

// The whole word must match, including its case. Anything other than 1st to 8th in this list gives
// 1, so "4" and "4TH" yield order 1, not 4, and an empty string does not yield 0.
TEST(PartTypes, FilterOrderWords) {
    const std::pair<const char*, int> cases[] = {{"1st", 1}, {"2nd", 2}, {"3rd", 3}, {"4th", 4},
                                                 {"5th", 5}, {"6th", 6}, {"7th", 7}, {"8th", 8},
                                                 {"9th", 1}, {"4TH", 1}, {"", 1},    {"4", 1}};
    for (const auto& [word, order] : cases)
        EXPECT_EQ(ParseFilterOrder(word), order) << word;
}

} // namespace
