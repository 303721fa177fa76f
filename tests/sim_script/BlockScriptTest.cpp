// Every block part from a saved schematic, driven by a script
// (tests/sim_script/scripts/blocks.vls): each part's parameter dialog opens
// through the part attribute dialog's Change Parameters (a double click on
// the part) and its monitor through Window > Open a Monitor.  The test looks
// at the dialogs that showed, the parameters they stored (read back from the
// file the script saved) and the pixels of the monitors' screenshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fw/wnd/Automation.h"
#include "schematic/PelkDoc.h"
#include "tests/support/SchematicBuilder.h"
#include "tests/support/ScriptFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGrey = 0x646464;

// The parts in the order the script visits them, placed in columns of four.
const char* const kBlocks[] = {"ADDER", "SUBTR", "MULTIP",  "MULTI2",   "DECIM",
                               "INTPL", "DELAY", "FUNCABS", "FUNCPOLY", "QTZ"};

class BlockScript : public testkit::ScriptFixture {
  protected:
    BlockScript() : ScriptFixture("block_script", "tests/sim_script/scripts") {}

    // Saves the schematic the script opens: every block part, with a few
    // parameters away from their defaults.
    void BuildSchematic() {
        testkit::SchematicBuilder b;
        for (int k = 0; k < 10; ++k) {
            const CString no = b.Place(kBlocks[k], k % 4, k / 4);
            numbers[kBlocks[k]] = no.str();
        }
        b.Set(numbers["ADDER"].c_str(), 9, "2");
        b.Set(numbers["MULTIP"].c_str(), 9, "3");
        b.Set(numbers["DELAY"].c_str(), 9, "7");
        ASSERT_TRUE(b.Save((dir / "blocks.VL2").string()));
    }

    CString Stored(const char* keyword, int string) {
        CPelkDoc* doc = app->SchematicDocument();
        ParamStore& store = doc->m_params;
        const int r = store.FindRecord(keyword, numbers[keyword].c_str());
        return r < 0 ? CString("(no record)") : *store.String(keyword, r, string);
    }

    std::map<std::string, std::string> numbers; // parts number by type
};

struct PixelCase {
    const char* what;
    CPoint at; // in the monitor's client area
    std::uint32_t colour;
};

TEST_F(BlockScript, EveryBlockOpensItsDialogAndMonitorFromTheSavedSchematic) {
    ASSERT_TRUE(fs::exists(library)) << library << " is made by the build (target vmcmp1_lib)";
    BuildSchematic();
    std::vector<std::string> captions;
    CDialog::SetModalHook([&](CDialog& d) {
        CString c;
        d.GetWindowText(c);
        captions.push_back(c.str());
    });
    ASSERT_EQ(RunScript("blocks"), 0) << Log("blocks");

    // Each double click opened the attribute dialog, and its Change
    // Parameters the part's own dialog (DELAY twice: a refused m closes it).
    const std::vector<std::string> dialogs = {
        "Parts Attribute",    "ADDER Parameters",  "Parts Attribute",  "SUBTR Parameters",
        "Parts Attribute",    "MULTIP Parameters", "Parts Attribute",  "MULTI2 Parameters",
        "Parts Attribute",    "DECIM Parameters",  "Parts Attribute",  "INTPL Parameters",
        "Parts Attribute",    "DELAY Parameters",  "DELAY Parameters", "Parts Attribute",
        "FUNCABS Parameters", "Scale Change",      "Parts Attribute",  "FUNCPOLY Parameters",
        "Parts Attribute",    "Quantizer",
    };
    EXPECT_EQ(captions, dialogs);
    const std::string log = Log("blocks");
    EXPECT_NE(log.find("m should be less than 400!!"), std::string::npos) << log;
    EXPECT_NE(log.find("Bits should be an integer."), std::string::npos) << log;

    // What the dialogs stored, as the saved file gives it back (saving reads
    // the document again from the file it wrote).
    ASSERT_TRUE(fs::exists(dir / "saved.VL2"));
    EXPECT_FALSE(app->SchematicDocument()->IsModified());
    const struct {
        const char* keyword;
        int string;
        const char* value;
    } stored[] = {
        {"ADDER", 9, "2"},       {"ADDER", 8, "1"},        {"MULTIP", 9, "-1.5"},
        {"DECIM", 9, "4"},       {"DECIM", 8, "2"},        {"INTPL", 9, "8"},
        {"DELAY", 9, "12"},      {"FUNCABS", 9, "100"},    {"FUNCABS", 10, "-1e-07"},
        {"FUNCABS", 11, "2000"}, {"FUNCABS", 12, "-2000"}, {"FUNCABS", 13, "2000"},
        {"FUNCPOLY", 9, "-250"}, {"FUNCPOLY", 8, "1"},     {"QTZ", 8, "12"},
        {"QTZ", 9, "32768"},     {"QTZ", 7, "trn"},
    };
    for (const auto& s : stored)
        EXPECT_EQ(Stored(s.keyword, s.string), s.value) << s.keyword << " string " << s.string;

    // The monitors, each in the screenshot taken when it opened.
    const struct {
        const char* keyword;
        const char* shot;
        std::vector<PixelCase> pixels;
    } monitors[] = {
        {"ADDER",
         "monitor_adder.png",
         {{"I1 line", {100, 100}, kBlack},
          {"I1 arrow down", {130, 112}, kBlack},
          {"top of the summing circle", {130, 130}, kBlack},
          {"output line", {160, 135}, kBlack},
          {"background", {300, 300}, kWhite}}},
        {"SUBTR",
         "monitor_subtr.png",
         {{"I2 line", {100, 170}, kBlack},
          {"I2 arrow up", {130, 158}, kBlack},
          {"bottom of the summing circle", {130, 139}, kBlack},
          {"output arrow head", {183, 133}, kBlack}}},
        {"MULTIP",
         "monitor_multip.png",
         {{"input line", {85, 120}, kBlack},
          {"output line", {140, 120}, kBlack},
          {"triangle's left edge", {100, 110}, kBlack},
          {"inside the triangle", {108, 120}, kWhite}}},
        {"MULTI2",
         "monitor_multi2.png",
         {{"top of the circle", {130, 125}, kBlack},
          {"the cross", {126, 130}, kBlack},
          {"output line", {160, 135}, kBlack}}},
        {"DECIM",
         "monitor_decim.png",
         {{"first input mark", {55, 120}, kBlack},
          {"first output mark", {135, 180}, kBlack},
          {"between the rows", {100, 150}, kWhite}}},
        {"INTPL",
         "monitor_intpl.png",
         {{"second input mark", {195, 120}, kBlack},
          {"first output mark", {55, 180}, kBlack},
          {"last output mark", {435, 189}, kBlack}}},
        {"DELAY",
         "monitor_delay.png",
         {{"first box", {90, 100}, kBlack},
          {"input line", {80, 103}, kBlack},
          {"a dash", {197, 103}, kBlack},
          {"a gap", {202, 103}, kWhite},
          {"the bracket's lowest point", {180, 142}, kBlack}}},
        // After the Scale Change: x from -1e-7 to 2000, y +-2000, c = 100:
        // s = 0.1, the curve starts at |100 - 1e-7| x 0.1, cut to 9 above
        // the centre.
        {"FUNCABS",
         "monitor_funcabs.png",
         {{"the curve's first point", {80, 271}, kRed},
          {"frame's top edge", {300, 80}, kBlack},
          {"vertical centre line", {280, 300}, kGrey},
          {"outside the plot", {600, 300}, kWhite}}},
        // y = x - 250 over +-1000: enters the frame at i = 13 (x = -740).
        {"FUNCPOLY",
         "monitor_funcpoly.png",
         {{"the curve entering at the bottom", {132, 478}, kRed},
          {"the curve at x = 0", {280, 330}, kRed},
          {"frame's left edge", {80, 300}, kBlack}}},
        // Bitmap 332 at (10, 80): its +drng line at picture row 60.
        {"QTZ",
         "monitor_qtz.png",
         {{"the +drng line", {110, 140}, kBlack}, {"empty picture area", {360, 330}, kWhite}}},
    };
    for (const auto& m : monitors) {
        testkit::Picture shot;
        ASSERT_TRUE(testkit::ReadPng(dir / m.shot, shot)) << m.shot;
        const CPoint o = ViewOrigin(numbers[m.keyword]);
        for (const PixelCase& p : m.pixels)
            EXPECT_EQ(shot.At(o.x + p.at.x, o.y + p.at.y), p.colour) << m.keyword << ": " << p.what;
        // The name line at (30, 15) or (10, 15) is written: black in its rows.
        int ink = 0;
        for (int y = 15; y < 28; ++y)
            for (int x = 10; x < 330; ++x)
                ink += shot.At(o.x + x, o.y + y) == kBlack;
        EXPECT_GT(ink, 100) << m.keyword << ": the name line";
    }
}

} // namespace
