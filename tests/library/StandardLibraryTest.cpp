/*
 * Loads the standard part library twice, from its text source and from its compiled form, and
 * requires both to give the same dump. The compiled form is then checked against the schematic's
 * table of part types: each type needs an entry with the expected pins, a symbol of matching size
 * and a distinct prefix. The fixture loads both forms with letter pins read as the netlist
 * generator does, through a static switch that it sets back afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "library/LibraryFile.h"
#include "library/PartLib.h"
#include "schematic/PartTypes.h"
#include "tests/library/LibraryDump.h"

namespace {

// The text comes from the source tree and the compiled library from the build tree, so the build
// must have produced the latter before these tests run.
const std::string kSource = std::string(VELMORA_SOURCE_DIR) + "/library/VMCMP1.ZPT";
const std::string kCompiled = std::string(VELMORA_BINARY_DIR) + "/bin/VMCMP1.LIB";

class StandardLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read as the netlist generator reads it: output pins are "O".
        CPartLib::SetLetterPinZeroAlone(true);
        // A failed ASSERT here skips the test body, while TearDown still runs and resets the
        // switch.
        ASSERT_EQ(m_text.Load(kSource.c_str(), nullptr, 1), 1) << kSource;
        ASSERT_EQ(m_binary.Load(kCompiled.c_str(), nullptr, 1), 1) << kCompiled;
    }
    void TearDown() override { CPartLib::SetLetterPinZeroAlone(false); }
    CPartLib m_text, m_binary;
};

TEST_F(StandardLibrary, SourceAndCompiledFormsDescribeTheSameParts) {
    EXPECT_EQ(DumpLibrary(m_text), DumpLibrary(m_binary));
    // The program's own reading differs only in the letter pins.
    CPartLib::SetLetterPinZeroAlone(false);
    CPartLib program;
    ASSERT_EQ(program.Load(kCompiled.c_str(), nullptr, 1), 1);
    CPartIndex* siggen = nullptr;
    for (int i = 0; i < program.GetCount(); ++i)
        if (program.GetEntry(i)->Name() == "SIGGEN") siggen = program.GetEntry(i);
    ASSERT_NE(siggen, nullptr);
    // The same output pin reads "-O" under the fixture's setting, as the next test expects, and
    // "-O0" with the switch off.
    EXPECT_STREQ(siggen->GetPinNumber(0, 0), "-O0");
}

TEST_F(StandardLibrary, HoldsEveryPartTypeWithThePinsTheAnalysisExpects) {
    // A part type in none of these three sets is expected to have one input on the left and one
    // output on the right. A new type with other pins must be added to a set.
    const std::set<std::string> sources = {"SIGGEN", "TXTIN", "WAVIN", "LINEIN", "GENER", "BMPIN"};
    const std::set<std::string> sinks = {"TXTOUT", "WAVOUT", "FFTMON", "LINEOUT",
                                         "SCOPE",  "BMPOUT", "HIST"};
    const std::set<std::string> twoInputs = {"ADDER", "SUBTR", "MULTI2"};
    std::set<std::string> prefixes;
    auto find = [&](const std::string& name) -> const CPartIndex* {
        for (int i = 0; i < m_binary.GetCount(); ++i)
            if (m_binary.GetEntry(i)->Name() == name) return m_binary.GetEntry(i);
        return nullptr;
    };
    // (pin number, side) of every pin.
    auto pins = [](const CPartIndex& e) {
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < e.GetPinCount(); ++i) {
            // A pin without a number becomes "?", which fails the comparison instead of building a
            // string from null.
            const char* n = e.GetPinNumber(i, 0);
            out.emplace_back(n ? n : "?", PinSide(e.GetPinType(i)));
        }
        return out;
    };
    using P = std::vector<std::pair<std::string, int>>;
    for (int t = 0; t < kPartTypeCount; ++t) {
        const std::string name = GetPartType(t).keyword;
        const CPartIndex* e = find(name);
        ASSERT_NE(e, nullptr) << name;
        if (sources.count(name))
            EXPECT_EQ(pins(*e), (P{{"-O", kPinSideRight}})) << name;
        else if (sinks.count(name))
            EXPECT_EQ(pins(*e), (P{{"-I1", kPinSideLeft}})) << name;
        else if (twoInputs.count(name))
            EXPECT_EQ(pins(*e),
                      (P{{"-I1", kPinSideLeft}, {"-I2", kPinSideLeft}, {"-O", kPinSideRight}}))
                << name;
        else
            EXPECT_EQ(pins(*e), (P{{"-I1", kPinSideLeft}, {"-O", kPinSideRight}})) << name;
        // A symbol covering the body, and a prefix of its own that leaves
        // room for two digits within the 7 characters of a parts number.
        const PartBitmap* bm = e->GetBitmap();
        ASSERT_NE(bm, nullptr) << name;
        // Ten pixels for each grid unit, plus one so that the pixels on both edges are counted: a
        // 4 x 3 part needs a 41 x 31 symbol.
        EXPECT_EQ(bm->width, e->GetSize().cx * 10 + 1) << name;
        EXPECT_EQ(bm->height, e->GetSize().cy * 10 + 1) << name;
        std::string prefix = e->GetRefPrefix();
        EXPECT_TRUE(prefix.size() >= 4 && prefix.size() <= 7 && prefix[0] != '-') << name;
        // insert reports false for a value already present, so no two types may share their first
        // two characters: ABCD and ABEF would clash.
        EXPECT_TRUE(prefixes.insert(prefix.substr(0, 2)).second) << name << " " << prefix;
    }
    for (const char* power : {"VCC", "VDD", "GND", "VEE", "VSS"}) {
        const CPartIndex* e = find(power);
        ASSERT_NE(e, nullptr) << power;
        EXPECT_EQ(e->GetRefPrefix(), "-") << power; // power symbols take no parts number
        EXPECT_EQ(e->GetPinCount(), 1) << power;
        EXPECT_NE(e->GetBitmap(), nullptr) << power;
    }
    // Every type and power symbol was found above, so this count catches surplus entries.
    EXPECT_EQ(m_binary.GetCount(), kPartTypeCount + 5);
}

} // namespace
