// The spectrum plot, read back from a recording device context: label texts
// and places, the grid and box, where the trace's points land for linear and
// logarithmic axes, and the same pixels when a worker thread draws it into a
// surface of its own.  Expected places are worked out by hand from the plot's
// geometry (512 x 200 box, 20 log10 dB, bins spread over the width).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "fw/gdi/RecordingDC.h"
#include "signals/fft/FftPlot.h"

namespace {

constexpr int kX0 = 70;
constexpr int kY0 = 100;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(100, 100, 100);

using Text = std::tuple<int, int, std::string>;
using Segment = std::tuple<int, int, int, int>;

class SpectrumPlot : public ::testing::Test {
  protected:
    SpectrumPlot() { dc.Attach(&surface); }

    std::vector<Text> Texts() const {
        std::vector<Text> out;
        for (const fw::GdiRecord& r : dc.RecordsOf(fw::GdiCall::TextOut))
            out.emplace_back(r.logical[0].x - kX0, r.logical[0].y - kY0, r.text);
        return out;
    }
    // Lines drawn with a pen of the colour and style, relative to the origin.
    std::vector<Segment> Lines(COLORREF colour, int style) const {
        std::vector<Segment> out;
        for (const fw::GdiRecord& r : dc.RecordsOf(fw::GdiCall::LineTo))
            if (r.penColour == colour && r.penStyle == style)
                out.emplace_back(r.logical[0].x - kX0, r.logical[0].y - kY0, r.logical[1].x - kX0,
                                 r.logical[1].y - kY0);
        return out;
    }
    std::vector<Segment> Trace() const { return Lines(kRed, PS_SOLID); }

    fw::Surface surface{800, 420, fw::Surface::Format::Color32, 0xFFFFFF};
    CRecordingDC dc;
};

TEST_F(SpectrumPlot, LinearFrameLabelsGridAndBox) {
    CPen box(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* before = dc.SelectObject(&box);
    fftplot::DrawSpectrumFrameLinear(&dc, kX0, kY0, 22050, 11025, "han", 0, 11025, 50, -50, 1);
    EXPECT_EQ(dc.GetCurrentPen(), &box) << "the frame puts the caller's pen back";
    dc.SelectObject(before);

    EXPECT_EQ(Texts(), (std::vector<Text>{
                           {-20, 210, "0.00e+00"},
                           {236, 210, "5.51e+03"}, // the middle, 5512.5 Hz
                           {492, 210, "1.10e+04"},
                           {582, 210, "[Hz]"},
                           {-50, -40, "[dB]"},
                           {-60, -10, "  50.0"},
                           {-60, 190, " -50.0"},
                           {10, -25, "Hanning Window, Spectrum at 5.00e-01 [s]"},
                       }));
    std::vector<Segment> grid;
    for (int i = 0; i <= 9; ++i)
        grid.emplace_back(51 * i, 0, 51 * i, 200);
    for (int i = 0; i <= 5; ++i)
        grid.emplace_back(0, 40 * i, 512, 40 * i);
    EXPECT_EQ(Lines(kGrey, PS_DOT), grid);
    EXPECT_EQ(Lines(RGB(0, 0, 255), PS_SOLID),
              (std::vector<Segment>{
                  {0, 0, 512, 0}, {0, 200, 512, 200}, {0, 0, 0, 200}, {512, 0, 512, 200}}));
}

TEST_F(SpectrumPlot, LinearTraceJoinsEveryBinAcrossTheBox) {
    // 22050 Hz, 256 points, 0 .. 11025 Hz: bins 0 .. 128 over 512 units, 4
    // a bin.  Bin k holds 50 - k dB, so on a 50 .. -50 dB scale it lies 2k
    // units below the top, and from bin 100 on at the bottom edge.
    std::vector<double> mag(256);
    for (int k = 0; k < 256; ++k)
        mag[k] = std::pow(10.0, (50.0 - k) / 20.0);
    CPen* before = dc.GetCurrentPen();
    fftplot::PlotSpectrumLinear(&dc, kX0, kY0, 22050, 0, 11025, 50, -50, mag.data(), 256);
    const std::vector<Segment> trace = Trace();
    ASSERT_EQ(trace.size(), 128u);
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(trace[k],
                  Segment(4 * k, std::min(2 * k, 200), 4 * (k + 1), std::min(2 * (k + 1), 200)))
            << "bin " << k;
    EXPECT_EQ(std::get<2>(trace.back()), 512) << "the last segment ends on the right edge";
    EXPECT_EQ(dc.GetCurrentPen(), before) << "the trace's pen is taken out again";
}

TEST_F(SpectrumPlot, LinearTraceKeepsToTheBinsThereAre) {
    const std::vector<double> mag(256, 1.0);
    struct Case {
        const char* what;
        double fStart, fEnd;
        size_t segments;
        Segment first, last;
    } cases[] = {
        {"end at the start: no trace", 1000, 1000, 0, {}, {}},
        {"end below the start: no trace", 5000, 1000, 0, {}, {}},
        // kE = 256: bins up to 255 exist, so the trace stops at bin 255;
        // two units a bin.
        {"end at fs", 0, 22050, 255, {0, 100, 2, 100}, {508, 100, 510, 100}},
        // kS = -64: the 64 columns below bin 0 stay empty.
        {"negative start", -5512.5, 5512.5, 64, {256, 100, 260, 100}, {508, 100, 512, 100}},
        // kS = 1.161: bin 1 on the left edge, 512 / 126.839 = 4.04 a bin.
        {"fractional start", 100, 11025, 127, {0, 100, 4, 100}, {508, 100, 512, 100}},
        // A stored end of 1e300 Hz: every bin lies on the left edge, and the
        // loop ends with the bins.
        {"absurd end", 0, 1e300, 255, {0, 100, 0, 100}, {0, 100, 0, 100}},
    };
    for (const Case& c : cases) {
        dc.ClearRecords();
        fftplot::PlotSpectrumLinear(&dc, kX0, kY0, 22050, c.fStart, c.fEnd, 50, -50, mag.data(),
                                    256);
        const std::vector<Segment> trace = Trace();
        ASSERT_EQ(trace.size(), c.segments) << c.what;
        if (trace.empty()) continue;
        EXPECT_EQ(trace.front(), c.first) << c.what;
        EXPECT_EQ(trace.back(), c.last) << c.what;
    }
}

TEST_F(SpectrumPlot, MagnitudesMapToRowsOfTheDbScale) {
    // Two bins, 0 .. fs/2: one segment from bin 0 (the case) to bin 1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double magnitude, top, bottom;
        int row; // units below the top edge
    } cases[] = {
        {1.0, 50, -50, 100},  // 0 dB, half way
        {0.1, 50, -50, 140},  // -20 dB
        {1e10, 50, -50, 0},   // 200 dB: held on the top edge
        {0.0, 50, -50, 200},  // -400 dB: the bottom edge
        {0.0, 0, -500, 160},  // -400 dB inside a deep scale
        {nan, 50, -50, 200},  // no number: the bottom edge
        {inf, 50, -50, 0},    // infinite: the top edge
        {100.0, 50, 30, 100}, // 40 dB on a 20 dB scale
        {1.0, 0, 0, 0},       // a scale of no height: at the top ...
        {0.5, 0, 0, 200},     // ... or the bottom
        {10.0, -50, 50, 140}, // upside down: 20 dB lies 70 % of the way down
    };
    for (const Case& c : cases) {
        dc.ClearRecords();
        const double mag[2] = {c.magnitude, 1.0};
        fftplot::PlotSpectrumLinear(&dc, kX0, kY0, 1000, 0, 500, c.top, c.bottom, mag, 2);
        const std::vector<Segment> trace = Trace();
        ASSERT_EQ(trace.size(), 1u) << c.magnitude;
        EXPECT_EQ(std::get<1>(trace[0]), c.row)
            << c.magnitude << " on " << c.top << " .. " << c.bottom;
    }
}

TEST_F(SpectrumPlot, LogTraceRunsFromTheFirstBinToTheLastBelowNyquist) {
    // 22050 Hz, 256 points: bins 1 .. 127 at trunc(log10(k) / log10(128) x 512).
    const std::vector<double> mag(256, 1.0);
    fftplot::PlotSpectrumLog(&dc, kX0, kY0, 22050, 50, -50, mag.data(), 256);
    const auto moves = dc.RecordsOf(fw::GdiCall::MoveTo);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].logical[0], CPoint(kX0, kY0 + 100)) << "bin 1 on the left edge";
    const std::vector<Segment> trace = Trace();
    ASSERT_EQ(trace.size(), 126u);
    EXPECT_EQ(std::get<2>(trace[0]), 73);      // bin 2: 512 / 7
    EXPECT_EQ(std::get<2>(trace[14]), 292);    // bin 16: 4 x 512 / 7
    EXPECT_EQ(std::get<2>(trace[62]), 438);    // bin 64: 6 x 512 / 7
    EXPECT_EQ(std::get<2>(trace.back()), 511); // bin 127
}

TEST_F(SpectrumPlot, LogFrameLabelsDecadesAndGridsInsideTheBox) {
    // 48000 Hz, 1024 points: 46.875 .. 24000 Hz over 512 units.
    fftplot::DrawSpectrumFrameLog(&dc, kX0, kY0, 48000, 0, "black-h", 40, -60, 1024, 0);
    EXPECT_EQ(Texts(), (std::vector<Text>{
                           {62 - 15, 203, "1.00e+02"},
                           {251 - 15, 203, "1.00e+03"},
                           {440 - 15, 203, "1.00e+04"},
                           {582, 210, "[Hz]"},
                           {-50, -40, "[dB]"},
                           {-60, -10, "  40.0"},
                           {-60, 190, " -60.0"},
                           {10, -25, "Blackman-Harris Window"},
                       }));
    // Verticals at 50 .. 90, 100 .. 900, 1000 .. 9000, 10000 and 20000 Hz
    // (30000 Hz would lie beyond the box), then the six horizontals.
    const std::vector<Segment> grid = Lines(kGrey, PS_DOT);
    ASSERT_EQ(grid.size(), 25u + 6u);
    EXPECT_EQ(grid[0], Segment(5, 0, 5, 200)) << "50 Hz";
    EXPECT_EQ(grid[5], Segment(62, 0, 62, 200)) << "100 Hz";
    EXPECT_EQ(grid[24], Segment(497, 0, 497, 200)) << "20000 Hz";
    EXPECT_EQ(grid[25], Segment(0, 0, 512, 0));
    EXPECT_EQ(Lines(RGB(0, 0, 0), PS_SOLID).size(), 4u) << "the box";

    // 22050 Hz, 64 points: the first label (100 Hz) lies left of the box,
    // since the axis starts at 344.5 Hz.
    dc.ClearRecords();
    fftplot::DrawSpectrumFrameLog(&dc, kX0, kY0, 22050, 0, "rect", 50, -50, 64, 0);
    const std::vector<Text> texts = Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], Text(-182 - 15, 203, "1.00e+02"));
    EXPECT_EQ(texts[1], Text(157 - 15, 203, "1.00e+03"));
    EXPECT_EQ(texts[2], Text(497 - 15, 203, "1.00e+04"));
}

TEST_F(SpectrumPlot, NoRateDrawsNoFrequencyAxisAndNoTrace) {
    const std::vector<double> mag(256, 1.0);
    for (double fs : {0.0, -22050.0, std::numeric_limits<double>::infinity()}) {
        dc.ClearRecords();
        fftplot::DrawSpectrum(&dc, kX0, kY0, {fs, 0, "rect", true}, mag.data(), 256);
        fftplot::PlotSpectrumLinear(&dc, kX0, kY0, fs, 0, 11025, 50, -50, mag.data(), 256);
        EXPECT_TRUE(Trace().empty()) << fs;
        EXPECT_EQ(Lines(kGrey, PS_DOT).size(), 6u) << "only the dB grid: " << fs;
    }
}

TEST(SpectrumTitle, OtherWindowNamesAreTitledAsTheRectangularWindow) {
    // The window applied to them is the rectangular one.
    for (const char* name : {"", "Rect", "HAN", "hanning"})
        EXPECT_EQ(fftplot::SpectrumTitle(name, 0.25, true).str(),
                  "Rectangle Window, Spectrum at 2.50e-01 [s]")
            << name;
    EXPECT_EQ(fftplot::SpectrumTitle("bart", 1.5, false).str(), "Bartlett Window");
}

// The real-time monitors draw from their worker threads into surfaces of
// their own: the same plot comes out pixel for pixel.
TEST(SpectrumPlotRaster, DrawsTheSameOnAWorkerThread) {
    std::vector<double> mag(2048);
    for (int k = 0; k < 2048; ++k)
        mag[k] = 1e4 / (1 + std::abs(k - 100));
    auto draw = [&](fw::Surface& s, bool log) {
        CDC dc;
        dc.Attach(&s);
        fftplot::SpectrumScale scale;
        scale.fs = 48000;
        scale.window = "han";
        scale.logAxis = log;
        scale.fEnd = 24000;
        scale.dbTop = 100;
        scale.dbBottom = 0;
        fftplot::DrawSpectrum(&dc, kX0, kY0, scale, mag.data(), 2048);
    };
    for (bool log : {false, true}) {
        fw::Surface here(700, 360, fw::Surface::Format::Color32, 0xFFFFFF);
        fw::Surface there(700, 360, fw::Surface::Format::Color32, 0xFFFFFF);
        draw(here, log);
        std::thread worker([&] { draw(there, log); });
        worker.join();
        bool same = true;
        for (int y = 0; y < here.Height(); ++y)
            for (int x = 0; x < here.Width(); ++x)
                same = same && here.Get(x, y) == there.Get(x, y);
        EXPECT_TRUE(same) << (log ? "log" : "linear");
        // The peak, bin 100 at 80 dB: 20 units below the top, in red.
        const int x = log ? kX0 + static_cast<int>(std::log10(100.0) / std::log10(1024.0) * 512)
                          : kX0 + 100 / 2; // two bins a unit
        EXPECT_EQ(here.Get(x, kY0 + 40) & 0xFFFFFF, 0xFF0000u) << (log ? "log" : "linear");
    }
}

} // namespace
