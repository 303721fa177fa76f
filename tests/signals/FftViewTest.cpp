// The FFT monitor over records written straight into the store, fed by the
// stand-in SIGGEN source: the refusals and their red lines, the checked FFT
// sizes, the frame animation on the framework's timer (one frame per tick,
// Stop, closing the monitor), boxes shown once per condition, the spectrum's
// peak for each window, the automatic dB range, Pin Point frames, the rate
// follow-up, FFT Start on an unsaved drawing and Scale Change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fw/core/crt.h"
#include "res/resource.h"
#include "signals/fft/FftScale.h"
#include "tests/signals/FftTestSupport.h"

namespace {

using namespace fft_test;
using Text = Drawing::Text;

class FftView : public FftFixture {};

TEST_F(FftView, RefusalsDrawTheirRedLinesAndRunNothing) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<Text> red;
    } cases[] = {
        {"input I1 open",
         [this] { Str("FFTMON", "FT1", 1) = ""; },
         {{100, 60, "Port I1 of FT1 is opened"},
          {100, 80, "or there might be duplicated Parts Number. "},
          {100, 100, "Check the schematic and save it again."}}},
        {"a feedback loop",
         [this] { doc->m_bFeedbackLoop = 1; },
         {{100, 60, "Feedback-Loops are not allowed!!"},
          {100, 80, "Check the schematic and save it again."}}},
        {"LINEIN feeds the monitor",
         [this] { doc->m_bLineInFeedsFftMon = 1; },
         {{100, 60, "LINEIN/LINEOUT has 'Freq-Domain' mode."},
          {100, 80, "Double-click on LINEIN/LINEOUT and change parameters."}}},
    };
    for (const Case& c : cases) {
        SineToMonitor("22050", "1000", "1000", "1.0");
        doc->m_bFeedbackLoop = doc->m_bLineInFeedsFftMon = 0;
        c.set();
        CFftView* v = Monitor();
        // A running animation ends with the refusal: no timer ticks on.
        v->OnFftStart();
        fw::automation::RunUntilIdle();
        EXPECT_TRUE(v->IsIdle()) << c.what;
        EXPECT_FALSE(TimerRuns(v)) << c.what;
        testkit::SigGenStandIn::Calls() = 0;
        const auto d = Draw(v);
        EXPECT_EQ(d->RedTexts(), c.red) << c.what;
        EXPECT_TRUE(d->HasText("Parts Name: FFTMON(FFT Monitor), Parts Number:FT1")) << c.what;
        EXPECT_TRUE(d->HasText("Sampling Freq:22050Hz, Points:256")) << c.what;
        EXPECT_EQ(testkit::SigGenStandIn::Calls(), 0) << c.what << ": nothing was run";
        EXPECT_TRUE(Boxes().empty()) << c.what;
        v->GetParentFrame()->DestroyWindow();
    }
}

TEST_F(FftView, AMonitorOfNoPartsNumberTellsOncePerDocument) {
    CFftView* v = Monitor("");
    for (int pass = 0; pass < 2; ++pass) {
        const auto d = Draw(v);
        EXPECT_EQ(d->RedTexts(),
                  (std::vector<Text>{{40, 85, "No Parts Number for this component!!"}}));
    }
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("No Parts Number for this component. Please note  \r\n", 0), 0u);
    EXPECT_EQ(doc->m_bShowNoNumberHelp[0], 0);
}

TEST_F(FftView, FftPointsOtherThanAPowerOfTwoUpTo8192AreRefusedOnce) {
    SineToMonitor("22050", "1000", "1000", "1.0");
    CFftView* v = Monitor();
    for (const char* points : {"0", "1", "100", "384", "16384", "-256", "1e9", "abc", ""}) {
        Str("FFTMON", "FT1", 3) = points;
        testkit::SigGenStandIn::Calls() = 0;
        const std::string text = "FFT Points of FT1 needs to be a power of two from 2 to 8192!!  ";
        for (int pass = 0; pass < 3; ++pass) {
            const auto d = Draw(v);
            EXPECT_EQ(d->RedTexts(),
                      (std::vector<Text>{{100, 60, text}, {100, 80, "Change FFT parameters."}}))
                << points;
            EXPECT_EQ(d->TraceSegments(), 0u) << points;
        }
        EXPECT_EQ(testkit::SigGenStandIn::Calls(), 0) << points << ": nothing was run";
        // One box for the condition, however often it is drawn.
        EXPECT_EQ(Boxes(), std::vector<std::string>{text}) << points;
        v->OnUpdate(nullptr, 0, nullptr); // analysed again: may be told again
    }
    // The smallest and the largest size are transformed.
    for (const char* points : {"2", "8192"}) {
        Str("FFTMON", "FT1", 3) = points;
        Str("FFTMON", "FT1", 7) = "pin";
        const auto d = Draw(v);
        EXPECT_GT(d->TraceSegments(), 0u) << points;
        EXPECT_EQ(v->SpectrumPoints(), VAtoi(points));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FftView, FramesFollowEachOtherOneATickUntilNoWholeFrameIsLeft) {
    struct Case {
        const char* rate; // one second of signal: S = rate
        std::vector<int> starts;
    } cases[] = {
        {"1024", {0, 256, 512, 768}}, {"1000", {0, 256, 512}}, // a fourth frame would end at 1024
    };
    for (const Case& c : cases) {
        SineToMonitor(c.rate, "100", "1000", "1.0");
        CFftView* v = Monitor();
        EXPECT_TRUE(Enabled(v, &CFftView::OnUpdateFftStart));
        EXPECT_FALSE(Enabled(v, &CFftView::OnUpdateFftStop));

        v->SendMessage(WM_COMMAND, ID_TOOLS_FFT_START);
        fw::automation::RunUntilIdle();
        std::vector<int> starts{v->SpectrumStart()};
        EXPECT_TRUE(TimerRuns(v));
        EXPECT_FALSE(Enabled(v, &CFftView::OnUpdateFftStart));
        EXPECT_TRUE(Enabled(v, &CFftView::OnUpdateFftStop));
        // A repaint between ticks shows the frame again and skips nothing.
        v->Invalidate();
        fw::automation::RunUntilIdle();
        EXPECT_EQ(v->SpectrumStart(), 0);
        for (int tick = 0; tick < 10 && !v->IsIdle(); ++tick) {
            Ticks(1);
            starts.push_back(v->SpectrumStart());
        }
        EXPECT_EQ(starts, c.starts) << c.rate;
        EXPECT_TRUE(v->IsIdle()) << c.rate;
        EXPECT_FALSE(TimerRuns(v)) << c.rate << ": the timer stops after the last frame";
        EXPECT_TRUE(Enabled(v, &CFftView::OnUpdateFftStart));
        // The first pass after the end shows the last frame once more, 10
        // units higher; the passes after it show none.
        const auto again = Draw(v);
        const std::string title = "Rectangle Window, Spectrum at " +
                                  VFormatExp(c.starts.back() / VAtof(c.rate), 2).str() + " [s]";
        const std::vector<Text> texts = again->Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), Text(80, 90 - 25, title)), texts.end())
            << c.rate;
        EXPECT_GT(again->TraceSegments(), 0u);
        const auto next = Draw(v);
        EXPECT_EQ(next->TraceSegments(), 0u);
        EXPECT_TRUE(Boxes().empty());
        v->GetParentFrame()->DestroyWindow();
    }
}

TEST_F(FftView, StopEndsTheTimerAtOnceAndStartGoesOnFromThePausedFrame) {
    SineToMonitor("22050", "1000", "1000", "1.0");
    CFftView* v = Monitor();
    v->OnFftStart();
    fw::automation::RunUntilIdle();
    Ticks(1);
    ASSERT_EQ(v->SpectrumStart(), 256);
    v->SendMessage(WM_COMMAND, ID_TOOLS_FFT_STOP);
    EXPECT_FALSE(TimerRuns(v)) << "no tick after Stop";
    fw::automation::RunUntilIdle();
    EXPECT_EQ(v->SpectrumStart(), 512) << "the frame that was due is drawn";
    Ticks(10);
    EXPECT_EQ(v->SpectrumStart(), 512) << "paused";
    EXPECT_FALSE(v->IsIdle());
    EXPECT_TRUE(Enabled(v, &CFftView::OnUpdateFftStart));
    EXPECT_FALSE(Enabled(v, &CFftView::OnUpdateFftStop));

    v->SendMessage(WM_COMMAND, ID_TOOLS_FFT_START);
    fw::automation::RunUntilIdle();
    EXPECT_EQ(v->SpectrumStart(), 512) << "the paused frame again first";
    Ticks(1);
    EXPECT_EQ(v->SpectrumStart(), 768);

    // Closing the monitor ends the animation with it.
    ASSERT_TRUE(TimerRuns(v));
    v->GetParentFrame()->DestroyWindow();
    EXPECT_FALSE(TimerRuns(v));
    Ticks(3);
}

TEST_F(FftView, AnAnimationThatEndedStartsAgainFromTheFirstFrame) {
    // S = 1024, N = 256: four frames.  A Stop on the last frame leaves no
    // pause behind: the animation is over and a Start begins at frame 0
    // with the timer running again.
    SineToMonitor("1024", "100", "1000", "1.0");
    CFftView* v = Monitor();
    v->OnFftStart();
    fw::automation::RunUntilIdle();
    Ticks(2);
    ASSERT_EQ(v->SpectrumStart(), 512);
    v->OnFftStop();
    fw::automation::RunUntilIdle();
    EXPECT_EQ(v->SpectrumStart(), 768);
    EXPECT_TRUE(v->IsIdle());
    EXPECT_FALSE(v->IsStopRequested());
    v->OnFftStart();
    fw::automation::RunUntilIdle();
    EXPECT_EQ(v->SpectrumStart(), 0);
    EXPECT_TRUE(TimerRuns(v));
}

TEST_F(FftView, TicksThatFindTheSameConditionRaiseNoFurtherBox) {
    // The source reports the same message on every run.
    SineToMonitor("22050", "1000", "1000", "1.0");
    testkit::SigGenStandIn::Message() = "Something the source has to say.  ";
    CFftView* v = Monitor();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Something the source has to say.  "});
    v->OnFftStart();
    fw::automation::RunUntilIdle();
    Ticks(5);
    EXPECT_EQ(v->SpectrumStart(), 5 * 256);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Something the source has to say.  "})
        << "told once more for the Start, never for a tick";
    EXPECT_GE(testkit::SigGenStandIn::Calls(), 7);

    // A signal too short for a frame: one box, the animation over.
    Str("SIGGEN", "SG1", 10) = "0.01"; // 220 samples
    testkit::SigGenStandIn::Message().clear();
    Ticks(1);
    EXPECT_TRUE(v->IsIdle());
    EXPECT_FALSE(TimerRuns(v));
    EXPECT_EQ(v->FrameStart(), 0);
    for (int pass = 0; pass < 3; ++pass) {
        v->Invalidate();
        fw::automation::RunUntilIdle();
    }
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Number of input data needs to be longer than 256!!  "});
}

TEST_F(FftView, ThePeakOfEachWindowIsTheSineWithTheWindowsGain) {
    // 1024 points at 8192 Hz: a 512 Hz sine of amplitude A lies on bin 64,
    // where |X| = A / 2 x the sum of the window (the image at -512 Hz adds
    // only its far side lobes).  The sums in closed form, N = 1024:
    const double n = 1024;
    const struct {
        const char* window;
        double sum;
    } cases[] = {
        {"rect", n},
        {"han", 0.5 * (n - 1)}, // the cosine over N-1 sums to 1
        {"ham", 0.54 * n - 0.46},
        {"black", 0.42 * n - 0.5 + 0.08},
        {"black-h", 0.35875 * n},                        // no end points: full periods
        {"bart", 2.0 * (n / 2 - 1) * (n / 2) / (n - 1)}, // two ramps 0 .. (N/2-1) 2/(N-1)
    };
    SineToMonitor("8192", "512", "1000", "1.0");
    Str("FFTMON", "FT1", 3) = "1024";
    Str("FFTMON", "FT1", 7) = "pin";
    CFftView* v = Monitor();
    for (const auto& c : cases) {
        Str("FFTMON", "FT1", 4) = c.window;
        Draw(v);
        ASSERT_EQ(v->SpectrumPoints(), 1024);
        const double* mag = v->Spectrum();
        int peak = 0;
        for (int k = 0; k < 512; ++k)
            if (mag[k] > mag[peak]) peak = k;
        EXPECT_EQ(peak, 64) << c.window;
        EXPECT_NEAR(mag[peak], 500.0 * c.sum, 500.0 * c.sum * 1e-4) << c.window;
    }
}

TEST_F(FftView, TheAutomaticRangeStartsTwentyDbAboveThePeaksDecade) {
    // Rectangular window, 256 points at 22050 Hz, a sine on bin 10: the peak
    // is A x 128.
    const struct {
        const char* amplitude;
        const char* top;
        const char* bottom;
        double autoTop;
    } cases[] = {
        {"1.5625", "  60.0", " -40.0", 60},      // 200: 46.0 dB
        {"0.00015625", " -10.0", "-110.0", -10}, // 0.02: -34.0 dB
        {"0", "-380.0", "-480.0", -380},         // silence counts as -400 dB
    };
    SineToMonitor("22050", "861.328125", "1", "1.0");
    Str("FFTMON", "FT1", 7) = "pin";
    CFftView* v = Monitor();
    for (const auto& c : cases) {
        Str("SIGGEN", "SG1", 9) = c.amplitude;
        const auto d = Draw(v);
        EXPECT_TRUE(d->HasText(c.top)) << c.amplitude;
        EXPECT_TRUE(d->HasText(c.bottom)) << c.amplitude;
        EXPECT_DOUBLE_EQ(doc->m_dFftAutoTopDb, c.autoTop) << c.amplitude;
    }
    // A logarithmic axis always takes the stored range, set by the user or
    // not, and leaves the automatic top alone.
    Str("FFTMON", "FT1", 12) = "0";
    Str("SIGGEN", "SG1", 9) = "1.5625";
    const auto d = Draw(v);
    EXPECT_TRUE(d->HasText("  50.0"));
    EXPECT_TRUE(d->HasText(" -50.0"));
    EXPECT_DOUBLE_EQ(doc->m_dFftAutoTopDb, -380);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FftView, PinPointShowsTheFrameAtItsStartPoint) {
    const struct {
        const char* start;
        const char* seconds; // of signal at 22050 Hz
        int frame;
        const char* box;
    } cases[] = {
        {"0.5", "1.0", 11025, nullptr},
        {"-0.5", "1.0", 0, nullptr}, // never before the first sample
        {"1.0", "1.0", 22050 - 256,
         "'Start Point' needs to be smaller than   \r\n0.988345[s]. Change FFT parameters.  "},
        {"0", "0.01", 0, "Number of input data needs to be longer than 256!!  "},
    };
    SineToMonitor("22050", "1000", "1000", "1.0");
    Str("FFTMON", "FT1", 7) = "pin";
    CFftView* v = Monitor();
    Boxes();
    for (const auto& c : cases) {
        Str("FFTMON", "FT1", 5) = c.start;
        Str("SIGGEN", "SG1", 10) = c.seconds;
        const auto d = Draw(v);
        EXPECT_EQ(v->FrameStart(), c.frame) << c.start;
        if (c.box) {
            EXPECT_EQ(d->TraceSegments(), 0u) << c.start;
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.start;
        } else {
            EXPECT_EQ(v->SpectrumStart(), c.frame) << c.start;
            EXPECT_EQ(d->TraceSegments(), 128u) << c.start;
            EXPECT_TRUE(Boxes().empty()) << c.start;
        }
    }
    EXPECT_FALSE(Enabled(v, &CFftView::OnUpdateFftStart)) << "no animation in Pin Point";
}

TEST_F(FftView, ANewInputRateBringsTheRangeBackToHalfTheRate) {
    SineToMonitor("48000", "1000", "1000", "1.0");
    Str("FFTMON", "FT1", 8) = "100";
    Str("FFTMON", "FT1", 9) = "5000";
    CFftView* v = Monitor(); // its first pass follows the rate
    EXPECT_EQ(Str("FFTMON", "FT1", 2), "48000.000000");
    EXPECT_EQ(Str("FFTMON", "FT1", 8), "0");
    EXPECT_EQ(Str("FFTMON", "FT1", 9), "24000.000000");
    EXPECT_FALSE(doc->IsModified());
    // The line of the rate is drawn again with the new rate.
    Str("FFTMON", "FT1", 2) = "22050";
    const auto d = Draw(v);
    EXPECT_TRUE(d->HasText("Sampling Freq:22050Hz, Points:256"));
    EXPECT_TRUE(d->HasText("Sampling Freq:48000.000000Hz, Points:256"));
    EXPECT_EQ(Str("FFTMON", "FT1", 2), "48000.000000");
}

TEST_F(FftView, APrintedPageShowsTheMonitorAndChangesNothing) {
    SineToMonitor("22050", "1000", "1000", "1.0");
    CFftView* v = Monitor();
    v->OnFftStart();
    fw::automation::RunUntilIdle();
    Ticks(1);
    ASSERT_EQ(v->SpectrumStart(), 256);
    Str("SIGGEN", "SG1", 9) = "2000";
    testkit::SigGenStandIn::Message() = "Something the source has to say.  ";
    Drawing page;
    page.dc.SetPrinting(true);
    v->OnDraw(&page.dc);
    // Straight onto the page, 15 units down, where the bitmap stands on the
    // screen; the frame shown on the screen, not a new one.
    const auto header = page.dc.RecordsOf(fw::GdiCall::TextOut).front();
    EXPECT_EQ(header.device.front(), CPoint(60, 5 + CFftView::kBitmapTop));
    EXPECT_GT(page.TraceSegments(), 0u);
    EXPECT_EQ(v->SpectrumStart(), 256);
    EXPECT_EQ(v->FrameStart(), 512);
    EXPECT_TRUE(Boxes().empty()) << "nothing is told while printing";
    // A refused size on paper: the red lines, no box.
    Str("FFTMON", "FT1", 3) = "100";
    Drawing refused;
    refused.dc.SetPrinting(true);
    v->OnDraw(&refused.dc);
    EXPECT_EQ(refused.RedTexts().size(), 2u);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(v->IsIdle()) << "the animation on the screen goes on";
}

TEST_F(FftView, SpectrogramModeDrawsNoSpectrumAndOffersNoAnimation) {
    SineToMonitor("22050", "1000", "1000", "1.0");
    Str("FFTMON", "FT1", 7) = "spectro";
    CFftView* v = Monitor();
    const auto d = Draw(v);
    EXPECT_EQ(d->Texts().size(), 2u);
    EXPECT_FALSE(Enabled(v, &CFftView::OnUpdateFftStart));
    EXPECT_FALSE(Enabled(v, &CFftView::OnUpdateFftStop));
}

TEST_F(FftView, StartWaitsForTheDrawingToBeSaved) {
    SineToMonitor("22050", "1000", "1000", "1.0");
    CFftView* v = Monitor();
    doc->SetModifiedFlag(TRUE);
    doc->m_bParamsOnlyModified = 0;
    v->OnFftStart();
    const std::vector<fw::MessageBoxRecord> boxes = fw::TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Save the schematic before you see FFTMON!!  ");
    EXPECT_EQ(boxes[0].type, MB_OK);
    EXPECT_TRUE(v->IsIdle());
    EXPECT_FALSE(TimerRuns(v));
    // Parameter changes alone do not stop it.
    doc->m_bParamsOnlyModified = 1;
    v->OnFftStart();
    EXPECT_FALSE(v->IsIdle());
}

TEST_F(FftView, ScaleChangeStoresTheScaleAsTheUserSetIt) {
    SineToMonitor("22050", "1000", "1000", "1.0");
    CFftView* v = Monitor();
    v->OnFftStart();
    fw::automation::RunUntilIdle();
    bool shown = false;
    OnDialog([&](CDialog&) { shown = true; });
    v->SendMessage(WM_COMMAND, ID_VIEW_SCALE_CHANGE);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[Tools] -> [FFT Stop] before [Scale Change]. "});

    v->OnFftStop();
    fw::automation::RunUntilIdle();
    doc->SetModifiedFlag(FALSE);
    doc->m_bParamsOnlyModified = 0;
    const double autoTop = doc->m_dFftAutoTopDb;
    OnDialog([&](CDialog& d) {
        shown = true;
        auto& scale = static_cast<CFftScale&>(d);
        // Never scaled by the user: the automatic range of the last drawing.
        EXPECT_DOUBLE_EQ(scale.m_dTopDb, autoTop);
        EXPECT_DOUBLE_EQ(scale.m_dBottomDb, autoTop - 100);
        EXPECT_EQ(scale.m_nXAxis, 0) << "string 12 \"1\" is the linear axis";
        EXPECT_EQ(fw::DlgCheck(&d, "1072", true), "");
        EXPECT_EQ(fw::DlgSetText(&d, "1111", "20"), "");
        EXPECT_EQ(fw::DlgSetText(&d, "1112", "-80.5"), "");
        EXPECT_EQ(fw::DlgPress(&d, "OK"), "");
    });
    v->SendMessage(WM_COMMAND, ID_VIEW_SCALE_CHANGE);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Str("FFTMON", "FT1", 12), "0");
    EXPECT_EQ(Str("FFTMON", "FT1", 8), "0.000000");
    EXPECT_EQ(Str("FFTMON", "FT1", 9), "11025.000000");
    EXPECT_EQ(Str("FFTMON", "FT1", 10), "20.000000");
    EXPECT_EQ(Str("FFTMON", "FT1", 11), "-80.500000");
    EXPECT_EQ(Record("FT1").bScaleSet, 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 1);
}

} // namespace
