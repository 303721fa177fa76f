// The part file slot map of every keyword: each record string gets a distinct
// value, is exported, imported into a fresh store and checked where it lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/ParamStore.h"

namespace {

// Checks which record string travels in which file slot, and that it returns to the same string on
// import. kCases holds the expected layout for groups of keywords, and the main test drives each
// keyword through export from one store and import into another. The remaining tests cover types
// that export nothing, the width of the scale flag, and parts that have no record yet. Slot
// numbers and record string numbers are separate numberings, and most of the layouts here exist to
// relate the two.
enum Scale { kNoScale, kScaleRW, kScaleWriteOnly };

// One layout shared by its keywords. fileA and fileB name the record string exported in that
// field, with -1 for a field that stays empty. Slots past the end of the slots list must also be
// empty.
struct SlotCase {
    std::vector<const char*> keywords;
    int fileA;
    int fileB;
    std::vector<int> slots; // record string held by slot 0, 1, ...
    Scale scale;
};

// Both ends are included: Seq(2, 4) gives 2, 3, 4. A from above to gives an empty list.
std::vector<int> Seq(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}
// Joins the parts in the order given, which is the slot order. Cat({{2, 3}, Seq(5, 9), Seq(11,
// 13), {10}}) puts string 5 in slot 2 and string 10 last, in slot 10. A part such as {10} is one
// element of value 10, not ten elements.
std::vector<int> Cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The position in a slots list is the slot number. For ADDER slot 0 holds string 9, slot 1 string
// 8 and slot 2 string 4. The longest list is GRAEQ's, with 2 + 13 + 3 + 1 = 19 of the 20 slots.
const std::vector<SlotCase> kCases = {
    {{"SIGGEN"}, -1, -1, {6, 7, 8, 9, 10, 2, 4, 3, 5}, kScaleRW},
    {{"FFTMON"}, -1, -1, Seq(2, 12), kScaleRW},
    {{"TXTIN", "TXTOUT"}, 2, 3, {4, 5, 6, 7, 8, 11}, kScaleRW},
    {{"WAVIN"}, 2, 3, Seq(4, 14), kScaleWriteOnly},
    {{"WAVOUT"}, 2, 3, Seq(4, 13), kScaleRW},
    {{"LINEIN", "LINEOUT"}, -1, -1, Seq(2, 19), kScaleRW},
    {{"DECIM"}, -1, -1, {9, 10, 11, 12, 13, 8}, kNoScale},
    {{"INTPL", "DELAY", "MULTIP", "FUNCABS"}, -1, -1, Seq(9, 13), kNoScale},
    {{"QTZ"}, -1, -1, {9, 8, 7, 10, 11, 12, 13}, kNoScale},
    {{"ADDER", "SUBTR", "MULTI2"}, -1, -1, {9, 8, 4, 10, 11, 12, 13}, kNoScale},
    {{"FUNCPOLY"}, -1, -1, {9, 8, 7, 6, 5, 4, 10, 11, 12, 13}, kNoScale},
    {{"BIQUAD"}, -1, -1, Cat({Seq(2, 10), Seq(12, 14), {11}}), kNoScale},
    {{"FIRFIL", "BIQUAD8", "IIRFIL"}, 2, 3, {4, 5, 6, 7, 9, 10, 11, 8}, kNoScale},
    {{"LOWSH", "HIGHSH", "PEAKING", "NOTCH"}, -1, -1, Cat({Seq(2, 8), Seq(10, 12), {9}}), kNoScale},
    {{"CHBLPF", "CHBHPF", "ICHBLPF", "ICHBHPF"},
     -1,
     -1,
     Cat({{2, 3}, Seq(5, 9), Seq(11, 13), {10}}),
     kNoScale},
    {{"CHBBPF", "CHBBRF", "ICHBBPF", "ICHBBRF"},
     -1,
     -1,
     Cat({Seq(2, 9), Seq(11, 13), {10}}),
     kNoScale},
    {{"BTWLPF", "BTWHPF"}, -1, -1, Cat({{2, 3}, Seq(6, 9), Seq(11, 13), {10}}), kNoScale},
    {{"BTWBPF", "BTWBRF"}, -1, -1, Cat({Seq(2, 4), Seq(6, 9), Seq(11, 13), {10}}), kNoScale},
    {{"RMZLPF", "RMZHPF"},
     -1,
     -1,
     Cat({{2, 7, 9, 10, 3, 4}, Seq(11, 13), Seq(15, 17), {14}}),
     kNoScale},
    {{"RMZBPF", "RMZBRF"},
     -1,
     -1,
     Cat({{2, 7, 9, 10}, Seq(3, 6), Seq(11, 13), Seq(15, 17), {14}}),
     kNoScale},
    {{"WINLPF", "WINHPF"}, -1, -1, Cat({{2, 7, 8, 3}, Seq(11, 13), Seq(15, 17), {14}}), kNoScale},
    {{"WINBPF", "WINBRF"},
     -1,
     -1,
     Cat({{2, 7, 8, 3, 4}, Seq(11, 13), Seq(15, 17), {14}}),
     kNoScale},
    {{"GRAEQ"}, -1, -1, Cat({{2, 3}, Seq(8, 20), Seq(22, 24), {21}}), kNoScale},
    {{"PARAEQ"},
     -1,
     -1,
     Cat({{2, 3}, Seq(8, 12), Seq(4, 7), Seq(18, 20), Seq(22, 24), {21}}),
     kNoScale},
    {{"SCOPE"}, -1, -1, Seq(3, 10), kNoScale},
    {{"BMPIN"}, 1, -1, {}, kNoScale},
    {{"BMPOUT"}, 2, -1, {}, kNoScale},
};

std::string Value(int i) {
    return "v" + std::to_string(i);
}

TEST(StoreSlots, EveryKeywordExportsAndImportsItsStringsInTheirSlots) {
    int covered = 0;
    for (const SlotCase& c : kCases) {
        for (const char* kw : c.keywords) {
            SCOPED_TRACE(kw);
            ++covered;
            const PartType& type = *FindPartType(kw);
            ParamStore src;
            // The part's record is not the first one: binding is by number.
            *src.String(kw, 3, 0) = "P1";
            for (int i = 1; i < type.stringCount; ++i)
                *src.String(kw, 3, i) = Value(i).c_str();
            // Records<T>() gives null unless T fits the keyword's kind, so at most one of these
            // three lines acts. The value needs more than 16 bits on purpose: only its low half,
            // 0x2345, may come out in the file.
            if (auto* sf = src.Records<SigGenFftParams>(kw)) sf[3].bScaleSet = 0x12345;
            if (auto* sf = src.Records<SampleFileParams>(kw)) sf[3].bScaleSet = 0x12345;
            if (auto* sf = src.Records<LineAudioParams>(kw)) sf[3].bScaleSet = 0x12345;

            PartSlotValues out;
            ASSERT_TRUE(src.ExportSlots(kw, "P1", out));
            EXPECT_STREQ(out.fileA.c_str(), c.fileA < 0 ? "" : Value(c.fileA).c_str());
            EXPECT_STREQ(out.fileB.c_str(), c.fileB < 0 ? "" : Value(c.fileB).c_str());
            // Goes through all 20 slots, so a string written beyond the expected list is caught
            // too.
            for (int k = 0; k < 20; ++k) {
                const bool used = k < static_cast<int>(c.slots.size());
                EXPECT_STREQ(out.slots[k].c_str(), used ? Value(c.slots[k]).c_str() : "")
                    << "slot " << k;
            }
            EXPECT_EQ(out.scaleFlag, c.scale == kNoScale ? 0 : 0x2345);

            ParamStore dst;
            dst.BeginRebind();
            dst.ImportSlots(kw, "P1", out);
            dst.EndRebind();
            // The part sat in record 3 of src but lands in record 0 here: the number travels, the
            // position does not.
            ASSERT_EQ(dst.FindRecord(kw, "P1"), 0);
            EXPECT_EQ(dst.GetCount(kw), 1);
            std::vector<bool> carried(static_cast<size_t>(type.stringCount), false);
            if (c.fileA >= 0) carried[static_cast<size_t>(c.fileA)] = true;
            if (c.fileB >= 0) carried[static_cast<size_t>(c.fileB)] = true;
            for (int s : c.slots)
                carried[static_cast<size_t>(s)] = true;
            // A string that no slot or file field carries must hold the type's default after
            // import. SIGGEN's string 11 was "v11" in src, has no slot, and so comes back as "1".
            for (int i = 1; i < type.stringCount; ++i) {
                const std::string want = carried[static_cast<size_t>(i)]
                                             ? Value(i)
                                             : std::string(type.defaults[i].c_str());
                EXPECT_EQ(dst.String(kw, 0, i)->str(), want) << "string " << i;
            }
            // Stays at -1 for kinds without a scale flag, whose cases are kNoScale and skip both
            // checks below.
            int scale = -1;
            if (auto* r = dst.Records<SigGenFftParams>(kw)) scale = r[0].bScaleSet;
            if (auto* r = dst.Records<SampleFileParams>(kw)) scale = r[0].bScaleSet;
            if (auto* r = dst.Records<LineAudioParams>(kw)) scale = r[0].bScaleSet;
            if (c.scale == kScaleRW) {
                EXPECT_EQ(scale, 0x2345);
            } else if (c.scale == kScaleWriteOnly) {
                EXPECT_EQ(scale, 0); // written, not read back
            }
        }
    }
    EXPECT_EQ(covered, kPartTypeCount - 3); // all but GENER, CNTRST, HIST
}

// GENER, CNTRST and HIST keep nothing in the file; a read counts CNTRST
// and HIST (the analysis numbers them by it) but never GENER.
TEST(StoreSlots, TypesWithoutFileParametersExportNothingAndOnlySomeAreCounted) {
    ParamStore store;
    for (const char* kw : {"GENER", "CNTRST", "HIST", "RESISTOR"}) {
        PartSlotValues out;
        // Text left from before shows that a failing export still clears fileA.
        out.fileA = "stale";
        EXPECT_FALSE(store.ExportSlots(kw, "X1", out)) << kw;
        EXPECT_TRUE(out.fileA.IsEmpty());
    }
    PartSlotValues in;
    // Must be ignored on import: GENER's string 1 is still its default at the end.
    in.slots[0] = "5";
    store.BeginRebind();
    store.ImportSlots("GENER", "G1", in);
    store.ImportSlots("CNTRST", "C1", in);
    store.ImportSlots("HIST", "H1", in);
    store.EndRebind();
    EXPECT_EQ(store.GetCount("GENER"), 0);
    EXPECT_EQ(store.GetCount("CNTRST"), 1);
    EXPECT_EQ(store.GetCount("HIST"), 1);
    // Counted, yet no record carries the number C1.
    EXPECT_EQ(store.FindRecord("CNTRST", "C1"), -1);
    EXPECT_STREQ(store.String("GENER", 0, 1)->c_str(), "1000");
}

TEST(StoreSlots, ScaleFlagIsSixteenBitsSignExtended) {
    ParamStore src;
    *src.String("TXTIN", 0, 0) = "T1";
    // All 16 low bits set. Read back as a signed 16-bit value this is -1; without sign extension
    // it would be 65535.
    src.Records<SampleFileParams>("TXTIN")[0].bScaleSet = 0xFFFF;
    PartSlotValues out;
    ASSERT_TRUE(src.ExportSlots("TXTIN", "T1", out));
    ParamStore dst;
    dst.ImportSlots("TXTIN", "T1", out);
    EXPECT_EQ(dst.Records<SampleFileParams>("TXTIN")[0].bScaleSet, -1);
}

// A part that no record holds yet saves what a free record holds (the
// defaults unless something changed them); with none free, its defaults.
TEST(StoreSlots, UnboundPartExportsAFreeRecordOrTheDefaults) {
    ParamStore store;
    *store.String("BTWLPF", 0, 0) = "F1";
    *store.String("BTWLPF", 1, 3) = "777";
    // F1 holds record 0, so F9 has no record of its own. BTWLPF's slot 1 carries string 3, the one
    // changed in record 1.
    PartSlotValues out;
    ASSERT_TRUE(store.ExportSlots("BTWLPF", "F9", out));
    EXPECT_STREQ(out.slots[1].c_str(), "777"); // record 1 is the first free one
    // Gives F2 to F10 to records 1 to 9, so none is free. F99 must then get the type default 1000,
    // not the 777 or 555 still held by other parts.
    for (int r = 1; r < 10; ++r)
        *store.String("BTWLPF", r, 0) = ("F" + std::to_string(r + 1)).c_str();
    *store.String("BTWLPF", 5, 3) = "555";
    ASSERT_TRUE(store.ExportSlots("BTWLPF", "F99", out));
    EXPECT_STREQ(out.slots[1].c_str(), "1000");
}

} // namespace
