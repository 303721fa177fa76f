// The designed IIR filter parts in the whole program, driven by scripts
// (tests/iir_app/scripts): from a saved schematic, a parameter dialog of
// each family through Change Parameters, the monitor of each of the twelve
// types through Window > Open a Monitor, and Save Coefficients.  The test
// reads back the dialogs that showed, the screenshots' pixels and the report
// written.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fw/wnd/Automation.h"
#include "tests/support/BuiltGenerator.h"
#include "tests/support/SchematicBuilder.h"
#include "tests/support/ScriptFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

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
        EXPECT_GT(shot.Count(CRect(0, 0, shot.width, shot.height), kRed), 100) << name;
    }

    // Every monitor: the title line, the plot frame, a red gain and a green
    // phase curve inside the box at (50, 105) - (450, 345), no error line.
    for (const auto& row : kTypes)
        for (const char* keyword : row) {
            testkit::Picture shot;
            const std::string name = "monitor_" + Lower(keyword) + ".png";
            ASSERT_TRUE(testkit::ReadPng(dir / name, shot)) << name;
            testkit::ExpectFilterResponseShot(shot, ViewOrigin(numbers[keyword]), keyword, 400);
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

// The cascade of a BTWLPF's defaults (fc 1000 Hz, 4th order, 22050 Hz) from
// the independent design route of tests/iir/golden_reports.py.
const double kBtwLpf[2][5] = {
    {0.018224236056322906, 0.036448472112645812, 0.018224236056322906, -1.7327473623938365,
     0.80564430661912811},
    {0.016022289162141403, 0.032044578324282806, 0.016022289162141403, -1.5233878226450888,
     0.58747697929365439},
};

// Little-endian fields of a file image.
int Le16(const std::string& b, size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) |
                                     static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t Le32(const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(b[at + k]);
    return v;
}

TEST_F(IirScript, TheWavOutOfAGeneratorThroughAButterworthLpfIsTheDesignedCascade) {
    ASSERT_TRUE(fs::exists(library)) << library << " is made by the build (target vmcmp1_lib)";
    testkit::BuiltGenerator generator;
    const fs::path wav = dir / "out.wav";
    {
        testkit::SchematicBuilder b;
        const CString sg = b.Place("SIGGEN", 0, 0);
        const CString bl = b.Place("BTWLPF", 1, 0);
        const CString wo = b.Place("WAVOUT", 2, 0);
        b.Wire(sg, bl);
        b.Wire(bl, wo);
        b.Set(sg, 7, "1500"); // 1500 Hz, magnitude 10000, 22050 Hz for 1.0 s
        b.Set(wo, 2, wav.string().c_str());
        b.Set(wo, 3, "out.wav");
        numbers["BTWLPF"] = bl.str();
        ASSERT_TRUE(b.Save((dir / "chain.VL2").string()));
    }
    ASSERT_EQ(RunScript("iir_chain"), 0) << Log("iir_chain");

    // The generator's sine: magnitude sin(i w), w = (1 / fs)(f 6.2831852);
    // then the two sections in series.
    constexpr int n = 22050;
    std::vector<double> y(n);
    const double w = (1.0 / 22050) * (1500 * 6.2831852);
    for (int i = 0; i < n; ++i)
        y[i] = 10000 * std::sin(i * w);
    for (const auto& s : kBtwLpf) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : y) {
            const double out = s[0] * v + s[1] * x1 + s[2] * x2 - s[3] * y1 - s[4] * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = out;
            v = out;
        }
    }

    // A 16-bit mono file at 22050 Hz with every sample truncated toward zero.
    const std::string bytes = testkit::ReadFile(wav);
    ASSERT_EQ(bytes.size(), 44u + 2 * n);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le16(bytes, 22), 1);
    EXPECT_EQ(Le32(bytes, 24), 22050u);
    EXPECT_EQ(Le16(bytes, 34), 16);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Le32(bytes, 40), 2u * n);
    int steadyPeak = 0; // over the second half, past the start's transient
    for (int i = 0; i < n; ++i) {
        const int got = Le16(bytes, 44 + 2 * i);
        // A value within 1e-6 of an integer may land on either side.
        const bool boundary = std::fabs(y[i] - std::round(y[i])) < 1e-6;
        if (boundary)
            ASSERT_LE(std::abs(got - static_cast<int>(std::round(y[i]))), 1) << i;
        else
            ASSERT_EQ(got, static_cast<int>(std::trunc(y[i]))) << i;
        if (i >= n / 2) steadyPeak = std::max(steadyPeak, std::abs(got));
    }
    // 1500 Hz through the prewarped 1000 Hz 4th-order Butterworth: the analog
    // frequency ratio tan(pi 1500 / 22050) / tan(pi 1000 / 22050) = 1.513
    // gives 1 / sqrt(1 + 1.513^8) = 0.187, an amplitude of about 1874.
    EXPECT_GT(steadyPeak, 1850);
    EXPECT_LT(steadyPeak, 1900);

    // The filter's monitor of the same part shows its response.
    testkit::Picture shot;
    ASSERT_TRUE(testkit::ReadPng(dir / "monitor_chain_btwlpf.png", shot));
    const CPoint o = ViewOrigin(numbers["BTWLPF"]);
    EXPECT_GT(shot.Count(CRect(o.x + 51, o.y + 106, o.x + 450, o.y + 345), kRed), 150);
}

} // namespace
