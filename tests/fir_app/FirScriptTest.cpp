// The FIR filter parts in the whole program, driven by scripts
// (tests/fir_app/scripts): from a saved schematic, every type's parameter
// dialog through Change Parameters and its monitor through Window > Open a
// Monitor, the quantisation dialogs, Save Coefficients; and two chains,
// SIGGEN -> RMZLPF -> WAVOUT and SIGGEN -> GRAEQ -> WAVOUT, whose written
// WAV files are the generator's sine convolved with the designed taps,
// computed here as a direct sum.  The test reads back the dialogs that
// showed, the screenshots' pixels, the report and the WAV files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fir/dsp/FirDsp.h"
#include "fw/wnd/Automation.h"
#include "signals/formats/WavFile.h"
#include "tests/support/BuiltGenerator.h"
#include "tests/support/SchematicBuilder.h"
#include "tests/support/ScriptFixture.h"

namespace fs = std::filesystem;
using firdsp::FilterBand;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

const std::vector<std::vector<const char*>> kTypes = {
    {"FIRFIL", "WINLPF", "WINHPF", "WINBPF"},
    {"WINBRF", "RMZLPF", "RMZHPF", "RMZBPF"},
    {"RMZBRF", "GRAEQ", "PARAEQ"},
};

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class FirScript : public testkit::ScriptFixture {
  protected:
    FirScript() : ScriptFixture("fir_script", "tests/fir_app/scripts") {}

    // Notes every modal dialog's caption and screen rectangle as it shows.
    void WatchDialogs() {
        CDialog::SetModalHook([this](CDialog& d) {
            CString c;
            d.GetWindowText(c);
            CRect r;
            d.GetWindowRect(&r);
            captions.push_back(c.str());
            dialogs[c.str()] = r;
            if (CWnd* gain = d.GetDlgItem(1081)) {
                gain->GetWindowRect(&r);
                gainEdits[c.str()] = r;
            }
        });
    }

    std::map<std::string, std::string> numbers; // parts number by type
    std::vector<std::string> captions;
    std::map<std::string, CRect> dialogs;   // the last rectangle by caption
    std::map<std::string, CRect> gainEdits; // the band 0 gain edit's, by caption
};

TEST_F(FirScript, EveryTypeShowsItsDialogAndResponse) {
    ASSERT_TRUE(fs::exists(library)) << library << " is made by the build (target vmcmp1_lib)";
    {
        testkit::SchematicBuilder b;
        for (size_t r = 0; r < kTypes.size(); ++r)
            for (size_t c = 0; c < kTypes[r].size(); ++c)
                numbers[kTypes[r][c]] =
                    b.Place(kTypes[r][c], static_cast<int>(c), static_cast<int>(r)).str();
        // FIRFIL reads a tap file: a 31-tap windowed sinc low-pass.
        std::string taps;
        for (int k = 0; k < 31; ++k) {
            const double t = k - 15;
            const double h = t == 0 ? 0.25 : std::sin(0.25 * M_PI * t) / (M_PI * t);
            taps += std::to_string(h * (0.54 - 0.46 * std::cos(2 * M_PI * k / 30))) + "\r\n";
        }
        std::ofstream(dir / "taps.txt", std::ios::binary) << taps;
        b.Set(numbers["FIRFIL"].c_str(), 2, (dir / "taps.txt").string().c_str());
        b.Set(numbers["FIRFIL"].c_str(), 3, "taps.txt");
        b.Set(numbers["GRAEQ"].c_str(), 10, "-20");
        b.Set(numbers["PARAEQ"].c_str(), 9, "-40");
        ASSERT_TRUE(b.Save((dir / "fir.VL2").string()));
    }
    WatchDialogs();
    ASSERT_EQ(RunScript("fir_parts"), 0) << Log("fir_parts");

    // The parameter dialogs, each opened by Change Parameters.
    const std::vector<std::string> titles = {
        "FIRFIL Parameters",
        "FIR LPF(Window Function Algorithm)",
        "FIR HPF(Window Function Algorithm)",
        "FIR BPF(Window Function Algorithm)",
        "FIR BRF(Windows Function Algorithm)",
        "FIR type LPF (Remez Algorithm)",
        "FIR type HPF (Remez Algorithm)",
        "FIR type BPF (Remez Algorithm)",
        "FIR type BRF (Remez Algorithm)",
        "GRAEQ(Graphic Equalizer) Parameters",
        "PARAEQ(Parametric Equalizer) Parameters",
    };
    std::vector<std::string> shown;
    for (const std::string& c : captions)
        if (c != "Parts Attribute" && c.rfind("Quantize Coefficients", 0) != 0) shown.push_back(c);
    EXPECT_EQ(shown, titles);
    for (const char* q : {"Quantize Coefficients (FILE)", "Quantize Coefficients (FIR)",
                          "Quantize Coefficients (FIREQ)"})
        EXPECT_TRUE(dialogs.count(q)) << q;

    // Each dialog as its screenshot shows it: the picture of the designed
    // and FIRFIL dialogs, black on white at their top left; the equalisers'
    // ten and five gain edits (white fields) under their sliders.
    for (size_t i = 0; i < titles.size(); ++i) {
        const char* keyword = kTypes[i / 4][i % 4];
        testkit::Picture shot;
        const std::string name = "dialog_" + Lower(keyword) + ".png";
        ASSERT_TRUE(testkit::ReadPng(dir / name, shot)) << name;
        const CRect d = dialogs[titles[i]];
        const bool eq = std::string(keyword).find("EQ") != std::string::npos;
        if (eq) {
            const int edits = std::string(keyword) == "GRAEQ" ? 10 : 5;
            const CRect e = gainEdits[titles[i]];
            const CRect row(d.left, e.top, d.right, e.bottom);
            EXPECT_GT(shot.Count(row, kWhite), edits * e.Width() * e.Height() / 2) << name;
            continue;
        }
        const CRect picture(d.left + 10, d.top + 30, d.left + 200, d.top + 110);
        EXPECT_GT(shot.Count(picture, kWhite), 5000) << name;
        EXPECT_GT(shot.Count(picture, kBlack), 200) << name;
    }

    // Every monitor: the title line, the plot frame, a red gain and a green
    // phase curve inside the box at (50, 105) - (450, 345), no error line.
    for (const auto& row : kTypes)
        for (const char* keyword : row) {
            testkit::Picture shot;
            const std::string name = "monitor_" + Lower(keyword) + ".png";
            ASSERT_TRUE(testkit::ReadPng(dir / name, shot)) << name;
            testkit::ExpectFilterResponseShot(shot, ViewOrigin(numbers[keyword]), keyword, 450);
        }

    // The quantisation dialog stored 12 bits in Dec form, and the report
    // the RMZLPF monitor saved prints the fixed-point integers.
    const std::string report = testkit::ReadFile(dir / "coeff_rmzlpf.txt");
    const std::string head = numbers["RMZLPF"] +
                             "\r\nRemez Algorithm LPF\r\nSampling Frequency =    22050.0\r\n"
                             "cutoff1 =     1000.00\r\ncutoff2 =     2000.00\r\nTap Count = 100\r\n"
                             "attenuate =  -100.00\r\nripple factor =    0.1000000\r\n"
                             "Quantized by 12 [bits]\r\n";
    EXPECT_EQ(report.substr(0, head.size()), head);
    double h[400];
    const double fc[4] = {1000, 2000, 0, 0};
    ASSERT_TRUE(
        firdsp::DesignRemezFilter(FilterBand::Lpf, 22050, fc, 100, -100, 0.1, h).status.ok());
    char line[32];
    std::snprintf(line, sizeof line, "%12d\r\n", static_cast<int>(std::trunc(h[49] * 2048)));
    EXPECT_NE(report.find(line), std::string::npos) << "the middle tap, " << line;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 9 + 100);
}

// The WAV file holds the generator's sine (magnitude sin(i w), w = (1 / fs)
// (f 6.2831852)) through the taps, as 16-bit mono samples at 22050 Hz
// truncated toward zero; returns the largest |sample| over the second half.
int ExpectFilteredWav(const fs::path& wav, double frequency, const double* taps, int ntaps) {
    constexpr int n = 22050;
    const double w = (1.0 / 22050) * (frequency * 6.2831852);
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = 10000 * std::sin(i * w);
    std::vector<double> got(n + 1);
    int read = 0;
    sigformats::WavInfo info;
    EXPECT_EQ(
        sigformats::ReadWaveSamples(wav.string().c_str(), got.data(), nullptr, n + 1, &read, &info),
        sigformats::WavStatus::Ok)
        << wav;
    EXPECT_EQ(read, n) << wav;
    EXPECT_EQ(info.rate, 22050);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bits, 16);
    if (read != n) return 0;
    int peak = 0;
    for (int i = 0; i < n; ++i) {
        double y = 0;
        for (int k = 0; k < ntaps && k <= i; ++k)
            y += taps[k] * x[i - k];
        const int sample = static_cast<int>(got[i]);
        // A value within 1e-6 of an integer may land on either side.
        if (std::fabs(y - std::round(y)) < 1e-6) {
            EXPECT_LE(std::abs(sample - static_cast<int>(std::round(y))), 1) << wav << " " << i;
        } else if (sample != static_cast<int>(std::trunc(y))) {
            ADD_FAILURE() << wav << " sample " << i << ": " << sample << ", want " << y;
            return 0;
        }
        if (i >= n / 2) peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST_F(FirScript, TheWavOutOfEachChainIsTheSineConvolvedWithTheDesignedTaps) {
    ASSERT_TRUE(fs::exists(library)) << library << " is made by the build (target vmcmp1_lib)";
    testkit::BuiltGenerator generator;
    {
        testkit::SchematicBuilder b;
        const char* filters[2] = {"RMZLPF", "GRAEQ"};
        const char* files[2] = {"rmz.wav", "gra.wav"};
        for (int r = 0; r < 2; ++r) {
            const CString sg = b.Place("SIGGEN", 0, r);
            const CString f = b.Place(filters[r], 1, r);
            const CString wo = b.Place("WAVOUT", 2, r);
            b.Wire(sg, f);
            b.Wire(f, wo);
            b.Set(sg, 7, "500"); // 500 Hz, magnitude 10000, 22050 Hz for 1.0 s
            b.Set(wo, 2, (dir / files[r]).string().c_str());
            b.Set(wo, 3, files[r]);
            numbers[filters[r]] = f.str();
        }
        b.Set(numbers["GRAEQ"].c_str(), 8, "-6"); // band 0: 0 to 1102.5 Hz
        ASSERT_TRUE(b.Save((dir / "chain.VL2").string()));
    }
    ASSERT_EQ(RunScript("fir_chain"), 0) << Log("fir_chain");

    double rmz[400];
    const double fc[4] = {1000, 2000, 0, 0};
    ASSERT_TRUE(
        firdsp::DesignRemezFilter(FilterBand::Lpf, 22050, fc, 100, -100, 0.1, rmz).status.ok());
    // 500 Hz lies in the pass band: the sine comes through within the
    // 0.1 dB ripple.
    const int rmzPeak = ExpectFilteredWav(dir / "rmz.wav", 500, rmz, 100);
    EXPECT_GT(rmzPeak, 9850);
    EXPECT_LT(rmzPeak, 10120);

    double gra[400], re[400], im[400];
    const double gains[10] = {-6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(firdsp::GraphicEqTarget(gains, re, im).ok());
    ASSERT_TRUE(firdsp::DesignFromTarget(re, im, 200, gra).ok());
    // Band 0 at -6 dB: about half the magnitude.
    const int graPeak = ExpectFilteredWav(dir / "gra.wav", 500, gra, 199);
    EXPECT_GT(graPeak, 4800);
    EXPECT_LT(graPeak, 5250);

    for (const char* keyword : {"RMZLPF", "GRAEQ"}) {
        testkit::Picture shot;
        const std::string name = "monitor_chain_" + Lower(keyword) + ".png";
        ASSERT_TRUE(testkit::ReadPng(dir / name, shot)) << name;
        const CPoint o = ViewOrigin(numbers[keyword]);
        EXPECT_GT(shot.Count(CRect(o.x + 51, o.y + 106, o.x + 450, o.y + 345), kRed), 150)
            << keyword;
    }
}

} // namespace
