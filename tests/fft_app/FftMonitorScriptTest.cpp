// The FFT monitor in the whole program, driven by scripts
// (tests/fft_app/scripts/*.vls) on the headless host: a saved schematic of a
// SIGGEN sine feeding each of six FFT monitors, one for each window, analysed with
// the built netlist generator; each monitor opened with Window > Open a
// Monitor, its animation started and stopped from the Tools menu, and its
// scale dialog opened.  The test then looks at the spectra the monitors
// computed and at the screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/PelkApp.h"
#include "editor/PelkView.h"
#include "fw/dlg/DlgTemplate.h"
#include "fw/dlg/FileDialog.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/WndState.h"
#include "platform/gfx/gfx.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "signals/fft/FftView.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BuiltGenerator.h"
#include "tests/support/SchematicBuilder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program with the standard library as the build compiles it, the
// framework's file dialogs and the built netlist generator, made but not yet
// started.
class FftMonitorScript : public testkit::AppFixture {
  protected:
    FftMonitorScript() : AppFixture("fft_app") {}

    void SetUp() override {
        AppFixture::SetUp();
        std::ofstream(ini, std::ios::binary)
            << "[Library]\r\nLIB0=" << library << "\r\n[Option]\r\nUseCrossCursor=0\r\n";
        fw::InstallFileDialogs();
        MakeApp();
    }
    // The program's message loop as CWinApp::Run has it, except that the
    // windows stay when the script ends, so the test can look at them.
    int Loop() {
        if (!started) {
            started = true;
            if (!app->InitInstance()) return 1;
        }
        for (;;) {
            MSG msg;
            while (fw::PeekMessage(msg)) {
                if (msg.message == WM_QUIT) return 0;
                fw::ProcessMessage(msg);
            }
            fw::RunIdle();
            if (!fw::WaitForWork()) return 0;
        }
    }
    // Runs scripts/NAME.vls with @DIR@ standing for the test's folder and
    // @KEY@ for each value of `words`; returns the script's exit code.
    int RunScript(const std::string& name, const std::map<std::string, std::string>& words = {}) {
        std::string text =
            ReadFile(fs::path(VELMORA_SOURCE_DIR) / "tests/fft_app/scripts" / (name + ".vls"));
        EXPECT_FALSE(text.empty()) << name;
        std::map<std::string, std::string> all = words;
        all["DIR"] = dir.string();
        for (const auto& [key, value] : all)
            for (size_t at; (at = text.find("@" + key + "@")) != std::string::npos;)
                text.replace(at, key.size() + 2, value);
        const fs::path path = dir / (name + ".vls");
        std::ofstream(path, std::ios::binary) << text;
        // Screenshots go to their files and are kept for the test to look at.
        auto writer = [this](const fw::Surface& s, const std::string& p) {
            shots[fs::path(p).filename().string()] = s;
            std::string err;
            return platform::WritePng(s, p, &err) ? std::string() : err;
        };
        return fw::script::RunScriptFile(path.string(), writer, [this] { return Loop(); });
    }
    std::string Log(const std::string& name) { return ReadFile(dir / (name + ".log")); }

    CPelkDoc* Doc() { return app->SchematicDocument(); }
    // The FFT monitor titled with the parts number, or null.
    CFftView* Monitor(const std::string& partsNo) {
        CPelkDoc* doc = Doc();
        if (!doc) return nullptr;
        for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
            auto* v = dynamic_cast<CFftView*>(doc->GetNextView(pos));
            if (v && v->ViewTitle() == partsNo.c_str()) return v;
        }
        return nullptr;
    }

    std::string library = std::string(VELMORA_BINARY_DIR) + "/bin/VMCMP1.LIB";
    testkit::BuiltGenerator generator;
    bool started = false;
    std::map<std::string, fw::Surface> shots; // by file name
};

// The sine the six monitors analyse, and their frames.
constexpr double kRate = 22050;
constexpr double kFrequency = 1000;
constexpr int kPoints = 1024;
constexpr const char* kWindows[] = {"rect", "han", "ham", "black", "black-h", "bart"};
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGrey = 0x646464;
constexpr std::uint32_t kFace = 0xF0F0F0;

// Where the plot box of a monitor stands on the screen: the spectrum's
// origin (70, 100) of the bitmap, which stands at (0, 15) of the view.
CPoint PlotOrigin(CFftView* v) {
    POINT p{70, 100 + CFftView::kBitmapTop};
    v->ClientToScreen(&p);
    return CPoint(p.x, p.y);
}

std::uint32_t At(const fw::Surface& shot, int x, int y) {
    return shot.Contains(x, y) ? shot.Get(x, y) & 0xFFFFFF : 0xFFFFFFFFu;
}

// The column (from the box's left edge) of the highest red pixel inside the
// plot box, or -1.
int HighestRedColumn(const fw::Surface& shot, CPoint origin) {
    for (int y = 0; y <= 200; ++y)
        for (int x = 0; x <= 512; ++x)
            if (At(shot, origin.x + x, origin.y + y) == kRed) return x;
    return -1;
}

TEST_F(FftMonitorScript, EachWindowPeaksAtTheSineAndTheAnimationStartsAndStops) {
    std::vector<std::string> parts;
    {
        testkit::SchematicBuilder b;
        // A part's record is claimed by the first look at it.
        auto claim = [&](const char* keyword, const CString& no) {
            b.Doc().m_params.GetParams<SigGenFftParams>(keyword, no);
            return no;
        };
        // A source of its own for each monitor, in two columns of three
        // pairs: each wire runs straight from an output to an input.
        for (int i = 0; i < 6; ++i) {
            const int col = 2 * (i / 3), row = i % 3;
            const CString sg = claim("SIGGEN", b.Place("SIGGEN", col, row));
            b.Set(sg, 6, "22050");
            b.Set(sg, 7, "1000");
            b.Set(sg, 8, "SIN");
            b.Set(sg, 9, "10000");
            b.Set(sg, 10, "1.0");
            const CString ft = claim("FFTMON", b.Place("FFTMON", col + 1, row));
            b.Set(ft, 3, "1024");
            b.Set(ft, 4, kWindows[i]);
            b.Wire(sg, ft);
            parts.push_back(ft.str());
        }
        ASSERT_TRUE(b.Save((dir / "fft.VL2").string()));
        EXPECT_TRUE(b.boxes.empty());
    }
    ASSERT_EQ(RunScript("fft_open"), 0) << Log("open");
    ASSERT_NE(Doc(), nullptr);

    // The sine lies between bins 46 and 47 (46.44): the nearest bin peaks.
    const int peakBin = static_cast<int>(std::lround(kFrequency * kPoints / kRate));
    ASSERT_EQ(peakBin, 46);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // The monitor's part, at its place on the sheet.
        const std::string x = std::to_string(350 + 400 * (i / 3));
        const std::string y = std::to_string(130 + 150 * (i % 3));
        ASSERT_EQ(RunScript("fft_monitor", {{"PART", part}, {"X", x}, {"Y", y}}), 0) << Log(part);
        EXPECT_EQ(Log(part).find("box:"), std::string::npos) << Log(part);
        CFftView* v = Monitor(part);
        ASSERT_NE(v, nullptr) << part;
        EXPECT_EQ(v->ViewTitle(), part.c_str());
        // Start drew frame 0, three ticks frames 1 to 3, Stop frame 4; then
        // the animation rests there, whatever the clock does.
        EXPECT_FALSE(v->IsIdle()) << part;
        EXPECT_TRUE(v->IsStopRequested()) << part;
        EXPECT_EQ(v->SpectrumStart(), 4 * kPoints) << part;
        ASSERT_EQ(v->SpectrumPoints(), kPoints) << part;

        const double* mag = v->Spectrum();
        int peak = 0;
        for (int k = 1; k < kPoints / 2; ++k)
            if (mag[k] > mag[peak]) peak = k;
        EXPECT_EQ(peak, peakBin) << kWindows[i];
        EXPECT_LT(std::abs(peak * kRate / kPoints - kFrequency), kRate / kPoints / 2);

        // On the screen: 0 .. 11025 Hz over 512 units, one a bin, so the
        // trace's highest point is the peak's column; the dotted grid and
        // the box stand around it.
        ASSERT_EQ(shots.count(part + ".png"), 1u) << part;
        const fw::Surface& shot = shots[part + ".png"];
        const CPoint o = PlotOrigin(v);
        EXPECT_EQ(HighestRedColumn(shot, o), peakBin) << kWindows[i];
        int grid = 0;
        for (int y = 0; y <= 200; ++y)
            grid += At(shot, o.x + 51, o.y + y) == kGrey;
        EXPECT_GT(grid, 50) << "the dotted grid: " << kWindows[i];
        EXPECT_EQ(At(shot, o.x + 100, o.y), 0x000000u) << "box: " << kWindows[i];
        // Done with it, but for the last one.
        if (i + 1 < parts.size()) {
            v->GetParentFrame()->SendMessage(WM_CLOSE);
            fw::automation::RunUntilIdle();
            EXPECT_EQ(Monitor(part), nullptr);
        }
    }

    // The scale dialog over the last monitor, then the animation goes on
    // from the paused frame: shown again first, then one tick on.
    CFftView* last = Monitor(parts.back());
    const fw::Surface before = shots[parts.back() + ".png"];
    ASSERT_EQ(RunScript("fft_scale"), 0) << Log("scale");
    EXPECT_EQ(Log("scale").find("box:"), std::string::npos) << Log("scale");
    EXPECT_EQ(last->SpectrumStart(), 5 * kPoints);
    EXPECT_TRUE(last->Spectrum() && !last->IsIdle() && !last->IsStopRequested());
    {
        // The dialog shows as its template says: the face of its client
        // area, new on the screen, is 163 x 198 dialog units of Arial 9.
        ASSERT_EQ(shots.count("scale.png"), 1u);
        const fw::Surface& shot = shots["scale.png"];
        ASSERT_EQ(shot.Width(), before.Width());
        int left = shot.Width(), right = -1, top = shot.Height(), bottom = -1;
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (At(shot, x, y) == kFace && At(before, x, y) != kFace) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        const fw::DialogBaseUnits bu = fw::GetDialogBaseUnits(DialogFont{9, "Arial"});
        ASSERT_GT(right, left);
        EXPECT_NEAR(right - left + 1, fw::DluToPixelX(163, bu), 2);
        EXPECT_NEAR(bottom - top + 1, fw::DluToPixelY(198, bu), 2);
    }

    // Closing a monitor whose animation runs ends its timer.
    CFrameWnd* frame = last->GetParentFrame();
    frame->SendMessage(WM_CLOSE);
    fw::automation::RunUntilIdle();
    EXPECT_EQ(Monitor(parts.back()), nullptr);
    for (const fw::detail::Timer& t : fw::detail::State().timers)
        EXPECT_NE(t.wnd, static_cast<CWnd*>(last));
    fw::automation::AdvanceClock(300);
    EXPECT_NE(Doc(), nullptr);
}
} // namespace
