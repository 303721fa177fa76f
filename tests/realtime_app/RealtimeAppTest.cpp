// LINEIN and LINEOUT in the whole program, driven by scripts on the file
// device: a saved schematic LINEIN -> DELAY -> LINEOUT, analysed with the
// built netlist generator, each monitor opened as a user opens it and
// begun from the Tools menu; the screenshots show the live signal and the
// live spectrum; closing the program while both run ends both.
#include <gtest/gtest.h>

#include <cmath>

#include "signals/realtime/LineAudio.h"
#include "signals/realtime/LineOutView.h"
#include "tests/realtime_app/RealtimeSupport.h"
#include "tests/signals_app/SourcesAppSupport.h"

namespace {

using testkit::Picture;
using Pace = platform::FileAudioConfig::Pace;

constexpr int kBlocks = 8;
constexpr std::uint32_t kBlue = 0x0000FF, kRed = 0xFF0000;

class RealtimeApp : public sigapp::SourcesApp {
  protected:
    void SetUp() override {
        SourcesApp::SetUp();
        // Whole blocks of a sine on the left, 3 kHz on the right, both on
        // bins of a 2048-point spectrum at 48000 Hz (23.4375 Hz apart): the
        // left one on bin 44.
        std::vector<double> left(kBlocks * 2048), right(kBlocks * 2048);
        for (size_t i = 0; i < left.size(); ++i) {
            left[i] = std::trunc(12000.0 * std::sin(2 * M_PI * 1031.25 * i / 48000.0));
            right[i] = std::trunc(8000.0 * std::sin(2 * M_PI * 3000.0 * i / 48000.0));
        }
        ASSERT_EQ(sigformats::WriteWave((dir / "in.wav").string().c_str(), 48000, 16, 2,
                                        left.data(), right.data(), kBlocks * 2048),
                  sigformats::WavStatus::Ok);
        platform::FileAudioConfig config;
        config.capture = (dir / "in.wav").string();
        config.playback = (dir / "out.wav").string();
        config.pace = Pace::Lockstep;
        devices = std::make_shared<platform::FileAudioProvider>(config);
        fw::SetAudioProvider(devices);
        Build("rt", [&](testkit::SchematicBuilder& b, std::map<std::string, CString>& p) {
            p["linein"] = b.Place("LINEIN", 0, 0);
            p["delay"] = b.Place("DELAY", 1, 0);
            p["lineout"] = b.Place("LINEOUT", 2, 0);
            b.Wire(p["linein"], p["delay"]);
            b.Wire(p["delay"], p["lineout"]);
            b.Set(p["delay"], 9, "10");
            b.Set(p["lineout"], 5, "freq"); // the spectrum of the output
        });
    }
    void TearDown() override {
        SourcesApp::TearDown();
        fw::SetAudioProvider(nullptr);
        EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);
    }

    // The script with %name% standing for the parts number of a part.
    int Run(const std::string& name, std::string text) {
        for (const auto& [key, no] : parts) {
            const std::string mark = "%" + key + "%";
            for (size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), no.str());
        }
        return RunScript(name, text);
    }
    // Opens the schematic, then both monitors, each begun from its Tools menu.
    int BeginBoth() {
        return Run("begin", R"(
wait 3000
answer-file @DIR@/rt.VL2
menu File>Open
click @linein@
menu Window>Open a Monitor
menu Tools>LINEIN Begin
command 32835
click @lineout@
menu Window>Open a Monitor
menu Tools>LINEOUT Begin
)");
    }
    // Lets the threads play the whole input while the program's windows
    // take what they post.
    bool PlayedAll() {
        return rt_test::PumpUntil([&] {
            const auto c = devices->GetCounts();
            return c.inputEnded && c.played == kBlocks + 1;
        });
    }

    std::shared_ptr<platform::FileAudioProvider> devices;
};

TEST_F(RealtimeApp, MonitorsShowTheLiveSignalAndSpectrumUntilEnd) {
    ASSERT_EQ(BeginBoth(), 0) << Log("begin");
    CPelkDoc* doc = app->SchematicDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->m_pLineInThread, nullptr) << Log("begin");
    ASSERT_NE(doc->m_pLineOutThread, nullptr) << Log("begin");
    ASSERT_TRUE(PlayedAll());
    ASSERT_EQ(Run("shots", R"(
command 32835
click @linein@
menu Window>Open a Monitor
screenshot @DIR@/linein.png
command 32835
click @lineout@
menu Window>Open a Monitor
screenshot @DIR@/lineout.png
menu Tools>LINEOUT End
command 32835
click @linein@
menu Window>Open a Monitor
menu Tools>LINEIN End
screenshot @DIR@/ended.png
)"),
              0)
        << Log("shots");
    EXPECT_EQ(Log("begin") + Log("shots"), ""); // no message box on the way
    EXPECT_EQ(doc->m_pLineInThread, nullptr);
    EXPECT_EQ(doc->m_pLineOutThread, nullptr);

    // LINEIN: the captured left channel against time, 12000 in a Y Range of
    // 40000: crests 30 units above the centre line at (90, 160).
    CView* in = Monitor("CLineInView", parts["linein"]);
    ASSERT_NE(in, nullptr);
    const Picture li = Shot("linein.png");
    EXPECT_TRUE(ShowsText(li, in, {60, 5},
                          "Parts Name: LINEIN(Line Input), Parts Number:" + parts["linein"].str()));
    EXPECT_TRUE(ShowsText(li, in, {60, 25}, "Showing Lch"));
    // The crests of the samples (at most 12000, the sine's sampled peaks a
    // little below) reach 29 or 30 units above and below the centre, all
    // across the 500 units of the plot.
    int top = 1000, bottom = -1, left = 1000, right = -1;
    for (int y = 61; y < 260; ++y)
        for (int x = 91; x < 590; ++x) {
            const CPoint s = OnScreen(in, {x, y});
            if (li.At(s.x, s.y) != kBlue) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_TRUE(top == 130 || top == 131) << top;
    EXPECT_TRUE(bottom == 189 || bottom == 190) << bottom;
    EXPECT_LT(left, 100);
    EXPECT_GT(right, 580);

    // LINEOUT: the spectrum of the delayed left channel, its peak on bin 44
    // of the 426.7 shown over 512 units from (70, 80), at x = 70 + 52.8;
    // 20 log10(12000 x 2048 / 2) = 141.79 dB in the first range of 150 to
    // 50 dB: trunc(8.21 x 2) = 16 units below the top.
    CView* out = Monitor("CLineOutView", parts["lineout"]);
    ASSERT_NE(out, nullptr);
    const Picture lo = Shot("lineout.png");
    EXPECT_TRUE(ShowsText(lo, out, {60, 25}, "Showing Lch, FFT Points:2048"));
    int peakTop = 1000;
    for (int x = 110; x <= 132; ++x)
        for (int y = 80; y < 280; ++y) {
            const CPoint s = OnScreen(out, {x, y});
            if (lo.At(s.x, s.y) == kRed) peakTop = std::min(peakTop, y);
        }
    EXPECT_EQ(peakTop, 96);
    // Away from the peak the trace lies at the bottom of the box.
    bool lowAt5k = false;
    for (int y = 260; y < 281; ++y) {
        const CPoint s = OnScreen(out, {70 + 256 + 10, y});
        lowAt5k = lowAt5k || lo.At(s.x, s.y) == kRed;
    }
    EXPECT_TRUE(lowAt5k);

    // After End the monitor shows its caption and its red hint again, and no
    // plot.
    const Picture ended = Shot("ended.png");
    EXPECT_TRUE(ShowsText(ended, in, {60, 5},
                          "Parts Name: LINEIN(Line Input), Parts Number:" + parts["linein"].str()));
    int red = 0, blue = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 60; x < 600; ++x) {
            const CPoint s = OnScreen(in, {x, y});
            red += y >= 25 && y < 45 && ended.At(s.x, s.y) == kRed;
            blue += ended.At(s.x, s.y) == kBlue;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(blue, 0);
}

TEST_F(RealtimeApp, ClosingTheProgramWhileBothRunEndsThem) {
    ASSERT_EQ(BeginBoth(), 0) << Log("begin");
    CPelkDoc* doc = app->SchematicDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->m_pLineOutThread, nullptr);
    ASSERT_EQ(lineaudio::RunningAudioThreads(), 2);
    // In the middle of the input.
    ASSERT_TRUE(rt_test::PumpUntil([&] { return devices->GetCounts().played >= kBlocks / 2; }));
    // Saving while LINEOUT plays analyses the schematic under the store's
    // lock and says how the changes reach the playback.
    ASSERT_EQ(Run("save", "menu File>Save\nexpect-box then start it again by [LINEOUT Begin] "
                          "to validate changes.\n"),
              0)
        << Log("save");
    EXPECT_NE(Log("save").find("Stop playing by [Tools] -> [LINEOUT End]"), std::string::npos);
    EXPECT_NE(doc->m_pLineOutThread, nullptr);
    ASSERT_EQ(Run("close", "menu File>Exit\n"), 0) << Log("close");
    EXPECT_EQ(Log("close"), "");
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);
    // The playback file was completed when LINEOUT ended: whole blocks.
    const std::string bytes = rt_test::ReadBytes(dir / "out.wav");
    ASSERT_GE(bytes.size(), 44u + 4 * 4 * 2048u);
    EXPECT_EQ((bytes.size() - 44) % (4 * 2048), 0u);
}

TEST_F(RealtimeApp, ClosingTheSchematicWindowEndsBothAndLeavesTheMonitors) {
    ASSERT_EQ(BeginBoth(), 0) << Log("begin");
    CPelkDoc* doc = app->SchematicDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(lineaudio::RunningAudioThreads(), 2);
    CWnd* schematic = fw::automation::FindWindowByTitle("rt.VL2");
    ASSERT_NE(schematic, nullptr);
    schematic->SendMessage(WM_CLOSE);
    fw::automation::RunUntilIdle();
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);
    ASSERT_EQ(app->SchematicDocument(), doc); // the monitors keep the document
    EXPECT_EQ(doc->m_pLineInThread, nullptr);
    EXPECT_EQ(doc->m_pLineOutThread, nullptr);
    auto* out = dynamic_cast<CLineOutView*>(Monitor("CLineOutView", parts["lineout"]));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->m_bRunning, 0);
}

} // namespace
