// When the analysis runs, where the netlist goes, and what each way the
// generator can fail leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "fw/core/paths.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkPart.h"
#include "tests/sim_analysis/AnalysisTestSupport.h"

namespace {

using namespace alz_test;
namespace fs = std::filesystem;

// One ADDER named A1 and no nets. The name differs from the OLD part that the fixture binds, so a
// test can tell a new binding from a leftover one even though both leave one ADDER record.
const char* const kNetlist = "$PACKAGES\r\n! ADDER; A1\r\n$NETS\r\n$END\r\n";

// Every test starts from the leftovers of an earlier analysis, so both outcomes show: a finished
// run must replace them, a stopped run must leave them alone. The table tests call SetUp again for
// each row, so whatever a row changes must be restored there.
class AnalysisRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testkit::FreshTestDir("alz_run");
        schematic = (dir / "filter.VL2").string();
        netlist = (dir / "filter.NET").string();
        generator.netlist = kNetlist;
        // What an earlier analysis left: a bound part, a set flag and its
        // netlist.
        Bind(doc.m_params, {{"ADDER", "OLD", "", ""}});
        doc.m_bFeedbackLoop = 1;
        WriteAll(netlist, "old netlist");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The store and the flags as the earlier analysis left them.
    void ExpectUntouched() {
        // The count alone proves nothing, as a finished run also ends with one ADDER. Only
        // together with the name OLD does it show that the store was left alone.
        EXPECT_EQ(doc.m_params.GetCount("ADDER"), 1);
        EXPECT_EQ(Str(doc.m_params, "ADDER", "OLD", 0), "OLD");
        EXPECT_EQ(doc.m_bFeedbackLoop, 1);
        EXPECT_EQ(ReadAll(netlist), "old netlist");
    }

    fs::path dir;
    std::string schematic, netlist;
    CPelkDoc doc;
    // No test hands the fake to the code under test. It stands in for the generator simply by
    // being a member here, and records the loads and calls it receives.
    FakeGenerator generator;
};

// Unsaved drawing changes are judged before the path: a changed document that was never saved is
// Refused with a message, while an unchanged one without a path ends silently as NotSaved.
TEST_F(AnalysisRunTest, GateDecidesFromTheModifiedFlagsAndThePathAlone) {
    struct Row {
        const char* name;
        bool modified;
        int paramsOnly;
        // Never alters the outcome: rows that differ only in this flag expect the same result, so
        // a forced analysis still refuses drawing changes.
        int forced;
        bool saved; // the document has a file path
        AnalysisOutcome outcome;
        AnalysisMessages messages;
    };
    const AnalysisMessage refused = Plain("Save the schematic before you see new result.  ");
    const Row rows[] = {
        {"saved and unchanged", false, 0, 0, true, AnalysisOutcome::Done, {}},
        {"parameter changes only", true, 1, 0, true, AnalysisOutcome::Done, {}},
        {"after a Save", false, 0, 1, true, AnalysisOutcome::Done, {}},
        {"drawing changes", true, 0, 0, true, AnalysisOutcome::Refused, {refused}},
        {"drawing changes after a Save", true, 0, 1, true, AnalysisOutcome::Refused, {refused}},
        {"drawing changes, never saved", true, 0, 0, false, AnalysisOutcome::Refused, {refused}},
        {"never saved", false, 0, 0, false, AnalysisOutcome::NotSaved, {}},
        {"never saved, Save cancelled", false, 0, 1, false, AnalysisOutcome::NotSaved, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row that ends in Done binds A1 and clears the loop flag. Without a new set-up the next
        // refused row would fail in ExpectUntouched, which looks for OLD and a flag of 1.
        SetUp();
        doc.SetModifiedFlag(row.modified);
        doc.m_bParamsOnlyModified = row.paramsOnly;
        doc.m_bForceAnalysis = row.forced;
        doc.m_strFilePath = row.saved ? schematic.c_str() : "";
        // Drops the calls recorded for earlier rows; otherwise the second Done row would find two
        // calls where one is expected.
        generator.Reset();

        AnalysisMessages messages;
        EXPECT_EQ(AnalyseDocument(doc, messages), row.outcome);
        EXPECT_EQ(messages, row.messages);
        if (row.outcome == AnalysisOutcome::Done) {
            ASSERT_EQ(generator.calls.size(), 1u);
            EXPECT_EQ(generator.calls[0].schematic, schematic);
            EXPECT_EQ(generator.calls[0].netlist, netlist);
            // Still one record, now A1: the new netlist replaces the old binding instead of adding
            // to it, which would give 2.
            EXPECT_EQ(doc.m_params.GetCount("ADDER"), 1);
            EXPECT_EQ(Str(doc.m_params, "ADDER", "A1", 0), "A1");
            EXPECT_EQ(doc.m_params.FindRecord("ADDER", "OLD"), -1);
            EXPECT_EQ(doc.m_bFeedbackLoop, 0);
        } else {
            EXPECT_TRUE(generator.calls.empty());
            ExpectUntouched();
        }
    }
}

// A schematic that was saved under a name holding "Untitled" is a saved
// schematic like any other.
TEST_F(AnalysisRunTest, SavedUntitledSchematicIsAnalysed) {
    // Only the path is set and no schematic is written to disk, which is enough because the fake
    // generator supplies the netlist.
    doc.m_strFilePath = (dir / "Untitled1.VL2").string().c_str();
    doc.m_strFileName = "Untitled1.VL2";
    AnalysisMessages messages;
    EXPECT_EQ(AnalyseDocument(doc, messages), AnalysisOutcome::Done);
    ASSERT_EQ(generator.calls.size(), 1u);
    EXPECT_EQ(generator.calls[0].netlist, (dir / "Untitled1.NET").string());
}

// The generator is called with the program's switches: the library list
// from the INI file, no power-symbol library, the sectioned form.  It is
// loaded by absolute path from the program's folder.
TEST_F(AnalysisRunTest, GeneratorIsLoadedFromTheProgramFolderAndCalledWithTheProgramsSwitches) {
    doc.m_strFilePath = schematic.c_str();
    AnalysisMessages messages;
    ASSERT_EQ(AnalyseDocument(doc, messages), AnalysisOutcome::Done);
    ASSERT_EQ(generator.loadPaths.size(), 1u);
    // The folder and file name are joined without a separator, so the folder string has to end in
    // one.
    EXPECT_EQ(generator.loadPaths[0],
              std::string(fw::GetProgramFolder().str()) + "libQuorGenNet.so");
    ASSERT_EQ(generator.calls.size(), 1u);
    EXPECT_EQ(generator.calls[0].useIni, 1);
    EXPECT_EQ(generator.calls[0].powerSymbols, 0);
    EXPECT_EQ(generator.calls[0].csv, 0);
    EXPECT_EQ(generator.loads, 1);
    EXPECT_EQ(generator.unloads, 1);
}

// Each row meets the same failure twice, first through CreateNetlistFile for the exact reason and
// then through AnalyseDocument, which reports them all as NoNetlist with the same messages.
TEST_F(AnalysisRunTest, FailedCreationKeepsTheOldNetlistAndTheStoreAndSaysWhy) {
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and receive the fake and
        // the netlist path as arguments.
        void (*arrange)(FakeGenerator&, const std::string& netlist);
        NetlistCreation creation;
        bool called; // CreateNetList was reached
        AnalysisMessages messages;
    };
    const Row rows[] = {
        {"library missing",
         [](FakeGenerator& g, const std::string&) { g.libraryMissing = true; },
         NetlistCreation::NoLibrary,
         false,
         {Plain("QuorGenNet.dll not found.  ")}},
        {"export missing",
         [](FakeGenerator& g, const std::string&) { g.symbolMissing = true; },
         NetlistCreation::NoFunction,
         false,
         {Plain("Function CreateNetList not found.  \r\nCheck version of QuorGenNet.dll.  ")}},
        {"netlist not writable",
         [](FakeGenerator&, const std::string& netlist) {
             // A folder where the netlist should be (a read-only file would
             // not stop a test that runs as root).
             fs::remove(netlist);
             fs::create_directory(netlist);
             // The file keeps the folder from being empty, so a plain remove cannot clear it away,
             // and its text shows afterwards that nothing inside was touched.
             WriteAll(fs::path(netlist) / "inside", "old netlist");
         },
         NetlistCreation::NotWritable,
         false,
         {Plain(
             "Failed to create new netlist.  \r\nCheck if *.NET is being used or Read-Only.  ")}},
        {"generator fails and says why",
         [](FakeGenerator& g, const std::string&) {
             g.result = 0;
             // The generator's own text takes the place of the general "Failed to create new
             // netlist" message, which appears only when the generator says nothing, as in the
             // next row.
             g.says = "Libraries do not have Component \"XYZ\".  ";
         },
         NetlistCreation::GeneratorFailed,
         true,
         {{"Libraries do not have Component \"XYZ\".  ", 0x0030}}},
        {"generator fails silently",
         [](FakeGenerator& g, const std::string&) { g.result = 0; },
         NetlistCreation::GeneratorFailed,
         true,
         {Plain("Failed to create new netlist.  ")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Also clears away the folder that the "not writable" row leaves at the netlist path,
        // where the old netlist has to be written again as a file.
        SetUp();
        FakeGenerator& fake = generator;
        // Must come before arrange, whose switches it would otherwise undo.
        fake.Reset();
        row.arrange(fake, netlist);
        doc.m_strFilePath = schematic.c_str();

        AnalysisMessages created;
        EXPECT_EQ(CreateNetlistFile(schematic.c_str(), netlist.c_str(), created), row.creation);
        EXPECT_EQ(created, row.messages);
        // Checked before the second run below, which adds a call of its own in the rows that reach
        // the generator.
        EXPECT_EQ(fake.calls.size(), row.called ? 1u : 0u);
        // The unwritable netlist is noticed with the library already loaded, so that row also
        // counts one load, and every load must be matched by an unload even on failure.
        EXPECT_EQ(fake.loads, row.creation == NetlistCreation::NoLibrary ? 0 : 1);
        EXPECT_EQ(fake.unloads, fake.loads);

        // The whole analysis stops there, the store and flags as they were.
        AnalysisMessages messages;
        EXPECT_EQ(AnalyseDocument(doc, messages), AnalysisOutcome::NoNetlist);
        EXPECT_EQ(messages, row.messages);
        EXPECT_EQ(fake.unloads, fake.loads);
        EXPECT_EQ(doc.m_params.GetCount("ADDER"), 1);
        EXPECT_EQ(Str(doc.m_params, "ADDER", "OLD", 0), "OLD");
        EXPECT_EQ(doc.m_bFeedbackLoop, 1);
        if (fs::is_directory(netlist))
            EXPECT_EQ(ReadAll(fs::path(netlist) / "inside"), "old netlist");
        else
            EXPECT_EQ(ReadAll(netlist), "old netlist");
        // The write test leaves no file of its own behind.
        size_t files = 0;
        // The iterator does not descend, so the folder of the "not writable" row counts as one
        // entry, like the netlist file in the others. The schematic is never written; a leftover
        // trial file would make the count 2.
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
            ++files;
        EXPECT_EQ(files, 1u);
    }
}

TEST(NetlistPath, ReplacesTheFinalExtensionAndNeverNamesTheSchematic) {
    struct Row {
        const char* schematic;
        const char* netlist;
    };
    // Only a dot inside the file name, and not at its start, begins an extension: "/d.x/noext" and
    // "/d/.VL2" get .NET appended. A schematic already ending in .NET, in either case, also has it
    // appended, since replacing it would name the schematic itself and the netlist would overwrite
    // it. An empty path stays empty.
    const Row rows[] = {
        {"/d/filter.VL2", "/d/filter.NET"},
        {"/d/filter.vl2", "/d/filter.NET"},
        {"/d/NETWORK.VL2", "/d/NETWORK.NET"},
        {"/d/two.dots.VL2", "/d/two.dots.NET"},
        {"/d/other.sch", "/d/other.NET"},
        {"/d.x/noext", "/d.x/noext.NET"},
        {"/d/.VL2", "/d/.VL2.NET"},
        {"/d/trail.", "/d/trail.NET"},
        {"/d/x.NET", "/d/x.NET.NET"},
        {"/d/x.net", "/d/x.net.NET"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NetlistPathFor(row.schematic), CString(row.netlist)) << row.schematic;
}

} // namespace

namespace {

// Two parts never share a record: parts numbers that placed parts share are
// refused before any netlist is made.
TEST_F(AnalysisRunTest, SharedPartsNumbersRefuseTheAnalysis) {
    struct Placed {
        const char* name;
        const char* number;
        bool deleted = false;
    };
    struct Row {
        const char* what;
        std::vector<Placed> parts;
        std::vector<CString> duplicates;
    };
    // Parts that are not blocks may share a number if their names match, as the two GATE parts do,
    // but RES and CAP may not. Blocks may never share one. The last row fixes the order: A1 is the
    // first number to repeat, at the third part, yet D1 is listed first because it appears first
    // in the drawing.
    const Row rows[] = {
        {"two blocks of one type", {{"ADDER", "A1"}, {"ADDER", "A1"}}, {"A1"}},
        {"blocks of two types", {{"ADDER", "A1"}, {"DELAY", "A1"}}, {"A1"}},
        {"a block and another part", {{"RES", "A1"}, {"ADDER", "A1"}}, {"A1"}},
        {"two other parts of different names", {{"RES", "U1"}, {"CAP", "U1"}}, {"U1"}},
        {"blocks of one package", {{"GATE", "U1"}, {"GATE", "U1"}}, {}},
        {"a power symbol", {{"GND", "A1"}, {"ADDER", "A1"}}, {}},
        {"a deleted part kept for undo", {{"ADDER", "A1", true}, {"ADDER", "A1"}}, {}},
        {"parts without numbers", {{"ADDER", ""}, {"ADDER", ""}}, {}},
        {"each number named once, in order",
         {{"DELAY", "D1"}, {"ADDER", "A1"}, {"ADDER", "A1"}, {"DELAY", "D1"}, {"ADDER", "A1"}},
         {"D1", "A1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new document for each row keeps the parts of earlier rows out of the search and leaves
        // the fixture's document unused for the full analysis below.
        CPelkDoc placed;
        for (const Placed& p : row.parts) {
            auto* part = new CPelkPart;
            part->m_pszPartName = p.name;
            part->m_pszPartNumber = p.number;
            if (p.deleted) part->m_nFlags |= kPelkDeleted;
            placed.GetLevelList(0)->push_back(part);
        }
        EXPECT_EQ(FindDuplicatePartsNumbers(placed), row.duplicates);
    }

    // The same rule through the whole analysis. The clone carries the number A1 too, and although
    // it is in the floating list and not yet on a level, it counts as a second user of that
    // number.
    auto* a = new CPelkPart;
    a->m_pszPartName = "ADDER";
    a->m_pszPartNumber = "A1";
    doc.GetLevelList(0)->push_back(a);
    doc.GetFloatingList().push_back(a->Clone()); // pasted, still floating
    doc.m_strFilePath = schematic.c_str();
    AnalysisMessages messages;
    EXPECT_EQ(AnalyseDocument(doc, messages), AnalysisOutcome::DuplicateNumbers);
    EXPECT_EQ(messages, AnalysisMessages{Plain("The Parts Number A1 is used by more than one "
                                               "component.  \r\nPlease edit the schematic and "
                                               "SAVE it again.  ")});
    // The refusal comes before the generator library is even loaded, so the old netlist, the store
    // and the flags all survive.
    EXPECT_EQ(generator.loads, 0);
    ExpectUntouched();
}

} // namespace
