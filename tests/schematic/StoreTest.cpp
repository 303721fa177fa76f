// The lookup contract of the per-type accessors and the binding of records
// to parts numbers.
#include <gtest/gtest.h>

#include <string>

#include "schematic/ParamStore.h"

namespace {

// A store whose "SelectedPart" is a part of the given type and number.
struct SelectedStore : ::testing::Test {
    ParamStore store;
    CString selType, selNo;
    void SetUp() override {
        // The query is asked for a type keyword and answers with a number only when the selected
        // part has that type. It reads selType and selNo when called, so a test can change the
        // selection after SetUp.
        store.SetSelectedPartQuery(
            [this](const char* kw) { return selType == kw ? selNo : CString(); });
    }
};

TEST_F(SelectedStore, GetParamsClaimsTheFirstFreeRecordOnceForANewNumber) {
    *store.String("BTWLPF", 0, 0) = "F1";
    *store.String("BTWLPF", 1, 3) = "1234"; // left by an earlier part
    // Record 0 belongs to F1, so F2 gets record 1. Claiming writes the number but does not reset
    // the record: string 3 is still 1234, not the default 1000.
    IirDesignParams p = store.GetParams<IirDesignParams>("BTWLPF", "F2");
    EXPECT_STREQ(p.str[0].c_str(), "F2");
    EXPECT_STREQ(p.str[3].c_str(), "1234");
    EXPECT_EQ(store.FindRecord("BTWLPF", "F2"), 1);
    // The number now has a record, so this call finds it and claims no other; record 2 is still
    // the first free one.
    store.GetParams<IirDesignParams>("BTWLPF", "F2");
    EXPECT_EQ(store.FindRecord("BTWLPF", "F2"), 1);
    EXPECT_EQ(store.FindFreeRecord("BTWLPF"), 2);
    EXPECT_EQ(store.GetCount("BTWLPF"), 0); // claiming does not count
}

// Each case gives a key that leads to no parts number. Claiming a record for it would use up one
// of the ten places in the table.
TEST_F(SelectedStore, KeysThatResolveToNothingGiveTheEmptyRecordAndClaimNothing) {
    struct Case {
        const char* key;
        const char* selType;
        const char* viewTitle;
    } cases[] = {
        {"", "", ""},
        {"SelectedPart", "", ""},       // nothing (or a wire) selected
        {"SelectedPart", "BTWHPF", ""}, // a part of another type
        {"ViewTitle", "BTWLPF", ""},    // a frame without a title
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        selType = c.selType;
        // Set even where nothing should resolve. In the last case the selection matches BTWLPF,
        // but the key is ViewTitle, so F7 must not be used in place of the empty title.
        selNo = "F7";
        IirDesignParams p = store.GetParams<IirDesignParams>("BTWLPF", c.key, c.viewTitle);
        for (const CString& s : p.str)
            EXPECT_TRUE(s.IsEmpty());
        // A zero here tells the empty record from a default one, whose a0 is 1.
        EXPECT_EQ(p.cascade.a0[0], 0.0);
        EXPECT_EQ(store.FindFreeRecord("BTWLPF"), 0);
    }
}

TEST_F(SelectedStore, SelectedPartAndViewTitleResolveToTheirNumbers) {
    selType = "LOWSH";
    selNo = "EQ1";
    // The query supplies EQ1, which claims record 0. The next call takes its number from the view
    // title instead and claims record 1, whatever is selected.
    EXPECT_STREQ(store.GetParams<IirEqParams>("LOWSH", "SelectedPart").str[0].c_str(), "EQ1");
    EXPECT_STREQ(store.GetParams<IirEqParams>("LOWSH", "ViewTitle", "EQ2").str[0].c_str(), "EQ2");
    EXPECT_EQ(store.FindRecord("LOWSH", "EQ1"), 0);
    EXPECT_EQ(store.FindRecord("LOWSH", "EQ2"), 1);
    // The thin accessor pattern of the view classes does the same.
    PartParamAccessor<IirEqParams> view(store, "LOWSH", "EQ2");
    // A copy: the change to string 3 reaches the store only through SetParams, and goes to record
    // 1 because the view's title is EQ2.
    IirEqParams p = view.GetParams("ViewTitle");
    p.str[3] = "440";
    view.SetParams(p, "ViewTitle");
    EXPECT_STREQ(store.String("LOWSH", 1, 3)->c_str(), "440");
}

TEST(Store, FullTableClaimsNothingAndSetParamsNeverClaims) {
    ParamStore store;
    // Ten different numbers claim all ten records.
    for (int r = 0; r < 10; ++r)
        store.GetParams<BlockParams>("ADDER", ("A" + std::to_string(r)).c_str());
    BlockParams p = store.GetParams<BlockParams>("ADDER", "A10");
    EXPECT_TRUE(p.str[0].IsEmpty());
    // Empty rather than ADDER's default "1", so the caller received the empty record and not a
    // default one.
    EXPECT_TRUE(p.str[9].IsEmpty());
    EXPECT_EQ(store.FindRecord("ADDER", "A10"), -1);

    ParamStore fresh;
    BlockParams w;
    w.str[9] = "5";
    // A1 has no record, so the write is dropped. String 9 of record 0 keeps its default 1 instead
    // of taking 5.
    fresh.SetParams("ADDER", w, "A1");
    EXPECT_EQ(fresh.FindRecord("ADDER", "A1"), -1);
    EXPECT_STREQ(fresh.String("ADDER", 0, 9)->c_str(), "1");
}

// Which strings the block accessors copy and write back: the links (1, 2) and
// the rate (3) are the netlist reader's and the engine's, never written.
TEST(Store, BlockAccessorsMoveOnlyTheirStrings) {
    // Position i in each mask stands for string i. ADDER's string 2 is '1' in get and '0' in set:
    // a caller can read it, but changing it in the copy has no effect on the store.
    struct Case {
        const char* keyword;
        const char* get; // '1' where GetParams copies string i
        const char* set; // '1' where SetParams writes string i
    } cases[] = {
        {"ADDER", "11101000111111", "00001000111111"},
        {"SUBTR", "11101000111111", "00001000111111"},
        {"MULTIP", "11000000011111", "00000000011111"},
        {"DECIM", "11000000111111", "00000000111111"},
        {"FUNCPOLY", "11001111111111", "00001111111111"},
        {"QTZ", "11000001111111", "00000001111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        ParamStore store;
        // Claims record 0 for B1. Without it the strings filled in below would belong to no part
        // and the later SetParams would find no record.
        store.GetParams<BlockParams>(c.keyword, "B1");
        for (int i = 1; i < 14; ++i)
            *store.String(c.keyword, 0, i) = ("s" + std::to_string(i)).c_str();
        BlockParams got = store.GetParams<BlockParams>(c.keyword, "B1");
        for (int i = 0; i < 14; ++i) {
            // A string that is not copied comes back empty, even though the store holds "s" and
            // its index there.
            const std::string want =
                c.get[i] == '1' ? (i == 0 ? "B1" : "s" + std::to_string(i)) : "";
            EXPECT_EQ(got.str[i].str(), want) << "get " << i;
        }
        BlockParams put;
        for (int i = 0; i < 14; ++i)
            put.str[i] = ("n" + std::to_string(i)).c_str();
        // Replaces "n0", so that the copy carries the same number as the key passed to SetParams.
        put.str[0] = "B1";
        store.SetParams(c.keyword, put, "B1");
        for (int i = 1; i < 14; ++i) {
            // "n" marks a string taken from put, "s" one that kept its stored text. For MULTIP
            // that means s8 stays and n9 is written.
            const std::string want = (c.set[i] == '1' ? "n" : "s") + std::to_string(i);
            EXPECT_EQ(store.String(c.keyword, 0, i)->str(), want) << "set " << i;
        }
        EXPECT_STREQ(store.String(c.keyword, 0, 0)->c_str(), "B1");
    }
}

TEST(Store, FilterAccessorsCarryCoefficientsFlagAndState) {
    ParamStore store;
    IirDesignParams p = store.GetParams<IirDesignParams>("CHBLPF", "C1");
    // The last section of the cascade and, below, a high index of stateR, so a copy that stops
    // short loses these values.
    p.cascade.b2[7] = 0.25;
    p.bCoeffsValid = 1;
    p.stateR[39] = -3.5;
    p.str[1] = "link"; // not written back
    p.str[3] = "900";
    store.SetParams("CHBLPF", p, "C1");
    IirDesignParams q = store.GetParams<IirDesignParams>("CHBLPF", "C1");
    EXPECT_EQ(q.cascade.b2[7], 0.25);
    // Not touched by the test, so it shows that the default pass-through value survives the round
    // trip.
    EXPECT_EQ(q.cascade.a0[0], 1.0);
    EXPECT_EQ(q.bCoeffsValid, 1);
    EXPECT_EQ(q.stateR[39], -3.5);
    EXPECT_TRUE(q.str[1].IsEmpty());
    EXPECT_STREQ(q.str[3].c_str(), "900");

    // The block kinds carry no numeric tail, except DELAY's used entries.
    BlockParams a = store.GetParams<BlockParams>("ADDER", "A1");
    // Set only in the copy. ADDER's SetParams leaves the numeric arrays alone, so the stored entry
    // is still 0 afterwards.
    a.lineL[0] = 9;
    store.SetParams("ADDER", a, "A1");
    EXPECT_EQ(store.Records<BlockParams>("ADDER")[0].lineL[0], 0.0);
}

// String 9 decides how many entries travel: its value plus one, kept within 0 and 400. So 3 moves
// entries 0 to 3, -1 moves none, and values too large for the arrays, even one too large for an
// int, move 400.
TEST(Store, DelayAccessorsMoveEntriesZeroToMWithinTheLines) {
    const struct {
        const char* m;
        int moved; // entries 0..moved-1 travel
    } cases[] = {{"3", 4}, {"-1", 0}, {"399", 400}, {"100000", 400}, {"99999999999999999999", 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m);
        ParamStore store;
        BlockParams d = store.GetParams<BlockParams>("DELAY", "D1");
        // The incoming value sets the number of entries, not the stored default of 100; with that,
        // 101 entries would travel.
        d.str[9] = c.m;
        // k + 1 makes even entry 0 differ from the zero of an entry that was not copied.
        for (int k = 0; k < 400; ++k)
            d.lineL[k] = d.lineR[k] = k + 1;
        store.SetParams("DELAY", d, "D1");
        const BlockParams& stored = store.Records<BlockParams>("DELAY")[0];
        for (int k = 0; k < 400; ++k) {
            ASSERT_EQ(stored.lineL[k], k < c.moved ? k + 1 : 0.0) << k;
            ASSERT_EQ(stored.lineR[k], k < c.moved ? k + 1 : 0.0) << k;
        }
        BlockParams back = store.GetParams<BlockParams>("DELAY", "D1");
        EXPECT_EQ(back.lineL[0], c.moved > 0 ? 1.0 : 0.0);
        // With all 400 entries moved, index c.moved would lie past the end of lineR.
        if (c.moved < 400) {
            EXPECT_EQ(back.lineR[c.moved], 0.0);
        }
    }
}

TEST(Store, SourceAccessorsCarryTheScaleFlagAndTheirStrings) {
    ParamStore store;
    SampleFileParams t = store.GetParams<SampleFileParams>("TXTIN", "T1");
    EXPECT_TRUE(t.str[9].IsEmpty());
    EXPECT_STREQ(t.str[8].c_str(), "22050");
    t.bScaleSet = 1;
    t.str[2] = "/data/in.txt";
    // TXTIN has 15 strings in its record but does not use this one, so SetParams must not store
    // it.
    t.str[12] = "not a TXTIN string";
    store.SetParams("TXTIN", t, "T1");
    SampleFileParams back = store.GetParams<SampleFileParams>("TXTIN", "T1");
    EXPECT_EQ(back.bScaleSet, 1);
    EXPECT_STREQ(back.str[2].c_str(), "/data/in.txt");
    EXPECT_TRUE(store.String("TXTIN", 0, 12)->IsEmpty());
}

// Counts record indexes, not tables. X1 at index 0 and index 3 gives 2, while X1 at index 0 of two
// tables gives 1, so the result tells whether a number is in use but not how many parts have it.
TEST(Store, IsPartsNumberUsedCountsPositions) {
    ParamStore store;
    *store.String("ADDER", 0, 0) = "X1";
    *store.String("BTWLPF", 3, 0) = "X1";
    EXPECT_EQ(store.IsPartsNumberUsed("X1"), 2);
    ParamStore other;
    *other.String("ADDER", 0, 0) = "X1";
    *other.String("SCOPE", 0, 0) = "X1";
    EXPECT_EQ(other.IsPartsNumberUsed("X1"), 1);
    EXPECT_EQ(other.IsPartsNumberUsed("X2"), 0);
}

TEST(Store, CountsAndFeedbackMarkers) {
    ParamStore store;
    // Counts can be set without claiming a record; the sum adds them over the types, here 3 + 2.
    store.SetCount("ADDER", 3);
    store.SetCount("HIST", 2);
    EXPECT_EQ(store.SumPartCounts(), 5);
    store.ResetPartCounts();
    EXPECT_EQ(store.SumPartCounts(), 0);
    *store.String("MULTI2", 4, 4) = "2";
    *store.String("SUBTR", 9, 4) = "2";
    // Puts string 4 back to "0" beyond the first record too: the markers set above are in records
    // 4 and 9 of two different tables.
    store.ResetFeedbackMarkers();
    EXPECT_STREQ(store.String("MULTI2", 4, 4)->c_str(), "0");
    EXPECT_STREQ(store.String("SUBTR", 9, 4)->c_str(), "0");
}

// The same thread takes the lock twice and then calls an accessor. With a plain mutex the second
// Lock() could hang.
TEST(Store, LockIsRecursive) {
    ParamStore store;
    auto outer = store.Lock();
    auto inner = store.Lock(); // a dialog's OK holding the lock around accessor calls
    EXPECT_STREQ(store.GetParams<BlockParams>("QTZ", "Q1").str[7].c_str(), "trn");
}

// --- records follow parts numbers ---------------------------------------

PartSlotValues Exported(const ParamStore& s, const char* kw, const char* no) {
    PartSlotValues v;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(s.ExportSlots(kw, no, v));
    return v;
}

// Delete a part, place a new one of the same type, save and read back: every
// part keeps its own parameters and coefficients.
TEST(StoreBinding, DeletedPartFreesItsRecordAndANewPartGetsFreshState) {
    ParamStore store;
    // F1 claims record 0 and F2 below claims record 1. Their a1 values differ, so a mix-up of the
    // two designs would be visible.
    IirDesignParams a = store.GetParams<IirDesignParams>("BTWLPF", "F1");
    a.str[3] = "500";
    a.cascade.a1[0] = 0.111;
    a.bCoeffsValid = 1;
    store.SetParams("BTWLPF", a, "F1");
    IirDesignParams b = store.GetParams<IirDesignParams>("BTWLPF", "F2");
    b.str[3] = "800";
    b.cascade.a1[0] = 0.222;
    b.bCoeffsValid = 1;
    b.stateL[0] = 7;
    store.SetParams("BTWLPF", b, "F2");

    // F1 deleted, F3 placed; the file holds F3 then F2.
    const PartSlotValues f2 = Exported(store, "BTWLPF", "F2");
    // F3 has no record yet, so this exports the first free one, which still holds the defaults;
    // slot 1 is then changed to give string 3 its own value.
    PartSlotValues f3 = Exported(store, "BTWLPF", "F3");
    f3.slots[1] = "1500";
    // Importing adds to the count, so it starts from zero for the file being read.
    store.ResetPartCounts();
    store.BeginRebind();
    store.ImportSlots("BTWLPF", "F3", f3);
    store.ImportSlots("BTWLPF", "F2", f2);
    store.EndRebind();

    EXPECT_EQ(store.GetCount("BTWLPF"), 2);
    EXPECT_EQ(store.FindRecord("BTWLPF", "F1"), -1);
    const IirDesignParams g2 = store.GetParams<IirDesignParams>("BTWLPF", "F2");
    EXPECT_STREQ(g2.str[3].c_str(), "800");
    // Coefficients and filter state have no slot in the file. F2 keeps them because its number is
    // still known and the record's numeric part stays with it.
    EXPECT_EQ(g2.cascade.a1[0], 0.222);
    EXPECT_EQ(g2.bCoeffsValid, 1);
    EXPECT_EQ(g2.stateL[0], 7.0);
    // F3 stands in record 0, which F1 held, so that record must have been reset before it was
    // given out.
    const IirDesignParams g3 = store.GetParams<IirDesignParams>("BTWLPF", "F3");
    EXPECT_STREQ(g3.str[3].c_str(), "1500");
    EXPECT_EQ(g3.cascade.a1[0], 0.0); // nothing of F1's design
    EXPECT_EQ(g3.cascade.a0[0], 1.0);
    EXPECT_EQ(g3.bCoeffsValid, 0);
    EXPECT_EQ(store.FindRecord("BTWLPF", "F3"), 0); // file order
    EXPECT_EQ(store.FindRecord("BTWLPF", "F2"), 1);
}

// A full table of parts from the previous schematic: the new numbers still
// find records, because gone parts are freed before new numbers claim.
TEST(StoreBinding, NewNumbersBeforeKeptOnesStillFindRecords) {
    ParamStore store;
    for (int r = 0; r < 10; ++r) {
        const std::string no = "S" + std::to_string(r);
        SigGenFftParams p = store.GetParams<SigGenFftParams>("SIGGEN", no.c_str());
        // Gives each part its own text, so S5 can be recognised by "500" wherever its record ends
        // up.
        p.str[7] = std::to_string(100 * r).c_str();
        store.SetParams("SIGGEN", p, no.c_str());
    }
    // All ten records are taken and NEW holds none, so this export gives the type defaults. Slot 1
    // carries SIGGEN's string 7.
    PartSlotValues fresh = Exported(store, "SIGGEN", "NEW");
    fresh.slots[1] = "4321";
    const PartSlotValues s5 = Exported(store, "SIGGEN", "S5");
    // NEW is imported first, while the table is still full. Claiming inside ImportSlots would fail
    // here, so places are given out only once the whole list is known.
    store.BeginRebind();
    store.ImportSlots("SIGGEN", "NEW", fresh);
    store.ImportSlots("SIGGEN", "S5", s5);
    store.EndRebind();
    // In file order: NEW, then S5 with its own contents; the rest freed.
    EXPECT_EQ(store.FindRecord("SIGGEN", "NEW"), 0);
    EXPECT_STREQ(store.String("SIGGEN", 0, 7)->c_str(), "4321");
    EXPECT_EQ(store.FindRecord("SIGGEN", "S5"), 1);
    EXPECT_STREQ(store.String("SIGGEN", 1, 7)->c_str(), "500");
    for (int r = 2; r < 10; ++r) {
        EXPECT_TRUE(store.String("SIGGEN", r, 0)->IsEmpty());
        EXPECT_STREQ(store.String("SIGGEN", r, 7)->c_str(), "1000"); // freed: defaults again
    }
}

// After a load the records stand in file order, each with its own contents.
TEST(StoreBinding, RecordsStandInFileOrder) {
    ParamStore store;
    *store.String("SIGGEN", 3, 0) = "SG1";
    *store.String("SIGGEN", 1, 0) = "SG2";
    store.Records<SigGenFftParams>("SIGGEN")[3].bScaleSet = 1;
    *store.String("SIGGEN", 1, 9) = "222";
    // Both exports come before the rebind, since that moves the records.
    const PartSlotValues v1 = Exported(store, "SIGGEN", "SG1");
    const PartSlotValues v2 = Exported(store, "SIGGEN", "SG2");
    store.BeginRebind();
    store.ImportSlots("SIGGEN", "SG1", v1);
    store.ImportSlots("SIGGEN", "SG2", v2);
    store.EndRebind();
    // SG1 moves from record 3 to 0 with its scale flag, and SG2 stays at 1 with its string 9.
    EXPECT_EQ(store.FindRecord("SIGGEN", "SG1"), 0);
    EXPECT_EQ(store.FindRecord("SIGGEN", "SG2"), 1);
    EXPECT_EQ(store.Records<SigGenFftParams>("SIGGEN")[0].bScaleSet, 1);
    EXPECT_STREQ(store.String("SIGGEN", 1, 9)->c_str(), "222");
    EXPECT_EQ(store.GetCount("SIGGEN"), 2);
}

TEST(StoreBinding, ElevenPartsKeepTenAndDuplicatesNeverShare) {
    ParamStore store;
    PartSlotValues v;
    store.BeginRebind();
    // The table has ten records, so the eleventh number, A10, gets none and is not counted.
    for (int i = 0; i < 11; ++i) {
        v.slots[0] = std::to_string(i).c_str();
        store.ImportSlots("ADDER", ("A" + std::to_string(i)).c_str(), v);
    }
    v.slots[0] = "dup";
    // The second A0 neither overwrites the first nor adds to the count: ADDER's string 9, carried
    // by slot 0, still reads "0".
    store.ImportSlots("ADDER", "A0", v); // a second part with A0
    store.EndRebind();
    EXPECT_EQ(store.GetCount("ADDER"), 10);
    EXPECT_EQ(store.FindRecord("ADDER", "A10"), -1);
    EXPECT_STREQ(store.String("ADDER", store.FindRecord("ADDER", "A0"), 9)->c_str(), "0");
}

// Pasting binds at once: a number already held keeps its record untouched.
TEST(StoreBinding, PasteNeverOverwritesAClaimedRecord) {
    ParamStore store;
    IirEqParams p = store.GetParams<IirEqParams>("PEAKING", "P1");
    p.bCoeffsValid = 1;
    p.str[3] = "3100";
    store.SetParams("PEAKING", p, "P1");
    // GetParams claimed a record without counting it, so the count is set by hand to match the one
    // existing part.
    store.SetCount("PEAKING", 1);
    PartSlotValues pasted;
    pasted.slots[1] = "9999";
    // No BeginRebind, so the import takes effect at once. P1 already has a record, and its string
    // 3 and coefficient flag must stay.
    store.ImportSlots("PEAKING", "P1", pasted);
    store.ImportSlots("PEAKING", "P2", pasted);
    EXPECT_STREQ(store.String("PEAKING", 0, 3)->c_str(), "3100");
    EXPECT_EQ(store.Records<IirEqParams>("PEAKING")[0].bCoeffsValid, 1);
    EXPECT_EQ(store.FindRecord("PEAKING", "P2"), 1);
    EXPECT_STREQ(store.String("PEAKING", 1, 3)->c_str(), "9999");
    // One from SetCount plus two imports: outside a rebind even the part whose number was already
    // held is counted.
    EXPECT_EQ(store.GetCount("PEAKING"), 3);
}

TEST(StoreBinding, RenamedPartKeepsItsRecord) {
    ParamStore store;
    store.GetParams<BlockParams>("DECIM", "D1");
    *store.String("DECIM", 0, 9) = "4";
    EXPECT_TRUE(store.RenamePart("DECIM", "D1", "D7"));
    // No record has D1 after the first rename, so there is nothing to rename.
    EXPECT_FALSE(store.RenamePart("DECIM", "D1", "D8"));
    // Finds the renamed record instead of claiming a new one, which would show DECIM's default
    // "2".
    EXPECT_STREQ(store.GetParams<BlockParams>("DECIM", "D7").str[9].c_str(), "4");
}

} // namespace

namespace {

// The analysis binds the netlist's parts the same way: by number.
TEST(StoreBinding, NetlistRebindKeepsNumbersAndReportsWhatGotNoRecord) {
    ParamStore store;
    for (const char* no : {"Q1", "Q2", "Q3"}) {
        BlockParams p = store.GetParams<BlockParams>("QTZ", no);
        // Marks each record with its own number, so the text shows later whether the contents
        // moved along with it.
        p.str[8] = no;
        store.SetParams("QTZ", p, no);
    }
    // The repeated Q3 and the empty entry must take no record. With N10 to N19 added, 12 different
    // numbers compete for ten records.
    std::vector<CString> listed = {"Q3", "Q9", "Q3", ""};
    for (int i = 10; i < 20; ++i)
        listed.push_back(("N" + std::to_string(i)).c_str());
    const std::vector<CString> unbound = store.RebindNumbers("QTZ", listed);
    // Q3 keeps its record; Q1 and Q2 are freed; Q9 and N10..N17 fill the
    // rest; the records stand in the listed order.
    EXPECT_EQ(store.FindRecord("QTZ", "Q3"), 0);
    EXPECT_STREQ(store.String("QTZ", 0, 8)->c_str(), "Q3");
    EXPECT_EQ(store.FindRecord("QTZ", "Q1"), -1);
    EXPECT_EQ(store.FindRecord("QTZ", "Q9"), 1);
    EXPECT_STREQ(store.String("QTZ", 1, 8)->c_str(), "16"); // Q1's strings gone
    EXPECT_EQ(store.FindRecord("QTZ", "N17"), 9);
    EXPECT_EQ(store.GetCount("QTZ"), 10);
    // In list order: the second Q3, the empty entry, and the two numbers left over once Q3, Q9 and
    // N10 to N17 have filled the ten records.
    const std::vector<CString> want = {"Q3", "", "N18", "N19"};
    EXPECT_EQ(unbound, want);
}

} // namespace
