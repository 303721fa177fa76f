// The sinks in the whole program, driven by scripts on the headless host:
// schematics saved by the program's own document code, opened and analysed
// through the built netlist generator, their output files chosen in the
// WAVOUT and TXTOUT dialogs, their monitors opened with Window > Open a
// Monitor, and what Save Wave, Save Text and Play Wave (through the
// file-backed device) write compared with the samples the test works out
// itself.  The screenshots are read back for what the monitors draw and
// where the dialogs show; the dialogs' texts are noted as they open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/Audio.h"
#include "tests/signals_app/SourcesAppSupport.h"

namespace {

using namespace sigapp;

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF;
constexpr std::uint32_t kActiveCaption = 0x0A246A, kFace = 0xF0F0F0;

std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
std::string S16(int v) {
    return Le(static_cast<std::uint16_t>(v), 2);
}
// The 44-byte header of a canonical PCM WAV file, field by field.
std::string WavHeader(int rate, int bits, int channels, std::uint32_t dataBytes) {
    const int align = channels * bits / 8;
    return "RIFF" + Le(36 + dataBytes, 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) +
           Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2) +
           "data" + Le(dataBytes, 4);
}

class SinkScript : public SourcesApp {
  protected:
    void SetUp() override {
        SourcesApp::SetUp();
        // WAVOUT's temporary files go to the test's folder, Play Wave to the
        // file-backed device.
        const char* tmp = std::getenv("TMPDIR");
        m_hadTmp = tmp != nullptr;
        if (tmp) m_oldTmp = tmp;
        setenv("TMPDIR", dir.c_str(), 1);
        setenv("VELMORA_AUDIO",
               ("file:wave=" + (dir / "played.wav").string() + ",pace=fast").c_str(), 1);
        platform::InstallAudio();
        RecordDialogs();
    }
    void TearDown() override {
        SourcesApp::TearDown();
        unsetenv("VELMORA_AUDIO");
        fw::SetAudioProvider(nullptr);
        if (m_hadTmp)
            setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // The KVW files of the temporary folder.
    int TempFiles() {
        int k = 0;
        for (const auto& e : fs::directory_iterator(dir))
            k += e.path().filename().string().rfind("KVW", 0) == 0;
        return k;
    }
    // The dialog showed in the screenshot: its caption bar and face.
    void ExpectShown(const std::string& caption, const char* png) {
        const ShownDialog* shown = Dialog(caption);
        ASSERT_NE(shown, nullptr) << caption;
        const Picture pic = Shot(png);
        const CRect& r = shown->rect;
        EXPECT_EQ(pic.At(r.right - 40, r.top + 8), kActiveCaption) << caption;
        EXPECT_EQ(pic.At(r.left + 8, r.bottom - 8), kFace) << caption;
    }

  private:
    bool m_hadTmp = false;
    std::string m_oldTmp;
};

// SG1 (a 440 Hz sine of magnitude 12000) and SG2 (1000 Hz, 9000) at
// 8000 Hz for 0.05 s through AD1 (0.5 SG1 + 1.5 SG2) to the sink, whose
// plot is set to the whole signal and a Y Range of 20000; a SCOPE part
// beside them.
class SineScript : public SinkScript {
  protected:
    static constexpr int kSamples = 400;

    void BuildSines(const char* sink) {
        m_sink = sink;
        Build("sines", [&](testkit::SchematicBuilder& b, std::map<std::string, CString>& p) {
            p["sg1"] = b.Place("SIGGEN", 0, 0);
            p["ad1"] = b.Place("ADDER", 1, 0);
            p["sink"] = b.Place(sink, 2, 0);
            p["sg2"] = b.Place("SIGGEN", 0, 1);
            p["sc1"] = b.Place("SCOPE", 0, 2);
            b.Wire(p["sg1"], p["ad1"], 1);
            b.Wire(p["sg2"], p["ad1"], 2);
            b.Wire(p["ad1"], p["sink"]);
            for (const auto& [no, freq, mag] :
                 {std::tuple{p["sg1"], "440", "12000"}, std::tuple{p["sg2"], "1000", "9000"}}) {
                Set(b, "SIGGEN", no, 6, "8000");
                Set(b, "SIGGEN", no, 7, freq);
                Set(b, "SIGGEN", no, 8, "SIN");
                Set(b, "SIGGEN", no, 9, mag);
                Set(b, "SIGGEN", no, 10, "0.05");
            }
            ParamStore& store = b.Doc().m_params;
            store.GetParams<BlockParams>("ADDER", p["ad1"]);
            b.Set(p["ad1"], 9, "0.5"); // gain of I1
            b.Set(p["ad1"], 8, "1.5"); // gain of I2
            Set(b, sink, p["sink"], 4, "0.05");
            Set(b, sink, p["sink"], 5, "20000");
            store.Records<SampleFileParams>(sink)[store.FindRecord(sink, p["sink"])].bScaleSet = 1;
        });
    }
    // The samples the chain must deliver, worked out here: SIGGEN's sine is
    // magnitude x sin(i x w), w = (1 / fs) x (f x 6.2831852).
    static double Expected(int i) {
        auto sine = [i](double f, double magnitude) {
            return magnitude * std::sin(i * ((1.0 / 8000) * (f * 6.2831852)));
        };
        return 0.5 * sine(440, 12000) + 1.5 * sine(1000, 9000);
    }
    // A 16-bit mono WAV file of the expected samples, within the rounding.
    void ExpectWav(const char* file) {
        const std::string wav = ReadFile(dir / file);
        ASSERT_EQ(wav.size(), 44u + 2 * kSamples) << file;
        EXPECT_EQ(wav.substr(0, 44), WavHeader(8000, 16, 1, 2 * kSamples)) << file;
        for (int i = 0; i < kSamples; ++i) {
            const int got =
                static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[44 + 2 * i]) |
                                          (static_cast<std::uint8_t>(wav[45 + 2 * i]) << 8));
            EXPECT_LE(std::abs(got - std::trunc(Expected(i))), 1) << file << " sample " << i;
        }
    }
    // The sink's monitor as the screenshot shows it: the caption lines, the
    // box, and the trace through the samples at positions 10 and 200 (400
    // positions over 500 columns; Y Range 20000 over 100 units).
    void ExpectMonitor(const char* png, const std::string& secondLine) {
        const std::string viewClass =
            m_sink == std::string("WAVOUT") ? "CWavOutView" : "CTxtOutView";
        CView* view = Monitor(viewClass.c_str(), parts["sink"]);
        ASSERT_NE(view, nullptr);
        const Picture pic = Shot(png);
        const std::string name = m_sink == std::string("WAVOUT") ? "WAVOUT(Wave File Output)"
                                                                 : "TXTOUT(Text File Output)";
        EXPECT_TRUE(ShowsText(pic, view, {10, 15},
                              "Parts Name:" + name + ", Parts Number:" + parts["sink"].str()));
        EXPECT_TRUE(ShowsText(pic, view, {10, 35}, secondLine));
        const CPoint o = OnScreen(view, {90, 170});
        EXPECT_EQ(pic.At(o.x, o.y - 100), kBlack);
        for (int i : {10, 200})
            EXPECT_EQ(
                pic.At(o.x + i * 500 / 400, o.y - static_cast<int>(Expected(i) * 100 / 20000)),
                kBlue)
                << "sample " << i;
    }

    const char* m_sink = "";
};

TEST_F(SineScript, WavOutSavesAndPlaysTheComputedSamples) {
    BuildSines("WAVOUT");
    const int rc = RunScript("wavout", R"(
answer-file @DIR@/sines.VL2
command 32851
click @sink@
key Ctrl+A
dlg-press 1055
answer-file @DIR@/sines.wav
dlg-press 1058
idle
screenshot @DIR@/wavout_para.png
dlg-press OK
dlg-press OK
key Ctrl+S
click @sc1@
key Ctrl+A
dlg-press 1055
screenshot @DIR@/scope_para.png
dlg-press Cancel
dlg-press Cancel
menu Window>Open a Monitor
idle
screenshot @DIR@/scope.png
command 32835
click @sink@
menu Window>Open a Monitor
idle
screenshot @DIR@/wavout.png
menu Tools>Save Wave
menu Tools>Play Wave
idle
menu View>Scale Change
screenshot @DIR@/wavout_scale.png
dlg-press Cancel
)");
    ASSERT_EQ(rc, 0) << Log("wavout");
    EXPECT_EQ(Log("wavout"), "") << "no message box";
    ExpectWav("sines.wav");
    ExpectWav("played.wav");

    ExpectMonitor("wavout.png", "Sampling frequency:8000, Bits:16, Channels:1, Samples in "
                                "1ch:400, Time length:5.0e-02[s]");
    CView* wavout = Monitor("CWavOutView", parts["sink"]);
    ASSERT_NE(wavout, nullptr);
    EXPECT_TRUE(ShowsText(Shot("wavout.png"), wavout, {10, 110}, "Lch data"));

    // The dialogs, and what they held when they opened: the SCOPE part's
    // defaults, the manual scale.
    ExpectShown("WAVOUT Parameters", "wavout_para.png");
    const std::string scopeCaption = "SCOPE\x83p\x83\x89\x83\x81\x81[\x83^"; // CP932
    ExpectShown(scopeCaption, "scope_para.png");
    const ShownDialog* scopeDlg = Dialog(scopeCaption);
    ASSERT_NE(scopeDlg, nullptr);
    for (auto [id, text] : {std::pair{1063, "100"}, std::pair{1064, "0"}, std::pair{1065, "400"},
                            std::pair{1070, "0"}})
        EXPECT_EQ(scopeDlg->texts.at(id), text) << id;
    ExpectShown("Scale Change", "wavout_scale.png");
    const ShownDialog* scale = Dialog("Scale Change");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->texts.at(1063), "20000");
    EXPECT_EQ(scale->texts.at(1067), "0.05");

    // The SCOPE monitor draws nothing.
    CView* scope = Monitor("CScopeView", "SCOPE");
    ASSERT_NE(scope, nullptr);
    CRect rc2;
    scope->GetClientRect(&rc2);
    scope->ClientToScreen(&rc2);
    EXPECT_EQ(Shot("scope.png").Count(rc2, kWhite), rc2.Width() * rc2.Height());

    // Closing the WAVOUT monitor removes its temporary file.
    EXPECT_EQ(TempFiles(), 1);
    wavout->GetParentFrame()->DestroyWindow();
    fw::PumpUntilIdle();
    EXPECT_EQ(TempFiles(), 0);
}

TEST_F(SineScript, TxtOutSavesTheComputedSamplesOneALine) {
    BuildSines("TXTOUT");
    const int rc = RunScript("txtout", R"(
answer-file @DIR@/sines.VL2
command 32851
click @sink@
key Ctrl+A
dlg-press 1055
answer-file @DIR@/sines.txt
dlg-press 1058
idle
screenshot @DIR@/txtout_para.png
dlg-press OK
dlg-press OK
key Ctrl+S
click @sink@
menu Window>Open a Monitor
idle
screenshot @DIR@/txtout.png
menu Tools>Save Text
menu View>Scale Change
screenshot @DIR@/txtout_scale.png
dlg-press Cancel
)");
    ASSERT_EQ(rc, 0) << Log("txtout");
    EXPECT_EQ(Log("txtout"), "") << "no message box";
    // One "%f" number a line, CR LF.
    std::istringstream text(ReadFile(dir / "sines.txt"));
    std::string line;
    int lines = 0;
    while (std::getline(text, line)) {
        ASSERT_LT(lines, kSamples);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r') << lines;
        line.pop_back();
        EXPECT_EQ(line.size() - line.find('.'), 7u) << line;
        EXPECT_NEAR(std::stod(line), Expected(lines), 5.1e-7) << lines;
        ++lines;
    }
    EXPECT_EQ(lines, kSamples);
    ExpectMonitor("txtout.png", "Sampling frequency:8000, Samples:400, Time length:5.0e-02[s]");
    ExpectShown("TXTOUT Parameters", "txtout_para.png");
    ExpectShown("Scale Change", "txtout_scale.png");
}

// A 16-bit stereo WAVIN straight into a WAVOUT, a TXTIN into a TXTOUT and
// another into a WAVOUT: the WAV file comes out as it went in, the text as
// "%f" lines, the text's numbers as a 16-bit mono WAV file.
TEST_F(SinkScript, FileSourcesComeOutAsTheyWentIn) {
    std::string frames;
    for (const auto& [l, r] : {std::pair{1000, -1}, std::pair{-2000, 2}, std::pair{32767, -3},
                               std::pair{-32768, 4}, std::pair{0, -5}, std::pair{12345, 6}})
        frames += S16(l) + S16(r);
    const std::string wavIn = WavHeader(8000, 16, 2, frames.size()) + frames;
    std::ofstream(dir / "in.wav", std::ios::binary) << wavIn;
    std::ofstream(dir / "in.txt", std::ios::binary) << "1.5 -2.25\n3e2\r\n  7\t-0.0000004\n";
    Build("files", [&](testkit::SchematicBuilder& b, std::map<std::string, CString>& p) {
        p["wi1"] = b.Place("WAVIN", 0, 0);
        p["wo2"] = b.Place("WAVOUT", 1, 0);
        p["ti1"] = b.Place("TXTIN", 0, 1);
        p["to2"] = b.Place("TXTOUT", 1, 1);
        p["ti2"] = b.Place("TXTIN", 0, 2);
        p["wo3"] = b.Place("WAVOUT", 1, 2);
        b.Wire(p["wi1"], p["wo2"]);
        b.Wire(p["ti1"], p["to2"]);
        b.Wire(p["ti2"], p["wo3"]);
        auto file = [&](const char* keyword, const CString& no, const char* name) {
            Set(b, keyword, no, 2, (dir / name).string().c_str());
            Set(b, keyword, no, 3, name);
        };
        file("WAVIN", p["wi1"], "in.wav");
        Set(b, "WAVIN", p["wi1"], 11, "6");
        Set(b, "WAVIN", p["wi1"], 14, "2"); // the right channel is shown and passed on
        for (const char* ti : {"ti1", "ti2"}) {
            file("TXTIN", p[ti], "in.txt");
            Set(b, "TXTIN", p[ti], 8, "11025");
            Set(b, "TXTIN", p[ti], 11, "5");
        }
        file("WAVOUT", p["wo2"], "out.wav");
        file("TXTOUT", p["to2"], "out.txt");
        file("WAVOUT", p["wo3"], "text.wav");
    });
    const int rc = RunScript("files", R"(
answer-file @DIR@/files.VL2
command 32851
click @wo2@
menu Window>Open a Monitor
idle
screenshot @DIR@/wavin_wavout.png
menu Tools>Save Wave
command 32835
click @to2@
menu Window>Open a Monitor
idle
menu Tools>Save Text
command 32835
click @wo3@
menu Window>Open a Monitor
idle
menu Tools>Save Wave
)");
    ASSERT_EQ(rc, 0) << Log("files");
    EXPECT_EQ(Log("files"), "") << "no message box";

    EXPECT_EQ(ReadFile(dir / "out.wav"), wavIn);
    EXPECT_EQ(ReadFile(dir / "out.txt"),
              "1.500000\r\n-2.250000\r\n300.000000\r\n7.000000\r\n-0.000000\r\n");
    EXPECT_EQ(ReadFile(dir / "text.wav"),
              WavHeader(11025, 16, 1, 10) + S16(1) + S16(-2) + S16(300) + S16(7) + S16(0));
    // The WAVOUT of the WAVIN shows the right channel: -1, 2, -3, 4, -5, 6
    // against its peak 6; the fourth point (4) at column trunc(500 x 3 / 6),
    // trunc(4 x 100 / 6) units up.
    CView* view = Monitor("CWavOutView", parts["wo2"]);
    ASSERT_NE(view, nullptr);
    const Picture pic = Shot("wavin_wavout.png");
    EXPECT_TRUE(ShowsText(pic, view, {10, 110}, "Rch data"));
    const CPoint o = OnScreen(view, {90, 170});
    EXPECT_EQ(pic.At(o.x + 250, o.y - 66), kBlue);
}

} // namespace
