// The evaluators of BIQUAD, BIQUAD8, IIRFIL and the four equalisers: what
// they filter with (against reference filters and cookbook designs written
// out in the test), when they read or design again, and every way a
// coefficient file or a design is refused: no signal, one message, and a
// good file or setting recovers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "iir/coeff/CoeffEvaluators.h"
#include "schematic/PelkDoc.h"
#include "sim/blocks/BlockEvaluators.h"
#include "tests/iir/CoeffTestSupport.h"
#include "tests/support/StandInSource.h"

using namespace coeff_test;

namespace {

using Strings = std::initializer_list<std::pair<int, std::string>>;

class CoeffEvaluatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterCoefficientIirEvaluators();
        RegisterBlockEvaluators();
        RegisterEvaluator("SIGGEN", &StandInSource);
        Part("SIGGEN", "SG1", {});
        Signal(22050, TwoTones(600, 22050, 440, 3000));
    }
    void TearDown() override { RegisterEvaluator("SIGGEN", nullptr); }

    // An empty right channel makes the signal mono.
    void Signal(int rate, std::vector<double> left, std::vector<double> right = {}) {
        CurrentSignal() = {rate, std::move(left), std::move(right)};
    }

    // A part of the type fed by SG1 (or by `input`); its record gets the
    // strings given.
    void Part(const char* keyword, const char* partsNo, Strings strings,
              const char* input = "SG1") {
        ParamStore& store = doc.m_params;
        // The new record goes after those in use, so the first part of a type has index 0; the
        // tests count on that where they write strings with record number 0.
        const int r = store.GetCount(keyword);
        store.SetCount(keyword, r + 1);
        *store.String(keyword, r, 0) = partsNo;
        // String 1 names the input for the other types used here; the source has none.
        if (std::string(keyword) != "SIGGEN") *store.String(keyword, r, 1) = input;
        // Written last, so the strings given win over the input set above. Strings not mentioned
        // keep the record's defaults, which several tests rely on.
        for (const auto& [i, text] : strings)
            *store.String(keyword, r, i) = text.c_str();
    }
    // Empties the tables of the types (no stale record answers for a number).
    void Clear(std::initializer_list<const char*> keywords) {
        for (const char* k : keywords) {
            // Setting the count is not enough: the next Part starts at index 0 again and writes
            // only the strings it is given, so the others, the coefficients and the valid flag
            // must be back at their defaults.
            doc.m_params.SetCount(k, 0);
            for (int r = 0; r < kRecordsPerTable; ++r)
                doc.m_params.ResetRecord(k, r);
        }
    }
    template <class R> R& Record(const char* keyword, const char* partsNo) {
        ParamStore& store = doc.m_params;
        // The index found is used unchecked, so the part must exist, and R must be the struct that
        // the keyword's table holds.
        return store.Records<R>(keyword)[store.FindRecord(keyword, partsNo)];
    }
    CoeffFileParams& FileRecord(const char* keyword, const char* partsNo) {
        return Record<CoeffFileParams>(keyword, partsNo);
    }

    using Run = testkit::EngineRun;
    // With carry the filters go on from the state the previous run left, otherwise they start from
    // rest. The default capacity is above the longest signal used here, 4096 samples.
    Run Evaluate(const char* partsNo, bool carry = false, int capacity = 5000) {
        return testkit::EvaluateInRun(doc, partsNo, carry, capacity);
    }

    CPelkDoc doc;
    TempDir folder;
};

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol,
                const std::string& what) {
    // The sizes come first because the loop indexes want by the length of got. A failed ASSERT
    // leaves only this helper, at the first bad sample, and the test itself goes on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], want[i], tol) << what << ", sample " << i;
}

// The BIQUAD defaults a0 0.2, a1 0.5, a2 0.2, b1 -0.2, b2 0.1.
const Section kBiquadDefault{0.2, 0.5, 0.2, -0.2, 0.1};

TEST_F(CoeffEvaluatorTest, BiquadFiltersBothChannelsWithItsSectionAndStoresTheRate) {
    Part("BIQUAD", "BQ1", {});
    const std::vector<double> left = TwoTones(600, 32000, 440, 3000);
    const std::vector<double> right = TwoTones(600, 32000, 1200, 7000);
    // The rate differs from the 22050 used elsewhere, so the 32000 found in string 2 below must
    // have come from this input.
    Signal(32000, left, right);
    const Run run = Evaluate("BQ1");
    ASSERT_TRUE(run.desc.IsValid());
    EXPECT_EQ(run.desc.nSampleRate, 32000);
    EXPECT_EQ(run.desc.nChannels, 2);
    ExpectNear(run.Left(), Filter({kBiquadDefault}, left), 1e-9, "left");
    ExpectNear(run.Right(), Filter({kBiquadDefault}, right), 1e-9, "right");
    EXPECT_EQ(Record<BiquadParams>("BIQUAD", "BQ1").str[2], "32000");
    EXPECT_TRUE(run.texts.empty());

    // A mono input leaves the right channel as the input left it (silence).
    Signal(32000, left);
    const Run mono = Evaluate("BQ1");
    ASSERT_TRUE(mono.desc.IsValid());
    EXPECT_EQ(mono.Right(), std::vector<double>(left.size(), 0.0));
}

TEST_F(CoeffEvaluatorTest, BiquadQuantisesACopyForBitCountsFourToThirtyTwo) {
    const struct {
        const char* bits;
        // Both ends of the range are tested from each side: 4 and 32 quantise, while 3 and 33
        // count as switched off, like 0, and are not errors.
        int quantisedTo; // 0: not quantised
    } cases[] = {{"0", 0}, {"3", 0}, {"4", 4}, {"16", 16}, {"32", 32}, {"33", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        Clear({"BIQUAD"});
        Part("BIQUAD", "BQ1", {{13, c.bits}});
        Section want = kBiquadDefault;
        // The expected section is quantised coefficient by coefficient and then used for
        // filtering; the output samples themselves are not rounded.
        if (c.quantisedTo)
            for (double* v : {&want.a0, &want.a1, &want.a2, &want.b1, &want.b2})
                *v = Quantised(*v, c.quantisedTo);
        const Run run = Evaluate("BQ1");
        ASSERT_TRUE(run.desc.IsValid());
        // The pass-through sections are no coefficients: 32 bits do not overflow.
        EXPECT_TRUE(run.texts.empty());
        ExpectNear(run.Left(), Filter({want}, CurrentSignal().left), 1e-9, c.bits);
        // The typed coefficients stay as typed.
        EXPECT_EQ(Record<BiquadParams>("BIQUAD", "BQ1").str[4], "0.5");
    }
}

TEST_F(CoeffEvaluatorTest, AQuantisationOverflowGivesNoSignalAndOneMessage) {
    // 1.5 x 2^31 leaves the 32-bit range.
    Part("BIQUAD", "BQ1", {{4, "1.5"}, {13, "32"}});
    const Run run = Evaluate("BQ1");
    EXPECT_FALSE(run.desc.IsValid());
    EXPECT_EQ(run.texts,
              std::vector<std::string>{"BQ1 has Quantization Error!! \r\nDecrease the bits for "
                                       "Quantization.  \r\nThe integer has exceeded the limit. "});
    *doc.m_params.String("BIQUAD", 0, 13) = "31";
    // One bit fewer halves the scale: 1.5 x 2^30 = 1610612736 stays below 2^31 = 2147483648, so
    // the same coefficient now passes.
    EXPECT_TRUE(Evaluate("BQ1").desc.IsValid());
}

TEST_F(CoeffEvaluatorTest, LineOutBlocksCarryTheStateOtherRunsStartFromRest) {
    Part("BIQUAD", "BQ1", {});
    const std::vector<double> x = TwoTones(600, 22050, 440, 3000);
    // The reference is filtered in one go; its second half depends on the history of the first.
    const std::vector<double> whole = Filter({kBiquadDefault}, x);
    Signal(22050, {x.begin(), x.begin() + 300});
    // The output is not looked at. The run is there to leave the filter state behind for the next
    // block.
    Evaluate("BQ1", true);
    Signal(22050, {x.begin() + 300, x.end()});
    // Matches the whole reference from sample 300 on only if the state was carried across;
    // starting from rest, the first samples would differ.
    ExpectNear(Evaluate("BQ1", true).Left(), {whole.begin() + 300, whole.end()}, 1e-9,
               "second block");
    // The same block without carry has to ignore the state that the two runs before left behind.
    ExpectNear(Evaluate("BQ1", false).Left(), Filter({kBiquadDefault}, {x.begin() + 300, x.end()}),
               1e-9, "from rest");
}

// ---- BIQUAD8 and IIRFIL: their files through the parts ------------------

// The coefficients of a five-number BIQUAD8 file (one section).
const Section kFileSection{0.5, 0.25, 0.125, -0.5, 0.25};
// The separators are mixed on purpose: space, CR LF, tab, and LF followed by a space. The last
// number, 2.5e-1, is the 0.25 of b2 in exponent form.
const char* const kFiveNumbers = "0.5 0.25\r\n0.125\t-0.5\n 2.5e-1\n";

TEST_F(CoeffEvaluatorTest, Biquad8FiltersWithTheSectionsOfItsFile) {
    std::string forty;
    std::vector<Section> sections;
    for (int k = 0; k < 8; ++k) {
        // The sections differ from one another, a0 running from 0.5 to 0.57, so a wrong count or
        // mixed-up coefficients change the output.
        const Section s{0.5 + 0.01 * k, 0.1, -0.05 * k, -0.3, 0.1 + 0.01 * k};
        sections.push_back(s);
        // The order is that of the file: a0, a1, a2, b1, b2, section after section. Seventeen
        // significant digits bring each double back exactly.
        for (double v : {s.a0, s.a1, s.a2, s.b1, s.b2})
            forty += std::string(VFormatGeneral(v, 17)) + (k % 2 ? "\n" : " ");
    }
    const struct {
        const char* name;
        std::string bytes;
        // An empty list means that the signal goes through unchanged, which is what an empty file
        // gives: it is accepted, and the sections it does not fill pass through.
        std::vector<Section> want;
    } cases[] = {
        {"five numbers", kFiveNumbers, {kFileSection}},
        {"forty numbers", forty, sections},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear({"BIQUAD8"});
        Part("BIQUAD8", "B81", {{2, WriteScratch(folder, "c.txt", c.bytes)}, {3, "c.txt"}});
        const Run run = Evaluate("B81");
        ASSERT_TRUE(run.desc.IsValid());
        EXPECT_TRUE(run.texts.empty());
        ExpectNear(run.Left(), Filter(c.want, CurrentSignal().left), 1e-9, c.name);
        // The flag goes up once the file has been read; while it is up, later runs use the
        // coefficients in the record and leave the file alone.
        EXPECT_EQ(FileRecord("BIQUAD8", "B81").bCoeffsValid, 1);
        EXPECT_EQ(FileRecord("BIQUAD8", "B81").str[4], "22050");
    }
}

TEST_F(CoeffEvaluatorTest, IirFilFiltersWithTheDirectFormOfItsFile) {
    // The last coefficients, a9 and b9, are not zero, so the output is right only if the filter
    // reaches back the full nine samples.
    const std::string file = "a0 = 0.3\na1 = 0.2\na2 = -0.1\na3 = 0.05\na4 = 0\na5 = 0\na6 = 0\n"
                             "a7 = 0\na8 = 0\na9 = 0.01\nb1 = -0.5\nb2 = 0.2\nb3 = 0\nb4 = 0\n"
                             "b5 = 0\nb6 = 0\nb7 = 0\nb8 = 0\nb9 = -0.01\n";
    const double a[10] = {0.3, 0.2, -0.1, 0.05, 0, 0, 0, 0, 0, 0.01};
    // The file has no b0; the 0 in front only makes the index match the number in the name.
    const double b[10] = {0, -0.5, 0.2, 0, 0, 0, 0, 0, 0, -0.01};
    Part("IIRFIL", "IF1", {{2, WriteScratch(folder, "d.txt", file)}, {3, "d.txt"}});
    const std::vector<double> left = TwoTones(600, 22050, 440, 3000);
    const std::vector<double> right = TwoTones(600, 22050, 700, 5000);
    Signal(22050, left, right);
    const Run run = Evaluate("IF1");
    ASSERT_TRUE(run.desc.IsValid());
    ExpectNear(run.Left(), FilterDirect(a, b, left), 1e-9, "left");
    ExpectNear(run.Right(), FilterDirect(a, b, right), 1e-9, "right");
}

// n numbers, five to a line.
std::string Numbers(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += i % 5 == 4 ? "0.1\n" : "0.1 ";
    return out;
}

// Every way a file is refused, through each part: no signal, one message,
// the loaded flag stays clear; the file given next is read.
TEST_F(CoeffEvaluatorTest, ARefusedFileGivesNoSignalAndOneMessageUntilAGoodOneIsGiven) {
    // A complete file that lets the signal through. It is the good file for IIRFIL below, and with
    // one more line it is the file with a 20th coefficient. Its closing line end does not count as
    // a blank line, though an empty line of its own is refused.
    const std::string nineteen = "a0 = 1\na1 = 0\na2 = 0\na3 = 0\na4 = 0\na5 = 0\na6 = 0\na7 = "
                                 "0\na8 = 0\na9 = 0\nb1 = 0\nb2 = 0\nb3 = 0\nb4 = 0\nb5 = 0\nb6 = "
                                 "0\nb7 = 0\nb8 = 0\nb9 = 0\n";
    const std::string illegal = " is illegal format!!  \r\n";
    const struct {
        const char* keyword;
        const char* name;
        // Held as std::string because one case contains a NUL, at which a C string would end. The
        // oversized case is 2^20 + 1 = 1048577 spaces.
        std::string bytes;
        std::string message; // after "Coefficients file c.txt of P1"
    } cases[] = {
        {"BIQUAD8", "a word", "0.5 0.25 abc", illegal + "line 1: not a decimal number  "},
        {"BIQUAD8", "hexadecimal", "0x10", illegal + "line 1: not a decimal number  "},
        {"BIQUAD8", "41 numbers", Numbers(41),
         illegal + "line 9: more coefficients than the filter has  "},
        {"BIQUAD8", "a lone CR", "0.5\r0.25\n",
         illegal + "line 1: a CR that does not end a line  "},
        {"BIQUAD8", "a NUL", std::string("0.5\n0", 5) + '\0',
         illegal + "line 2: a control character  "},
        {"BIQUAD8", "too large", std::string((1 << 20) + 1, ' '),
         illegal + "the file is too large  "},
        {"IIRFIL", "no letter", "a0 = 1\n= 2\n", illegal + "line 2: no coefficient name  "},
        {"IIRFIL", "no equals", "a0 = 1\na1 2\n",
         illegal + "line 2: no \"=\" after the coefficient name  "},
        {"IIRFIL", "a blank line", "a0 = 1\n\n", illegal + "line 2: no coefficient name  "},
        {"IIRFIL", "a 20th coefficient", nineteen + "a0 = 3\n",
         illegal + "line 20: more coefficients than the filter has  "},
        {"IIRFIL", "a long line", "a0 = 1" + std::string(100, ' ') + "\n",
         illegal + "line 1: the line is too long  "},
        {"IIRFIL", "not a number", "a0 = x\n", illegal + "line 1: not a decimal number  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied because P1 names a part of either type, depending on the case.
        Clear({"BIQUAD8", "IIRFIL"});
        const std::string path = WriteScratch(folder, "c.txt", c.bytes);
        Part(c.keyword, "P1", {{2, path}, {3, "c.txt"}});
        // The second run must give the same message again: a refused file leaves the flag clear,
        // so it is read anew at the next run instead of being remembered as bad.
        for (int run = 0; run < 2; ++run) {
            const Run r = Evaluate("P1");
            EXPECT_FALSE(r.desc.IsValid());
            EXPECT_EQ(r.texts,
                      std::vector<std::string>{"Coefficients file c.txt of P1" + c.message});
            EXPECT_EQ(FileRecord(c.keyword, "P1").bCoeffsValid, 0);
        }
        // The good content goes under the same path and the record is not touched, so recovery
        // needs no visit to the dialog.
        WriteScratch(folder, "c.txt",
                     std::string(c.keyword) == "BIQUAD8" ? kFiveNumbers : nineteen);
        const Run good = Evaluate("P1");
        EXPECT_TRUE(good.desc.IsValid());
        EXPECT_TRUE(good.texts.empty());
        EXPECT_EQ(FileRecord(c.keyword, "P1").bCoeffsValid, 1);
    }
}

TEST_F(CoeffEvaluatorTest, AFileNotNamedFoundOrOpenedGivesNoSignalAndAsksAgainNextRun) {
    for (const char* keyword : {"BIQUAD8", "IIRFIL"}) {
        SCOPED_TRACE(keyword);
        Clear({"BIQUAD8", "IIRFIL"});
        Part(keyword, "P1", {});
        // A never-read record (IIRFIL's default a coefficients are all 1)
        // never filters.
        Run r = Evaluate("P1");
        EXPECT_FALSE(r.desc.IsValid());
        EXPECT_EQ(r.texts, std::vector<std::string>{"Coefficients file of P1 is not defined!!  "});

        // Not there: no message of its own, the user is asked where it is,
        // at every run until it is found.
        *doc.m_params.String(keyword, 0, 2) = folder.Path("gone.txt").c_str();
        *doc.m_params.String(keyword, 0, 3) = "gone.txt";
        for (int run = 0; run < 2; ++run) {
            r = Evaluate("P1");
            EXPECT_FALSE(r.desc.IsValid());
            EXPECT_TRUE(r.texts.empty());
            // An ASSERT, because the lines below index the first request.
            ASSERT_EQ(r.requests.size(), 1u);
            EXPECT_STREQ(r.requests[0].keyword, keyword);
            EXPECT_EQ(r.requests[0].partsNo, "P1");
            EXPECT_EQ(r.requests[0].name, "gone.txt");
            EXPECT_EQ(r.requests[0].filter, "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||");
        }

        // There, but not a file that opens.
        std::filesystem::create_directory(folder.Path("dir.txt"));
        *doc.m_params.String(keyword, 0, 2) = folder.Path("dir.txt").c_str();
        *doc.m_params.String(keyword, 0, 3) = "dir.txt";
        // A directory exists under its path but cannot be read as a file. That separates the two
        // outcomes: a path that is not there asks the user, one that is there but does not open
        // gives a message.
        r = Evaluate("P1");
        EXPECT_FALSE(r.desc.IsValid());
        EXPECT_EQ(r.texts, std::vector<std::string>{
                               "Coefficients file dir.txt of P1 can not be opened!!  "});
        EXPECT_EQ(FileRecord(keyword, "P1").bCoeffsValid, 0);

        // An invalid input is passed on before any file is looked at.
        *doc.m_params.String(keyword, 0, 1) = "";
        // The path still points at the directory, which would give its message if the file were
        // tried; no text shows that the evaluator stopped at the input.
        r = Evaluate("P1");
        EXPECT_FALSE(r.desc.IsValid());
        EXPECT_TRUE(r.texts.empty());
    }
}

TEST_F(CoeffEvaluatorTest, AReadFileIsKeptUnquantisedAndTheBitCountAppliesAtOnce) {
    Part("BIQUAD8", "B81", {{2, WriteScratch(folder, "c.txt", kFiveNumbers)}, {3, "c.txt"}});
    // This run reads the file and raises the flag on which the rest of the test depends.
    ASSERT_TRUE(Evaluate("B81").desc.IsValid());
    // Edited on disk: the coefficients read are kept until the dialog's OK
    // clears the flag.
    WriteScratch(folder, "c.txt", "1 0 0 0 0");
    ExpectNear(Evaluate("B81").Left(), Filter({kFileSection}, CurrentSignal().left), 1e-9, "kept");

    *doc.m_params.String("BIQUAD8", 0, 10) = "5";
    Section q = kFileSection;
    for (double* v : {&q.a0, &q.a1, &q.a2, &q.b1, &q.b2})
        *v = Quantised(*v, 5);
    ExpectNear(Evaluate("B81").Left(), Filter({q}, CurrentSignal().left), 1e-9, "5 bits");
    // Quantising works on a copy, so the record still has the value from the file.
    EXPECT_EQ(FileRecord("BIQUAD8", "B81").cascade.a2[0], 0.125);
    *doc.m_params.String("BIQUAD8", 0, 10) = "0";
    // The file on disk now holds other numbers, so getting the old section back shows that it came
    // from the record and not from a second read.
    ExpectNear(Evaluate("B81").Left(), Filter({kFileSection}, CurrentSignal().left), 1e-9, "off");

    // Does by hand what OK in the parameter dialog does.
    FileRecord("BIQUAD8", "B81").bCoeffsValid = 0;
    // The file now says 1 0 0 0 0, which is a0 = 1 and nothing else. The output is the input
    // itself, so the tolerance can be zero.
    ExpectNear(Evaluate("B81").Left(), CurrentSignal().left, 0, "read again");
}

// ---- the equalisers -------------------------------------------------------

TEST_F(CoeffEvaluatorTest, EqualisersFilterWithTheCookbookSectionAtTheInputsRate) {
    const struct {
        const char* keyword;
        Strings strings; // beyond the defaults
        // Arguments that the strings do not set are the record's defaults: LOWSH, given nothing,
        // is expected at 1000 Hz with gain 10 and slope 1. NOTCH is given a gain of 40, which must
        // not show in the result.
        Section want;
    } cases[] = {
        {"LOWSH", {}, cookbook::Shelf(22050, 1000, 10, 1, false)},
        {"HIGHSH", {{5, "0.5"}}, cookbook::Shelf(22050, 1000, -20, 0.5, true)},
        {"PEAKING", {}, cookbook::Peaking(22050, 3000, 15, 5)},
        {"NOTCH", {{4, "40"}}, cookbook::Notch(22050, 3000, 5)}, // no gain of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        Clear({"LOWSH", "HIGHSH", "PEAKING", "NOTCH"});
        // The stored rate is not what the section is designed for.
        Part(c.keyword, "EQ1", c.strings);
        *doc.m_params.String(c.keyword, 0, 2) = "48000";
        const Run run = Evaluate("EQ1");
        ASSERT_TRUE(run.desc.IsValid());
        EXPECT_TRUE(run.texts.empty());
        ExpectNear(run.Left(), Filter({c.want}, CurrentSignal().left), 1e-8, c.keyword);
        // The run has replaced the 48000 stored above by the rate of its input.
        EXPECT_EQ(Record<IirEqParams>(c.keyword, "EQ1").str[2], "22050");
    }
}

TEST_F(CoeffEvaluatorTest, AnEqualiserDesignsAgainWhenTheRateChanges) {
    Part("PEAKING", "PK1", {{11, "12"}});
    auto want = [](double fs) {
        Section s = cookbook::Peaking(fs, 3000, 15, 5);
        // The expected section is designed in full precision first and rounded to 12 bits
        // afterwards, in the same order as the evaluator, which keeps the exact design in the
        // record.
        for (double* v : {&s.a0, &s.a1, &s.a2, &s.b1, &s.b2})
            *v = Quantised(*v, 12);
        return s;
    };
    // Going back to 22050 at the end shows that a design is kept only for the rate it was made
    // for, not for any rate seen before.
    for (int rate : {22050, 44100, 22050}) {
        SCOPED_TRACE(rate);
        Signal(rate, TwoTones(600, rate, 440, 3000));
        ExpectNear(Evaluate("PK1").Left(), Filter({want(rate)}, CurrentSignal().left), 1e-8, "");
        // The record keeps the section unquantised, for the rate it was made for.
        const IirEqParams& rec = Record<IirEqParams>("PEAKING", "PK1");
        EXPECT_NEAR(rec.cascade.a0[0], cookbook::Peaking(rate, 3000, 15, 5).a0, 1e-12);
        // The rate kept here is what tells a later run that the stored section no longer fits its
        // input.
        EXPECT_EQ(rec.designedRate, rate);
        EXPECT_EQ(rec.cascade.a0[1], 1.0); // section 1 passes through
    }
}

TEST_F(CoeffEvaluatorTest, AnEqualiserRefusesACutoffAtNyquistOfTheInputOrAShapeOfZeroOrBelow) {
    const std::string change = "  \r\nChange parameters of EQ1";
    const std::string nyquist =
        "Cutoff frequency needs to be   \r\nsmaller than Nyquist frequency!!" + change;
    const struct {
        const char* keyword;
        // In the last case slope 3 is refused because of its gain. With A = 10^(20/40) = 3.162, (A
        // + 1/A)(1/3 - 1) + 2 is about -0.32, and the design needs the square root of that. At the
        // default gain of 10 the same sum is about 0.44.
        Strings strings;
        std::string message;
    } cases[] = {
        {"LOWSH", {{3, "11025"}}, nyquist},                 // exactly half of 22050
        {"PEAKING", {{3, "12000"}, {2, "48000"}}, nyquist}, // below half the stored rate only
        {"NOTCH", {{3, "0"}}, "Cutoff frequency needs to be   \r\nbigger than 0 Hz!!" + change},
        {"HIGHSH", {{5, "0"}}, "Slope needs to be   \r\nbigger than 0!!" + change},
        {"LOWSH", {{5, "-1"}}, "Slope needs to be   \r\nbigger than 0!!" + change},
        {"PEAKING", {{5, "0"}}, "Q needs to be   \r\nbigger than 0!!" + change},
        {"NOTCH", {{5, "-2"}}, "Q needs to be   \r\nbigger than 0!!" + change},
        {"LOWSH", {{4, "20"}, {5, "3"}}, "Slope is too steep   \r\nfor this Gain!!" + change},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Clear({"LOWSH", "HIGHSH", "PEAKING", "NOTCH", "ADDER"});
        Part(c.keyword, "EQ1", c.strings);
        // Evaluated twice in one run (two chains), it is told once.
        Part("ADDER", "AD1", {{2, "EQ1"}, {8, "1"}, {9, "1"}}, "EQ1");
        // EQ1 is evaluated directly and then through an adder that takes it on both inputs. The
        // adder passes the failure on, and the message appears once in either run.
        for (const char* partsNo : {"EQ1", "AD1"}) {
            const Run run = Evaluate(partsNo);
            EXPECT_FALSE(run.desc.IsValid());
            EXPECT_EQ(run.texts, std::vector<std::string>{c.message});
        }
        const IirEqParams& rec = Record<IirEqParams>(c.keyword, "EQ1");
        EXPECT_EQ(rec.bCoeffsValid, 0);
        // A refused design leaves nothing of itself in the record; the first section still passes
        // the signal through.
        EXPECT_EQ(rec.cascade.a0[0], 1.0);
    }
}

// The equalisers in series: the spectrum of the impulse response of PEAKING
// then LOWSH is the product of the two sections' frequency responses.
TEST_F(CoeffEvaluatorTest, EqualisersInSeriesGiveTheProductOfTheirResponses) {
    Part("PEAKING", "PK1", {{3, "2500"}, {4, "-9"}, {5, "2"}});
    // LS1 takes PK1 as its input, so evaluating LS1 runs both filters.
    Part("LOWSH", "LS1", {{3, "400"}, {4, "6"}, {5, "0.8"}}, "PK1");
    const int n = 4096; // both sections have decayed to far below 1e-12 by then
    // For a single impulse the output is the impulse response of the chain, from which the
    // response at a chosen frequency can be summed.
    Signal(44100, Impulse(n));
    const Run run = Evaluate("LS1");
    ASSERT_TRUE(run.desc.IsValid());
    const Section peak = cookbook::Peaking(44100, 2500, -9, 2);
    const Section shelf = cookbook::Shelf(44100, 400, 6, 0.8, false);
    // The list takes in zero, the shelf's 400 Hz, the peak's 2500 Hz and points well away from
    // both.
    for (double f : {0.0, 100.0, 400.0, 1000.0, 2500.0, 6000.0, 15000.0}) {
        const double w = 2 * M_PI * f / 44100;
        std::complex<double> h;
        // The Fourier sum is written out for one frequency at a time, so f need not be a multiple
        // of 44100 / 4096, about 10.8 Hz.
        for (int i = 0; i < n; ++i)
            h += run.out[0][i] * std::polar(1.0, -w * i);
        const std::complex<double> want = peak.At(w) * shelf.At(w);
        // The complex values are subtracted before the magnitude is taken, so an error in phase
        // fails as well as one in gain.
        EXPECT_NEAR(std::abs(h - want), 0.0, 1e-9) << f << " Hz";
    }
}

} // namespace
