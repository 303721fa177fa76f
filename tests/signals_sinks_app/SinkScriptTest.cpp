// The sinks in the whole program, driven by scripts on the headless host:
// schematics saved by the program's own document code, analysed through the
// built netlist generator, their output files chosen in the WAVOUT and
// TXTOUT dialogs, their monitors opened with Window > Open a Monitor, and
// what Save Wave, Save Text and Play Wave write compared with the samples
// the test works out itself.  The monitors' pixels are checked for what they
// must show and the dialogs are noted as they open; the scripts' screenshots
// are kept on request (SINKS_SCREENSHOTS) to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/PelkApp.h"
#include "fw/audio/AudioDevice.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/Automation.h"
#include "fw/gdi/FontEngine.h"
#include "fw/wnd/wnd.h"
#include "platform/audio/Audio.h"
#include "platform/gfx/TextCodec.h"
#include "platform/gfx/gfx.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BuiltGenerator.h"
#include "tests/support/SchematicBuilder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
// The 44-byte header of a canonical PCM WAV file, field by field.
std::string WavHeader(int rate, int bits, int channels, std::uint32_t dataBytes) {
    const int align = channels * bits / 8;
    return "RIFF" + Le(36 + dataBytes, 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) +
           Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2) +
           "data" + Le(dataBytes, 4);
}
std::vector<int> Samples16(const std::string& data) {
    std::vector<int> out;
    for (size_t i = 0; i + 1 < data.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(data[i]) |
                                                (static_cast<std::uint8_t>(data[i + 1]) << 8)));
    return out;
}

// SIGGEN's sine: magnitude x sin(i x w), w = (1 / fs) x (f x 6.2831852).
double Sine(double fs, double f, double magnitude, int i) {
    return magnitude * std::sin(i * ((1.0 / fs) * (f * 6.2831852)));
}

// The pixels of a window's client area as the screen shows it now.
struct ClientArea {
    explicit ClientArea(CWnd* view) : pixels(testkit::ClientPixels(view)) {
        CRect rc;
        view->GetClientRect(&rc);
        width = rc.Width();
    }
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
    }
    int Count(const CRect& r, std::uint32_t colour) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) == colour;
        return n;
    }
    CRect Whole() const {
        return CRect(0, 0, width, width ? static_cast<int>(pixels.size()) / width : 0);
    }
    std::vector<std::uint32_t> pixels;
    int width = 0;
};

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

class SinkScript : public testkit::AppFixture {
  protected:
    SinkScript() : AppFixture("sinks_app") {}

    void SetUp() override {
        AppFixture::SetUp();
        // The program and the generator read the library the build made.
        std::ofstream(ini, std::ios::binary)
            << "[Library]\r\nLIB0=" << kLibrary << "\r\n[Option]\r\nUseCrossCursor=0\r\n";
        std::ofstream(dir / "VELMORA.INI", std::ios::binary)
            << "[LIBRARY]\r\nLIB0=" << kLibrary << "\r\n";
        fw::InstallFileDialogs();
        // The program's fonts and text conversion, so that the screenshots
        // show what a user sees (the dialogs' Japanese texts included).
        fw::SetFontEngine(platform::MakeFreeTypeFontEngine());
        platform::InstallDialogTextSupport();
        // WAVOUT's temporary file goes to the test's folder, playback to a
        // file.
        const char* tmp = std::getenv("TMPDIR");
        m_hadTmp = tmp != nullptr;
        if (tmp) m_oldTmp = tmp;
        setenv("TMPDIR", dir.c_str(), 1);
        std::string error;
        fw::SetAudioProvider(platform::MakeAudioProvider(
            "file:wave=" + (dir / "played.wav").string() + ",pace=fast", &error));
        ASSERT_TRUE(error.empty()) << error;
        CDialog::SetModalHook([this](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            dialogs.push_back(caption.str());
        });
    }
    void TearDown() override {
        fw::SetAudioProvider(nullptr);
        fw::SetFontEngine(nullptr);
        if (m_hadTmp)
            setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        AppFixture::TearDown();
    }

    // Starts the program on the schematic.
    void Start(const fs::path& schematic) {
        app = std::make_unique<CPelkApp>();
        app->UseIniFile(ini.c_str());
        m_arg = schematic.string();
        const char* args[] = {"velmora", m_arg.c_str()};
        app->SetCommandLine(2, args);
    }

    // Runs the script with @NAME@ standing for a point inside the body of
    // the part placed as NAME (and @DIR@ for the test's folder), its log
    // written to NAME.log; returns its exit code.
    int RunScript(const std::string& name, std::string text) {
        for (const auto& [key, at] : m_bodies)
            for (size_t p; (p = text.find("@" + key + "@")) != std::string::npos;)
                text.replace(p, key.size() + 2, std::to_string(at.x) + " " + std::to_string(at.y));
        return RunScriptText(name, "log @DIR@/" + name + ".log\n" + text);
    }
    std::string Log(const std::string& name) { return ReadFile(dir / (name + ".log")); }

    // Places a part and notes where a click selects it.
    CString Place(testkit::SchematicBuilder& b, const std::string& name, const char* keyword,
                  int col, int row) {
        // A part's body lies up and left of its position (200 + 200 col,
        // 150 + 150 row).
        m_bodies[name] = CPoint(170 + 200 * col, 130 + 150 * row);
        const CString no = b.Place(keyword, col, row);
        // The part's record, for the strings the test sets.
        ParamStore& store = b.Doc().m_params;
        switch (FindPartType(keyword)->kind) {
        case RecordKind::SigGenFft:
            store.GetParams<SigGenFftParams>(keyword, no);
            break;
        case RecordKind::SampleFile:
            store.GetParams<SampleFileParams>(keyword, no);
            break;
        case RecordKind::Block:
            store.GetParams<BlockParams>(keyword, no);
            break;
        default:
            break;
        }
        return no;
    }

    // The view of the monitor titled `title`, brought to the top.
    CWnd* Monitor(const CString& title) {
        auto* frame = dynamic_cast<CFrameWnd*>(fw::automation::FindWindowByTitle(title.str()));
        EXPECT_NE(frame, nullptr) << title.str();
        if (!frame) return nullptr;
        frame->ActivateFrame();
        return frame->GetActiveView();
    }
    // The plot of a time-domain monitor: the box's sides black (lines leave
    // out their last point, so they run from x 90 to 590 and from y 70 to
    // 270), a blue trace inside, nothing red.
    void ExpectPlot(const CString& title) {
        CWnd* view = Monitor(title);
        ASSERT_NE(view, nullptr);
        const ClientArea p(view);
        EXPECT_EQ(p.At(90, 70), kBlack) << title.str() << ": box top left";
        EXPECT_EQ(p.At(590, 269), kBlack) << title.str() << ": box right side";
        EXPECT_EQ(p.At(589, 270), kBlack) << title.str() << ": box bottom side";
        EXPECT_GT(p.Count(CRect(90, 70, 590, 270), kBlue), 400) << title.str();
        EXPECT_EQ(p.Count(p.Whole(), kRed), 0) << title.str();
    }

    // With SINKS_SCREENSHOTS=FOLDER set, the screenshots and files written
    // are copied there, to be looked at and opened in other programs.
    void Keep(std::initializer_list<const char*> files) {
        const char* to = std::getenv("SINKS_SCREENSHOTS");
        if (!to) return;
        for (const char* file : files)
            fs::copy(dir / file, fs::path(to) / file, fs::copy_options::overwrite_existing);
    }

    const std::string kLibrary = std::string(VELMORA_BINARY_DIR) + "/bin/VMCMP1.LIB";
    testkit::BuiltGenerator generator;
    std::vector<std::string> dialogs; // the captions of the dialogs, as each opened

  private:
    std::map<std::string, CPoint> m_bodies;
    std::string m_arg;
    bool m_hadTmp = false;
    std::string m_oldTmp;
};

// SG1 (a 440 Hz sine of magnitude 12000) and SG2 (1000 Hz, 9000) at
// 8000 Hz for 0.05 s through AD1 (0.5 SG1 + 1.5 SG2) to the sink K1, with
// a SCOPE part SC1 beside them.
class SineScript : public SinkScript {
  protected:
    static constexpr int kSamples = 400;

    void BuildAndStart(const char* sink) {
        const fs::path schematic = dir / "sines.VL2";
        {
            testkit::SchematicBuilder b;
            const CString sg1 = Place(b, "SG1", "SIGGEN", 0, 0);
            const CString ad1 = Place(b, "AD1", "ADDER", 1, 0);
            k1 = Place(b, "K1", sink, 2, 0);
            const CString sg2 = Place(b, "SG2", "SIGGEN", 0, 1);
            Place(b, "SC1", "SCOPE", 0, 2);
            b.Wire(sg1, ad1, 1);
            b.Wire(sg2, ad1, 2);
            b.Wire(ad1, k1);
            for (const auto& [no, freq, mag] :
                 {std::tuple{sg1, "440", "12000"}, std::tuple{sg2, "1000", "9000"}}) {
                b.Set(no, 6, "8000");
                b.Set(no, 7, freq);
                b.Set(no, 8, "SIN");
                b.Set(no, 9, mag);
                b.Set(no, 10, "0.05");
            }
            b.Set(ad1, 9, "0.5"); // gain of I1
            b.Set(ad1, 8, "1.5"); // gain of I2
            ASSERT_TRUE(b.Save(schematic.string()));
        }
        Start(schematic);
    }
    // The samples the chain must deliver, worked out here.
    static std::vector<double> Expected() {
        std::vector<double> x(kSamples);
        for (int i = 0; i < kSamples; ++i)
            x[i] = 0.5 * Sine(8000, 440, 12000, i) + 1.5 * Sine(8000, 1000, 9000, i);
        return x;
    }
    // A 16-bit mono WAV file of the expected samples, within the rounding.
    void ExpectWav(const char* file) {
        const std::string wav = ReadFile(dir / file);
        ASSERT_EQ(wav.size(), 44u + 2 * kSamples) << file;
        EXPECT_EQ(wav.substr(0, 44), WavHeader(8000, 16, 1, 2 * kSamples)) << file;
        const std::vector<int> got = Samples16(wav.substr(44));
        const std::vector<double> want = Expected();
        for (int i = 0; i < kSamples; ++i)
            EXPECT_LE(std::abs(got[i] - std::trunc(want[i])), 1) << file << " sample " << i;
    }

    CString k1;
};

TEST_F(SineScript, WavOutSavesAndPlaysTheComputedSamples) {
    BuildAndStart("WAVOUT");
    const int rc = RunScript("sines", R"(wait 1000
# The output file, chosen in the parameter dialog.
click @K1@
key Ctrl+A
dlg-press 1055
answer-file @DIR@/sines.wav
dlg-press 1058
idle
screenshot @DIR@/wavout_para.png
dlg-press OK
dlg-press OK
key Ctrl+S
wait 600
# The SCOPE dialog and monitor.
click @SC1@
key Ctrl+A
dlg-press 1055
screenshot @DIR@/scope_para.png
dlg-press Cancel
dlg-press Cancel
menu Window>Open a Monitor
idle
screenshot @DIR@/scope.png
command 32835
wait 600
# The WAVOUT monitor, its save, playback and scale dialog.
click @K1@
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
    ASSERT_EQ(rc, 0) << Log("sines");
    EXPECT_EQ(Log("sines"), "") << "no message box";
    ExpectWav("sines.wav");
    ExpectWav("played.wav");

    // The dialogs as they opened (captions as the windows hold them, CP932:
    // "SCOPEパラメータ").
    EXPECT_EQ(dialogs,
              (std::vector<std::string>{"Parts Attribute", "WAVOUT Parameters", "Parts Attribute",
                                        "SCOPE\x83p\x83\x89\x83\x81\x81[\x83^", "Scale Change"}));
    ExpectPlot(k1);
    const ClientArea scope(Monitor("SCOPE"));
    EXPECT_EQ(scope.Count(scope.Whole(), kWhite), static_cast<int>(scope.pixels.size()))
        << "the SCOPE monitor draws nothing";
    Keep({"wavout_para.png", "scope_para.png", "scope.png", "wavout.png", "wavout_scale.png",
          "sines.wav", "played.wav"});

    // Closing the WAVOUT monitor removes its temporary file.
    auto temps = [this] {
        int k = 0;
        for (const auto& e : fs::directory_iterator(dir))
            k += e.path().filename().string().rfind("KVW", 0) == 0;
        return k;
    };
    EXPECT_EQ(temps(), 1);
    fw::automation::FindWindowByTitle(k1.str())->DestroyWindow();
    fw::PumpUntilIdle();
    EXPECT_EQ(temps(), 0);
}

TEST_F(SineScript, TxtOutSavesTheComputedSamplesOneALine) {
    BuildAndStart("TXTOUT");
    const int rc = RunScript("sines", R"(wait 1000
click @K1@
key Ctrl+A
dlg-press 1055
answer-file @DIR@/sines.txt
dlg-press 1058
idle
screenshot @DIR@/txtout_para.png
dlg-press OK
dlg-press OK
key Ctrl+S
wait 600
click @K1@
menu Window>Open a Monitor
idle
screenshot @DIR@/txtout.png
menu Tools>Save Text
menu View>Scale Change
screenshot @DIR@/txtout_scale.png
dlg-press Cancel
)");
    ASSERT_EQ(rc, 0) << Log("sines");
    EXPECT_EQ(Log("sines"), "") << "no message box";
    // One "%f" number a line, CR LF.
    const std::vector<double> want = Expected();
    std::istringstream text(ReadFile(dir / "sines.txt"));
    std::string line;
    int lines = 0;
    while (std::getline(text, line)) {
        ASSERT_LT(lines, kSamples);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r') << lines;
        line.pop_back();
        EXPECT_EQ(line.size() - line.find('.'), 7u) << line;
        EXPECT_NEAR(std::stod(line), want[lines], 5.1e-7) << lines;
        ++lines;
    }
    EXPECT_EQ(lines, kSamples);
    EXPECT_EQ(dialogs,
              (std::vector<std::string>{"Parts Attribute", "TXTOUT Parameters", "Scale Change"}));
    ExpectPlot(k1);
    Keep({"txtout_para.png", "txtout.png", "txtout_scale.png", "sines.txt"});
}

// A 16-bit stereo WAVIN straight into a WAVOUT, a TXTIN into a TXTOUT and a
// WAVOUT: the WAV file comes out as it went in, the text as "%f" lines, the
// text's numbers as a 16-bit mono WAV file.
TEST_F(SinkScript, FileSourcesComeOutAsTheyWentIn) {
    std::string frames;
    for (const auto& [l, r] : {std::pair{1000, -1}, std::pair{-2000, 2}, std::pair{32767, -3},
                               std::pair{-32768, 4}, std::pair{0, -5}, std::pair{12345, 6}})
        frames += Le(static_cast<std::uint16_t>(l), 2) + Le(static_cast<std::uint16_t>(r), 2);
    const std::string wavIn = WavHeader(8000, 16, 2, frames.size()) + frames;
    std::ofstream(dir / "in.wav", std::ios::binary) << wavIn;
    std::ofstream(dir / "in.txt", std::ios::binary) << "1.5 -2.25\n3e2\r\n  7\t-0.0000004\n";

    const fs::path schematic = dir / "files.VL2";
    CString wo2;
    {
        testkit::SchematicBuilder b;
        const CString wi1 = Place(b, "WI1", "WAVIN", 0, 0);
        wo2 = Place(b, "WO2", "WAVOUT", 1, 0);
        const CString ti1 = Place(b, "TI1", "TXTIN", 0, 1);
        const CString to2 = Place(b, "TO2", "TXTOUT", 1, 1);
        const CString ti2 = Place(b, "TI2", "TXTIN", 0, 2);
        const CString wo3 = Place(b, "WO3", "WAVOUT", 1, 2);
        b.Wire(wi1, wo2);
        b.Wire(ti1, to2);
        b.Wire(ti2, wo3);
        auto file = [&](const CString& no, const char* name) {
            b.Set(no, 2, (dir / name).string().c_str());
            b.Set(no, 3, name);
        };
        file(wi1, "in.wav");
        b.Set(wi1, 11, "6");
        b.Set(wi1, 14, "2"); // the right channel is shown and passed on
        for (const CString& ti : {ti1, ti2}) {
            file(ti, "in.txt");
            b.Set(ti, 8, "11025");
            b.Set(ti, 11, "5");
        }
        file(wo2, "out.wav");
        file(to2, "out.txt");
        file(wo3, "text.wav");
        ASSERT_TRUE(b.Save(schematic.string()));
    }
    Start(schematic);
    const int rc = RunScript("files", R"(wait 1000
click @WO2@
menu Window>Open a Monitor
idle
screenshot @DIR@/wavin_wavout.png
menu Tools>Save Wave
command 32835
click @TO2@
menu Window>Open a Monitor
idle
menu Tools>Save Text
command 32835
click @WO3@
menu Window>Open a Monitor
idle
menu Tools>Save Wave
)");
    ASSERT_EQ(rc, 0) << Log("files");
    EXPECT_EQ(Log("files"), "") << "no message box";

    EXPECT_EQ(ReadFile(dir / "out.wav"), wavIn);
    EXPECT_EQ(ReadFile(dir / "out.txt"),
              "1.500000\r\n-2.250000\r\n300.000000\r\n7.000000\r\n-0.000000\r\n");
    EXPECT_EQ(ReadFile(dir / "text.wav"), WavHeader(11025, 16, 1, 10) + Le(1, 2) +
                                              Le(static_cast<std::uint16_t>(-2), 2) + Le(300, 2) +
                                              Le(7, 2) + Le(0, 2));
    const ParamStore& store = app->SchematicDocument()->m_params;
    const int r = store.FindRecord("WAVOUT", wo2);
    ASSERT_GE(r, 0);
    EXPECT_EQ(*store.String("WAVOUT", r, 14), "2");
    ExpectPlot(wo2);
    Keep({"wavin_wavout.png", "out.wav", "out.txt", "text.wav"});
}

} // namespace
