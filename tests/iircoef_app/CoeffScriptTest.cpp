// The coefficient IIR parts and the equalisers in the whole program, driven
// by a script (tests/iircoef_app/scripts) on a saved schematic with two
// chains, SIGGEN -> PEAKING -> LOWSH -> WAVOUT and SIGGEN -> BIQUAD8 (the
// coefficient file beside this test) -> WAVOUT, and the other four types
// alone.  The script opens every type's parameter dialog and monitor, saves
// both WAVOUT signals and the PEAKING report.  The test compares each WAV
// file byte for byte with the signal computed here from the generator's
// formula, the cookbook sections and the file's numbers, and reads back the
// screenshots' pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/iir/CoeffTestSupport.h"
#include "tests/support/BuiltGenerator.h"
#include "tests/support/SchematicBuilder.h"
#include "tests/support/ScriptFixture.h"

namespace fs = std::filesystem;
using namespace coeff_test;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;

class CoeffScript : public testkit::ScriptFixture {
  protected:
    CoeffScript() : ScriptFixture("iircoef_script", "tests/iircoef_app/scripts") {}

    // The schematic: the two chains in rows 0 and 1, the other four types
    // in row 2 (column c, row r centred at (170 + 200 c, 130 + 150 r) in the
    // view).
    void Build() {
        testkit::SchematicBuilder b;
        auto place = [&](const char* keyword, int col, int row) {
            const CString no = b.Place(keyword, col, row);
            numbers[keyword + std::to_string(row)] = no.str();
            return no;
        };
        const CString sg1 = place("SIGGEN", 0, 0), pk = place("PEAKING", 1, 0),
                      ls = place("LOWSH", 2, 0), wo1 = place("WAVOUT", 3, 0);
        const CString sg2 = place("SIGGEN", 0, 1), b8 = place("BIQUAD8", 1, 1),
                      wo2 = place("WAVOUT", 2, 1);
        const CString bq = place("BIQUAD", 0, 2), iir = place("IIRFIL", 1, 2);
        place("HIGHSH", 2, 2);
        place("NOTCH", 3, 2);
        b.Wire(sg1, pk);
        b.Wire(pk, ls);
        b.Wire(ls, wo1);
        b.Wire(sg2, b8);
        b.Wire(b8, wo2);

        // 0.05 s of a 1 kHz sine of 10000 and of a 500 Hz square of 8000.
        for (auto [sg, hz, wave, peak] :
             {std::tuple{sg1, "1000", "SIN", "10000"}, {sg2, "500", "SQ", "8000"}}) {
            b.Set(sg, 6, "22050");
            b.Set(sg, 7, hz);
            b.Set(sg, 8, wave);
            b.Set(sg, 9, peak);
            b.Set(sg, 10, "0.05");
        }
        b.Set(pk, 3, "2000");
        b.Set(pk, 4, "6");
        b.Set(pk, 5, "2.5");
        b.Set(ls, 3, "300");
        b.Set(ls, 4, "-8");
        b.Set(ls, 5, "0.9");
        b.Set(ls, 11, "16"); // filtered with its section quantised to 16 bits
        fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "tests/iircoef_app/eight_lowpass.txt",
                      dir / "eight_lowpass.txt");
        b.Set(b8, 2, (dir / "eight_lowpass.txt").string().c_str());
        b.Set(b8, 3, "eight_lowpass.txt");
        WriteAll((dir / "direct.txt").string(), "a0 = 0.5\na1 = 0.5\n");
        b.Set(iir, 2, (dir / "direct.txt").string().c_str());
        b.Set(iir, 3, "direct.txt");
        for (auto [wo, name] : {std::pair{wo1, "peak_lowsh.wav"}, {wo2, "biquad8.wav"}}) {
            b.Set(wo, 2, (dir / name).string().c_str());
            b.Set(wo, 3, name);
        }
        (void)bq;
        ASSERT_TRUE(b.Save((dir / "coeff.VL2").string())) << (b.boxes.empty() ? "" : b.boxes[0]);
    }

    std::map<std::string, std::string> numbers; // parts number by keyword + row
};

// A 16-bit mono WAV file of the samples (truncated toward zero, clipped),
// its header written out from the RIFF format.
std::string Wav16(const std::vector<double>& x, int rate) {
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&out](std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    const std::uint32_t data = static_cast<std::uint32_t>(2 * x.size());
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(2 * rate);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    for (double v : x)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::trunc(std::clamp(v, -32768.0, 32767.0)))));
    return out;
}

// The generators' waves, with their constant for 2 pi.
std::vector<double> Wave(bool square, double fs, double hz, double peak, int n) {
    std::vector<double> x(n);
    const double w = (1.0 / fs) * (hz * 6.2831852);
    for (int i = 0; i < n; ++i) {
        const double v = peak * std::sin(i * w);
        x[i] = square ? (v >= 0 ? peak : -peak) : v;
    }
    return x;
}

int Count(const testkit::Picture& p, CRect r, std::uint32_t colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += p.At(x, y) == colour;
    return n;
}

// The number of pixels of a colour in the whole screenshot.
int CountAll(const testkit::Picture& p, std::uint32_t colour) {
    return Count(p, CRect(0, 0, p.width, p.height), colour);
}

TEST_F(CoeffScript, ChainsDialogsMonitors) {
    ASSERT_TRUE(fs::exists(library)) << library << " is made by the build (target vmcmp1_lib)";
    testkit::BuiltGenerator generator;
    Build();
    std::vector<std::string> captions;
    CDialog::SetModalHook([&](CDialog& d) {
        CString c;
        d.GetWindowText(c);
        captions.push_back(c.str());
    });
    ASSERT_EQ(RunScript("coeff_parts"), 0) << Log("coeff_parts");

    // SIGGEN -> PEAKING -> LOWSH (16 bits) -> WAVOUT.
    const int n = 1102; // trunc(22050 x 0.05)
    Section shelf = cookbook::Shelf(22050, 300, -8, 0.9, false);
    for (double* v : {&shelf.a0, &shelf.a1, &shelf.a2, &shelf.b1, &shelf.b2})
        *v = Quantised(*v, 16);
    const std::vector<double> chain1 =
        Filter({cookbook::Peaking(22050, 2000, 6, 2.5), shelf}, Wave(false, 22050, 1000, 10000, n));
    EXPECT_EQ(testkit::ReadFile(dir / "peak_lowsh.wav"), Wav16(chain1, 22050));

    // SIGGEN -> BIQUAD8 -> WAVOUT, the sections as the file gives them.
    std::istringstream file(testkit::ReadFile(dir / "eight_lowpass.txt"));
    std::vector<Section> sections(8);
    for (Section& s : sections)
        file >> s.a0 >> s.a1 >> s.a2 >> s.b1 >> s.b2;
    ASSERT_TRUE(file) << "the fixture holds 40 numbers";
    const std::vector<double> chain2 = Filter(sections, Wave(true, 22050, 500, 8000, n));
    EXPECT_EQ(testkit::ReadFile(dir / "biquad8.wav"), Wav16(chain2, 22050));

    // The report of the PEAKING part, as tests/iir/golden_equaliser_reports.py
    // prints it for these parameters.
    const std::string pk = numbers["PEAKING0"];
    EXPECT_EQ(testkit::ReadFile(dir / "coeff_peaking.txt"),
              "Parts Name: Peaking Filter\r\nParts Number: " + pk +
                  "\r\nSampling Frequency =    22050.0\r\nCutoff =    2000.00\r\nGain =        "
                  "6.0\r\nQ =   2.5000\r\nQuantize Off\r\na0 =   1.07063631973\r\na1 =  "
                  "-1.56439550983\r\na2 =   0.78741854949\r\nb1 =  -1.56439550983\r\nb2 =   "
                  "0.85805486922\r\n");

    // Every parameter dialog, in the order the script opened them.
    std::vector<std::string> dialogs;
    for (const std::string& c : captions)
        if (c.find("Param") != std::string::npos) dialogs.push_back(c);
    EXPECT_EQ(dialogs, (std::vector<std::string>{
                           "Peaking Filter Parameters", "Low Shelving Filter Parameters",
                           "BIQUAD8 Parameters", "BIQUAD Parameteres", "IIRFIL Parameters",
                           "High Shelving Filter Parameters", "Notch Filter Parameters"}));
    // Their pictures: the equalisers' red gain sketches, the others' black
    // drawings on white.
    for (const char* name : {"peaking", "lowsh", "highsh", "notch"}) {
        testkit::Picture shot;
        ASSERT_TRUE(testkit::ReadPng(dir / ("dialog_" + std::string(name) + ".png"), shot));
        EXPECT_GT(CountAll(shot, kRed), 100) << name;
    }
    for (const char* name : {"biquad8", "biquad", "iirfil"}) {
        testkit::Picture shot;
        ASSERT_TRUE(testkit::ReadPng(dir / ("dialog_" + std::string(name) + ".png"), shot));
        EXPECT_GT(CountAll(shot, kWhite), 20000) << name << ": the picture's ground";
    }

    // Every monitor: the title line, the plot frame, a red gain and a green
    // phase curve inside the box at (50, 105) - (450, 345), no error line.
    for (const char* key :
         {"PEAKING0", "LOWSH0", "BIQUAD81", "BIQUAD2", "IIRFIL2", "HIGHSH2", "NOTCH2"}) {
        testkit::Picture shot;
        std::string name = key;
        name.pop_back();
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_TRUE(testkit::ReadPng(dir / ("monitor_" + name + ".png"), shot)) << name;
        const CPoint o = ViewOrigin(numbers[key]);
        const CRect box(o.x + 51, o.y + 106, o.x + 450, o.y + 345);
        EXPECT_EQ(shot.At(o.x + 250, o.y + 105), kBlack) << key << ": the frame";
        EXPECT_GT(Count(shot, box, kRed), 150) << key << ": the gain";
        EXPECT_GT(Count(shot, box, kGreen), 150) << key << ": the phase";
        EXPECT_GT(Count(shot, CRect(o.x + 10, o.y + 15, o.x + 330, o.y + 28), kBlack), 100)
            << key << ": the title line";
        // (Above the legend, where the red lines of a file would stand.)
        EXPECT_EQ(Count(shot, CRect(o.x + 40, o.y + 20, o.x + 400, o.y + 66), kRed), 0)
            << key << ": no error line";
    }
}

} // namespace
