// The whole analysis on a schematic drawn with the program's document code
// from the standard part library, saved, and analysed through the built
// netlist generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fw/core/DynLoad.h"
#include "fw/dlg/MessageBox.h"
#include "fw/wnd/HeadlessHost.h"
#include "library/Library.h"
#include "platform/os/DynamicLibrary.h"
#include "platform/os/LibraryLoader.h"
#include "res/Resources.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "sim/sim.h"
#include "tests/sim_analysis/AnalysisTestSupport.h"
#include "tests/support/BuiltGenerator.h"

namespace {

using namespace alz_test;
namespace fs = std::filesystem;

const std::string kBin = VELMORA_BINARY_DIR "/bin/";

// The connection point of the part's pin with this number.
bool PinPoint(const CPelkPart& part, const char* number, CPoint& out) {
    const auto* entry = static_cast<const CPartIndex*>(part.m_pLibEntry);
    for (int i = 0; i < entry->GetPinCount(); ++i) {
        const char* pin = entry->GetPinNumber(i, 0);
        if (pin && (*pin == '+' || *pin == '-')) ++pin;
        if (pin && std::string(pin) == number) return part.GetPinPosition(i, out) != 0;
    }
    return false;
}

class AnalysisEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::StartHost(host);
        RegisterProgramResources();
        fw::InstallMessageBoxes();
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::TakeMessageBoxLog();
        dir = testkit::FreshTestDir("alz_e2e");
        // Parts are placed from the library's text source (pins known by
        // their numbers, as make_demo does); the generator reads the built
        // library.
        auto lib = std::make_unique<CPartLib>();
        ASSERT_TRUE(lib->Load(VELMORA_SOURCE_DIR "/library/VMCMP1.ZPT", nullptr, 1));
        ThePartLibraries().SetSlot(0, std::move(lib));
        // The generator takes its libraries from the INI beside the schematic.
        WriteAll(dir / "VELMORA.INI", "[LIBRARY]\r\nLIB0=" + kBin + "VMCMP1.LIB\r\n");
        doc.m_pfnMessageBox = [](const char* text, UINT) {
            ADD_FAILURE() << text;
            return IDCANCEL;
        };
        doc.m_pfnFindPart = [](const char* name) -> const PelkPartEntry* { return FindPart(name); };
        ASSERT_TRUE(doc.OnNewDocument());
    }
    void TearDown() override {
        doc.DeleteContents();
        FreePartLibraries();
        fw::SetMessageBoxAutoAnswer(false);
        fw::TakeMessageBoxLog();
        testkit::CloseAllWindows();
        testkit::StopHost();
        fs::remove_all(dir);
    }

    // Places a chain of parts left to right at height y, each part's O pin
    // wired to the I1 pin of the next.
    void PlaceChain(int y, std::vector<std::pair<const char*, const char*>> parts) {
        CPoint lastOut;
        int x = 200;
        for (size_t k = 0; k < parts.size(); ++k, x += 200) {
            CPartIndex* entry = FindPart(parts[k].first);
            ASSERT_NE(entry, nullptr) << parts[k].first;
            auto* part = new CPelkPart;
            part->SetFromLibraryEntry(entry, 0, &doc.m_params);
            part->m_pszPartNumber = parts[k].second;
            part->SetPosition(CPoint(x, y));
            CPoint in, out;
            const bool hasIn = PinPoint(*part, "I1", in);
            const bool hasOut = PinPoint(*part, "O", out);
            ASSERT_EQ(doc.AddNewObject(part), 1);
            doc.FinishEdit();
            if (k > 0) {
                ASSERT_TRUE(hasIn);
                auto* wire = new CPelkWire;
                wire->SetPosition(lastOut);
                wire->SetEndPoint(in);
                ASSERT_EQ(doc.AddNewObject(wire), 1);
                doc.FinishEdit();
            }
            if (k + 1 < parts.size()) {
                ASSERT_TRUE(hasOut);
            }
            lastOut = out;
        }
    }

    fw::HeadlessHost host{800, 600};
    fs::path dir;
    CPelkDoc doc;
};

TEST_F(AnalysisEndToEnd, RefreshWritesTheNetlistBesideTheSchematicAndBindsTheRecords) {
    PlaceChain(300, {{"SIGGEN", "S1"}, {"BTWLPF", "F1"}, {"WAVOUT", "W1"}});
    PlaceChain(500, {{"LINEIN", "L1"}, {"WAVOUT", "W2"}});
    // A parameter of F1 that the analysis must leave with F1.
    doc.m_params.GetParams<IirDesignParams>("BTWLPF", "F1");
    *doc.m_params.String("BTWLPF", doc.m_params.FindRecord("BTWLPF", "F1"), 3) = "1234";
    const fs::path schematic = dir / "Chains.vl2";
    ASSERT_TRUE(doc.OnSaveDocument(schematic.string().c_str()));
    ASSERT_FALSE(doc.IsModified());
    const std::string saved = ReadAll(schematic);

    testkit::BuiltGenerator generator;
    RunAnalysis(&doc);

    // The parts stand in the order of the saved file.  Eight objects were
    // placed one edit each (S1, F1, wire, W1, wire, L1, W2, wire); with two
    // undo steps kept, each merge appends the old base after the next step,
    // so the file holds L1, wire, W1, wire, F1, S1, W2, wire.  Nets are
    // traced from the first pin left (L1.O, then W1.I1, then F1.I1), every
    // member followed by a blank and every line by CR LF.
    EXPECT_EQ(ReadAll(dir / "Chains.NET"), "$PACKAGES\r\n"
                                           "! LINEIN; L1\r\n"
                                           "! WAVOUT; W1\r\n"
                                           "! BTWLPF; F1\r\n"
                                           "! SIGGEN; S1\r\n"
                                           "! WAVOUT; W2\r\n"
                                           "$NETS\r\n"
                                           "N00001;   L1.O W2.I1 \r\n"
                                           "N00002;   W1.I1 F1.O \r\n"
                                           "N00003;   F1.I1 S1.O \r\n"
                                           "$END\r\n");
    EXPECT_EQ(ReadAll(schematic), saved);
    ASSERT_EQ(generator.asked.size(), 1u);
    EXPECT_EQ(generator.asked[0].front(), '/');
    EXPECT_EQ(generator.loads, 1);
    EXPECT_EQ(generator.unloads, 1);

    const ParamStore& store = doc.m_params;
    EXPECT_EQ(Str(store, "BTWLPF", "F1", 1), "S1");
    EXPECT_EQ(Str(store, "BTWLPF", "F1", 3), "1234");
    EXPECT_EQ(Str(store, "WAVOUT", "W1", 1), "F1");
    EXPECT_EQ(Str(store, "WAVOUT", "W2", 1), "L1");
    EXPECT_EQ(store.FindRecord("WAVOUT", "W1"), 0); // netlist order
    EXPECT_EQ(store.GetCount("WAVOUT"), 2);

    // LINEIN feeds an offline sink: the check's box, with its icon.
    const std::vector<fw::MessageBoxRecord> boxes = fw::TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "LINEIN is not supported as a source of WAVOUT.  \r\n"
                             "Use WAVIN, TXTIN or SIGGEN along with WAVOUT.  ");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(doc.m_bLineInFeedsWavOut, 1);
    EXPECT_EQ(doc.m_bFeedbackLoop, 0);
}

// A drawing change since the save refuses the analysis with a plain box.
TEST_F(AnalysisEndToEnd, UnsavedDrawingChangeIsRefusedWithAPlainBox) {
    PlaceChain(300, {{"SIGGEN", "S1"}, {"WAVOUT", "W1"}});
    ASSERT_TRUE(doc.OnSaveDocument((dir / "a.VL2").string().c_str()));
    doc.MarkChanged();
    testkit::BuiltGenerator generator;
    RunAnalysis(&doc);
    const std::vector<fw::MessageBoxRecord> boxes = fw::TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Save the schematic before you see new result.  ");
    EXPECT_EQ(boxes[0].type, MB_OK);
    EXPECT_EQ(generator.loads, 0);
    EXPECT_FALSE(fs::exists(dir / "a.NET"));
}

// The program's loader finds the generator's export by absolute path and
// loads nothing by a bare or relative name.
TEST(LibraryLoader, LoadsByAbsolutePathOnly) {
    platform::InstallLibraryLoader();
    std::string error;
    std::unique_ptr<fw::LoadedLibrary> lib = fw::LoadLibraryAt(kBin + "libQuorGenNet.so", &error);
    ASSERT_NE(lib, nullptr) << error;
    EXPECT_NE(lib->Symbol("CreateNetList"), nullptr);
    EXPECT_EQ(lib->Symbol("NoSuchExport"), nullptr);
    for (const char* name : {"libQuorGenNet.so", "bin/libQuorGenNet.so", ""}) {
        EXPECT_EQ(fw::LoadLibraryAt(name, &error), nullptr) << name;
        EXPECT_NE(error.find("not absolute"), std::string::npos) << error;
    }
    fw::SetLibraryLoader({});
    EXPECT_EQ(fw::LoadLibraryAt(kBin + "libQuorGenNet.so", &error), nullptr);
    EXPECT_NE(error.find("no library loader"), std::string::npos) << error;
}

} // namespace
