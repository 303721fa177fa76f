// The FFT monitor in the whole program, driven by scripts
// (tests/fft_app/scripts/*.vls) on the headless host: a saved schematic of a
// SIGGEN sine feeding each of six FFT monitors, one for each window,
// analysed with the built netlist generator; each monitor opened with Window > Open a
// Monitor, its animation started and stopped from the Tools menu, and its
// scale dialog opened.  The test then looks at the spectra the monitors
// computed and at the screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/WndState.h"
#include "schematic/PelkDoc.h"
#include "signals/fft/FftView.h"
#include "tests/support/BuiltGenerator.h"
#include "tests/support/SchematicBuilder.h"
#include "tests/support/ScriptFixture.h"

namespace fs = std::filesystem;

namespace {

using testkit::Picture;

class FftMonitorScript : public testkit::ScriptFixture {
  protected:
    FftMonitorScript() : ScriptFixture("fft_app", "tests/fft_app/scripts") {}

    // Runs scripts/fft_monitor.vls for one monitor: its parts number and the
    // sheet point of its part stand for @PART@, @X@ and @Y@.
    int RunMonitorScript(const std::string& part, int x, int y) {
        std::string text = testkit::ReadFile(fs::path(VELMORA_SOURCE_DIR) /
                                             "tests/fft_app/scripts/fft_monitor.vls");
        EXPECT_FALSE(text.empty());
        const std::pair<std::string, std::string> words[] = {
            {"@DIR@", dir.string()},
            {"@PART@", part},
            {"@X@", std::to_string(x)},
            {"@Y@", std::to_string(y)},
        };
        for (const auto& [key, value] : words)
            for (size_t at; (at = text.find(key)) != std::string::npos;)
                text.replace(at, key.size(), value);
        const fs::path path = dir / ("monitor_" + part + ".vls");
        std::ofstream(path, std::ios::binary) << text;
        auto writer = [](const fw::Surface& s, const std::string& p) {
            std::string err;
            return platform::WritePng(s, p, &err) ? std::string() : err;
        };
        return fw::script::RunScriptFile(path.string(), writer, [this] { return Loop(); });
    }
    Picture Shot(const std::string& file) {
        Picture p;
        EXPECT_TRUE(testkit::ReadPng(dir / file, p)) << file;
        return p;
    }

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

    testkit::BuiltGenerator generator;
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

// The column (from the box's left edge) of the highest red pixel inside the
// plot box, or -1.
int HighestRedColumn(const Picture& shot, CPoint origin) {
    for (int y = 0; y <= 200; ++y)
        for (int x = 0; x <= 512; ++x)
            if (shot.At(origin.x + x, origin.y + y) == kRed) return x;
    return -1;
}

TEST_F(FftMonitorScript, EachWindowPeaksAtTheSineAndTheAnimationStartsAndStops) {
    std::vector<std::string> parts;
    {
        testkit::SchematicBuilder b;
        // A source of its own for each monitor, in two columns of three
        // pairs: each wire runs straight from an output to an input.
        for (int i = 0; i < 6; ++i) {
            const int col = 2 * (i / 3), row = i % 3;
            const CString sg = b.Place("SIGGEN", col, row);
            b.Set(sg, 6, "22050");
            b.Set(sg, 7, "1000");
            b.Set(sg, 8, "SIN");
            b.Set(sg, 9, "10000");
            b.Set(sg, 10, "1.0");
            const CString ft = b.Place("FFTMON", col + 1, row);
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
        const int x = 350 + 400 * static_cast<int>(i / 3), y = 130 + 150 * static_cast<int>(i % 3);
        ASSERT_EQ(RunMonitorScript(part, x, y), 0) << Log(part);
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
        const Picture shot = Shot(part + ".png");
        const CPoint o = PlotOrigin(v);
        EXPECT_EQ(HighestRedColumn(shot, o), peakBin) << kWindows[i];
        int grid = 0;
        for (int y = 0; y <= 200; ++y)
            grid += shot.At(o.x + 51, o.y + y) == kGrey;
        EXPECT_GT(grid, 50) << "the dotted grid: " << kWindows[i];
        EXPECT_EQ(shot.At(o.x + 100, o.y), 0x000000u) << "box: " << kWindows[i];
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
    const Picture before = Shot(parts.back() + ".png");
    ASSERT_EQ(RunScript("fft_scale"), 0) << Log("scale");
    EXPECT_EQ(Log("scale").find("box:"), std::string::npos) << Log("scale");
    EXPECT_EQ(last->SpectrumStart(), 5 * kPoints);
    EXPECT_TRUE(last->Spectrum() && !last->IsIdle() && !last->IsStopRequested());
    {
        // The dialog shows as its template says: the face of its client
        // area, new on the screen, is 163 x 198 dialog units of Arial 9.
        const Picture shot = Shot("scale.png");
        ASSERT_EQ(shot.width, before.width);
        int left = shot.width, right = -1, top = shot.height, bottom = -1;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.At(x, y) == kFace && before.At(x, y) != kFace) {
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
