// The designed IIR filter parts in the whole program, driven by scripts
// (tests/iir_app/scripts): from a saved schematic, a parameter dialog of
// each family through Change Parameters, the monitor of each of the twelve
// types through Window > Open a Monitor, and Save Coefficients.  The test
// reads back the dialogs that showed, the screenshots' pixels and the report
// written.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fw/wnd/Automation.h"
#include "tests/support/SchematicBuilder.h"
#include "tests/support/ScriptFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

const char* const kTypes[3][4] = {
    {"BTWLPF", "BTWHPF", "BTWBPF", "BTWBRF"},
    {"CHBLPF", "CHBHPF", "CHBBPF", "CHBBRF"},
    {"ICHBLPF", "ICHBHPF", "ICHBBPF", "ICHBBRF"},
};

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class IirScript : public testkit::ScriptFixture {
  protected:
    IirScript() : ScriptFixture("iir_script", "tests/iir_app/scripts") {}

    // The schematic of the twelve filter parts, a family a row.
    void BuildFilters() {
        testkit::SchematicBuilder b;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                numbers[kTypes[r][c]] = b.Place(kTypes[r][c], c, r).str();
        ASSERT_TRUE(b.Save((dir / "iir.VL2").string()));
    }

    std::map<std::string, std::string> numbers; // parts number by type
};

// Pixels of the colour in the rectangle of the picture (screen coordinates).
int Count(const testkit::Picture& p, CRect r, std::uint32_t colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += p.At(x, y) == colour;
    return n;
}

TEST_F(IirScript, EveryTypeShowsItsDialogAndResponseAndSavesItsCoefficients) {
    ASSERT_TRUE(fs::exists(library)) << library << " is made by the build (target vmcmp1_lib)";
    BuildFilters();
    std::vector<std::string> captions;
    CDialog::SetModalHook([&](CDialog& d) {
        CString c;
        d.GetWindowText(c);
        captions.push_back(c.str());
    });
    ASSERT_EQ(RunScript("iir_parts"), 0) << Log("iir_parts");

    // The dialogs of Change Parameters, in the order the script opened them.
    std::vector<std::string> parameterDialogs;
    for (const std::string& c : captions)
        if (c.find("Parameters") != std::string::npos || c == "Parts Attribute")
            parameterDialogs.push_back(c);
    EXPECT_EQ(parameterDialogs,
              (std::vector<std::string>{"Parts Attribute", "Butterworth LPF Parameters",
                                        "Parts Attribute", "Chebychev BPF Parameters",
                                        "Parts Attribute", "Inverse Chebychev BRF Parameters"}));

    // Each dialog shows its gain sketch (a red curve) at the top left.
    for (const char* keyword : {"BTWLPF", "CHBBPF", "ICHBBRF"}) {
        testkit::Picture shot;
        const std::string name = "dialog_" + Lower(keyword) + ".png";
        ASSERT_TRUE(testkit::ReadPng(dir / name, shot)) << name;
        EXPECT_GT(Count(shot, CRect(0, 0, shot.width, shot.height), kRed), 100) << name;
    }

    // Every monitor: the title line, the plot frame, a red gain and a green
    // phase curve inside the box at (50, 105) - (450, 345), no error line.
    for (const auto& row : kTypes)
        for (const char* keyword : row) {
            testkit::Picture shot;
            const std::string name = "monitor_" + Lower(keyword) + ".png";
            ASSERT_TRUE(testkit::ReadPng(dir / name, shot)) << name;
            const CPoint o = ViewOrigin(numbers[keyword]);
            const CRect box(o.x + 51, o.y + 106, o.x + 450, o.y + 345);
            EXPECT_EQ(shot.At(o.x + 250, o.y + 105), kBlack) << keyword << ": the frame";
            EXPECT_GT(Count(shot, box, kRed), 150) << keyword << ": the gain";
            EXPECT_GT(Count(shot, box, kGreen), 150) << keyword << ": the phase";
            EXPECT_GT(Count(shot, CRect(o.x + 10, o.y + 15, o.x + 330, o.y + 28), kBlack), 100)
                << keyword << ": the title line";
            EXPECT_EQ(Count(shot, CRect(o.x + 40, o.y + 85, o.x + 400, o.y + 98), kRed), 0)
                << keyword << ": no error line";
        }

    // The report of the Butterworth LPF's defaults.
    const std::string report = testkit::ReadFile(dir / "coeff_btwlpf.txt");
    const std::string head = numbers["BTWLPF"] +
                             "\r\nButterworth LPF\r\nSampling Frequency =   22050.0\r\n"
                             "cutoff1 =   1000.00\r\nOrder = 4th\r\nQuantize Off\r\n"
                             "**** 1st biquad ****\r\na0 =   0.01822423606\r\n";
    EXPECT_EQ(report.substr(0, head.size()), head);
    EXPECT_NE(report.find("**** 2nd biquad ****\r\n"), std::string::npos);
    EXPECT_EQ(report.size() - report.rfind("b2 =   0.58747697929\r\n"), 22u) << report;
}

} // namespace
