// The time-domain plot, read back from a recording DC (lines with their
// pens, texts with their places) and from the pixels it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fw/gdi/RecordingDC.h"
#include "signals/plot/TimePlot.h"

namespace {

constexpr int kX0 = 90, kY0 = 170;
constexpr COLORREF kBlack = RGB(0, 0, 0), kGrey = RGB(100, 100, 100), kBlue = RGB(0, 0, 255);

struct Segment {
    CPoint from, to;
    int style;
    COLORREF colour;
};

std::vector<Segment> Segments(const CRecordingDC& dc) {
    std::vector<Segment> out;
    for (const fw::GdiRecord& r : dc.Records())
        if (r.call == fw::GdiCall::LineTo)
            out.push_back({r.logical[0], r.logical[1], r.penStyle, r.penColour});
    return out;
}

std::vector<Segment> Blue(const CRecordingDC& dc) {
    std::vector<Segment> out;
    for (const Segment& s : Segments(dc))
        if (s.colour == kBlue) out.push_back(s);
    return out;
}

struct Text {
    CPoint at;
    std::string text;
    bool operator==(const Text&) const = default;
};

std::vector<Text> Texts(const CRecordingDC& dc) {
    std::vector<Text> out;
    for (const fw::GdiRecord& r : dc.RecordsOf(fw::GdiCall::TextOut))
        out.push_back({r.logical[0], r.text});
    return out;
}

struct Plot {
    fw::Surface surface{800, 420, fw::Surface::Format::Color32, 0xFFFFFF};
    CRecordingDC dc;
    CFont small; // level labels that end well left of the box
    Plot() {
        dc.Attach(&surface);
        LOGFONT lf{};
        lf.lfHeight = 8;
        small.CreateFontIndirect(&lf);
        dc.SelectObject(&small);
    }
    void Draw(double fs, const std::vector<double>& data, int n, double yRange, int start,
              double yOffset, int total) {
        sigplot::PlotWaveform(&dc, kX0, kY0, fs, data.empty() ? nullptr : data.data(), n, yRange,
                              start, yOffset, total);
    }
};

TEST(TimePlot, BoxCentreLineAndGridWithTheirPens) {
    Plot p;
    p.Draw(1000, {0, 0, 0}, 3, 100, 0, 0, 3);
    const std::vector<Segment> s = Segments(p.dc);
    ASSERT_GE(s.size(), 11u);
    struct Want {
        CPoint from, to;
        int style;
        COLORREF colour;
    };
    const Want want[] = {
        // The box with the DC's own pen: top, bottom, left, right.
        {{90, 70}, {590, 70}, PS_SOLID, kBlack}, {{90, 270}, {590, 270}, PS_SOLID, kBlack},
        {{90, 70}, {90, 270}, PS_SOLID, kBlack}, {{590, 70}, {590, 270}, PS_SOLID, kBlack},
        {{90, 170}, {590, 170}, PS_DOT, kBlack}, {{190, 70}, {190, 270}, PS_DOT, kGrey},
        {{290, 70}, {290, 270}, PS_DOT, kGrey},  {{390, 70}, {390, 270}, PS_DOT, kGrey},
        {{490, 70}, {490, 270}, PS_DOT, kGrey},  {{90, 120}, {590, 120}, PS_DOT, kGrey},
        {{90, 220}, {590, 220}, PS_DOT, kGrey},
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(s[i].from, want[i].from) << i;
        EXPECT_EQ(s[i].to, want[i].to) << i;
        EXPECT_EQ(s[i].style, want[i].style) << i;
        EXPECT_EQ(s[i].colour, want[i].colour) << i;
    }
    for (size_t i = 11; i < s.size(); ++i) {
        EXPECT_EQ(s[i].style, PS_SOLID);
        EXPECT_EQ(s[i].colour, kBlue);
    }
    // Every pen the plot made is gone again: the DC draws with its own.
    EXPECT_EQ(p.dc.GetCurrentPen()->Colour(), kBlack);
    EXPECT_EQ(p.dc.GetCurrentPen()->Style(), PS_SOLID);
}

TEST(TimePlot, TimeAndLevelLabels) {
    struct Case {
        const char* name;
        double fs;
        int n, start;
        double yRange, yOffset;
        std::vector<std::string> labels; // six times, "[s]", three levels
    };
    const Case cases[] = {
        // T = 500 / 1000 s, t0 = 250 / 1000 s: 0.25 + k x 0.1.
        {"window",
         1000,
         500,
         250,
         100,
         0,
         {"2.500e-01", "3.500e-01", "4.500e-01", "5.500e-01", "6.500e-01", "7.500e-01", "[s]",
          "1.0e+02", "0.0e+00", "-1.0e+02"}},
        // A negative zero offset still prints the middle level as +0.
        {"offset -0",
         8000,
         4000,
         0,
         2.5,
         -0.0,
         {"0.000e+00", "1.000e-01", "2.000e-01", "3.000e-01", "4.000e-01", "5.000e-01", "[s]",
          "2.5e+00", "0.0e+00", "-2.5e+00"}},
        // No positions: every time label is start / fs.
        {"empty",
         100,
         0,
         50,
         40000,
         1000,
         {"5.000e-01", "5.000e-01", "5.000e-01", "5.000e-01", "5.000e-01", "5.000e-01", "[s]",
          "4.1e+04", "1.0e+03", "-3.9e+04"}},
    };
    for (const Case& c : cases) {
        Plot p;
        p.Draw(c.fs, {}, c.n, c.yRange, c.start, c.yOffset, 0);
        const std::vector<Text> want = {
            {{60, 285}, c.labels[0]},  {{160, 285}, c.labels[1]}, {{260, 285}, c.labels[2]},
            {{360, 285}, c.labels[3]}, {{460, 285}, c.labels[4]}, {{560, 285}, c.labels[5]},
            {{640, 285}, c.labels[6]}, {{10, 60}, c.labels[7]},   {{10, 160}, c.labels[8]},
            {{10, 260}, c.labels[9]},
        };
        EXPECT_EQ(Texts(p.dc), want) << c.name;
    }
}

TEST(TimePlot, TracePointsOfShortWindows) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> data;
        int n, start;
        double yRange, yOffset;
        std::vector<CPoint> points; // the trace's points in order
    };
    const Case cases[] = {
        {"no position", {5}, 0, 0, 100, 0, {}},
        {"one position", {5}, 1, 0, 100, 0, {}},
        // n = 2: one segment from x0 to x0 + 250.
        {"two positions", {50, -50}, 2, 0, 100, 0, {{90, 120}, {340, 220}}},
        // The top edge is y0 - Y Range; beyond it the trace leaves the box.
        {"beyond the box", {100, 150, -150}, 3, 0, 100, 0, {{90, 70}, {256, 20}, {423, 320}}},
        {"offset and range", {100, 0}, 2, 0, 25, 50, {{90, -30}, {340, 370}}},
        // Positions at or past total and before the first sample lie on the
        // centre line; nothing is read there.
        {"past the end", {10, 20}, 4, 1, 100, 0, {{90, 150}, {215, 170}, {340, 170}, {465, 170}}},
        {"before the start",
         {10, 20, 30},
         4,
         -2,
         100,
         0,
         {{90, 170}, {215, 170}, {340, 160}, {465, 150}}},
        // NaN on the centre line, infinite and huge values at the limit.
        {"not finite",
         {nan, inf, -inf, 1e300, 1e-300},
         5,
         0,
         100,
         0,
         {{90, 170}, {190, -830}, {290, 1170}, {390, -830}, {490, 170}}},
        // Y Range 0: every non-zero value at the limit, 0 x inf (NaN) centred.
        {"zero range", {5, 0, -5}, 3, 0, 0, 0, {{90, -830}, {256, 170}, {423, 1170}}},
    };
    for (const Case& c : cases) {
        const sigplot::TraceWindow w{
            c.data.data(), static_cast<int>(c.data.size()), c.n, c.start, c.yRange, c.yOffset};
        EXPECT_EQ(sigplot::WaveformTrace(kX0, kY0, w), c.points) << c.name;
    }
}

TEST(TimePlot, NineteenPositionsDrawEighteenSegmentsShortOfTheRightEdge) {
    std::vector<double> data(19);
    for (int i = 0; i < 19; ++i)
        data[i] = i % 2 ? 40 : -40;
    Plot p;
    p.Draw(1000, data, 19, 100, 0, 0, 19);
    const std::vector<Segment> blue = Blue(p.dc);
    ASSERT_EQ(blue.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        // x0 + trunc(i x 500 / 19), y0 -/+ 40.
        EXPECT_EQ(blue[i].from, CPoint(kX0 + 500 * i / 19, kY0 - (i % 2 ? 40 : -40))) << i;
        EXPECT_EQ(blue[i].to, CPoint(kX0 + 500 * (i + 1) / 19, kY0 - (i % 2 ? -40 : 40))) << i;
    }
    EXPECT_EQ(blue.back().to.x, kX0 + 473);
}

// A long signal: a slow sine with single-sample spikes of both signs.
std::vector<double> Spiky(int n) {
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = 60.0 * std::sin(i * 2e-4);
    for (int i = 97; i < n; i += 7919)
        v[i] = (i / 7919) % 2 ? 95.0 : -95.0;
    v[0] = 33.0;
    v[n - 1] = -27.0;
    return v;
}

TEST(TimePlot, LongWindowKeepsEveryColumnsExtremesAndBothEnds) {
    const int n = 1'000'000;
    const std::vector<double> v = Spiky(n);
    const sigplot::TraceWindow w{v.data(), n, n, 0, 100, 0};
    const std::vector<CPoint> pts = sigplot::WaveformTrace(kX0, kY0, w);
    ASSERT_FALSE(pts.empty());
    EXPECT_LE(pts.size(), 4u * 500);
    EXPECT_EQ(pts.front(), CPoint(kX0, kY0 - 33));
    EXPECT_EQ(pts.back(), CPoint(kX0 + 499, kY0 + 27));
    // Per column: the highest and lowest y of the points are those of the
    // positions in it (position i in column trunc(i x 500 / n)).
    std::vector<int> top(500, 1 << 30), bottom(500, -(1 << 30));
    for (int i = 0; i < n; ++i) {
        const int c = static_cast<int>(i * (500.0 / n));
        const int y = kY0 - static_cast<int>(std::trunc(v[i]));
        top[c] = std::min(top[c], y);
        bottom[c] = std::max(bottom[c], y);
    }
    std::vector<int> gotTop(500, 1 << 30), gotBottom(500, -(1 << 30));
    for (size_t k = 0; k < pts.size(); ++k) {
        const int c = pts[k].x - kX0;
        ASSERT_TRUE(c >= 0 && c < 500);
        if (k > 0) {
            EXPECT_GE(pts[k].x, pts[k - 1].x); // left to right
        }
        gotTop[c] = std::min(gotTop[c], pts[k].y);
        gotBottom[c] = std::max(gotBottom[c], pts[k].y);
    }
    EXPECT_EQ(gotTop, top);
    EXPECT_EQ(gotBottom, bottom);
    // The spikes are among them.
    EXPECT_EQ(*std::min_element(gotTop.begin(), gotTop.end()), kY0 - 95);
    EXPECT_EQ(*std::max_element(gotBottom.begin(), gotBottom.end()), kY0 + 95);
}

TEST(TimePlot, LongWindowDrawsTheSamePixelsAsOneSegmentPerSample) {
    const int n = 20'000;
    const std::vector<double> v = Spiky(n);
    Plot thinned;
    thinned.Draw(1000, v, n, 100, 0, 0, n);
    // The same trace as n - 1 segments, on the same frame.
    Plot naive;
    naive.Draw(1000, v, 0, 100, 0, 0, 0);
    CPen blue(PS_SOLID, 1, kBlue);
    naive.dc.SelectObject(&blue);
    for (int i = 0; i + 1 < n; ++i) {
        naive.dc.MoveTo(kX0 + static_cast<int>(i * (500.0 / n)),
                        kY0 - static_cast<int>(std::trunc(v[i])));
        naive.dc.LineTo(kX0 + static_cast<int>((i + 1) * (500.0 / n)),
                        kY0 - static_cast<int>(std::trunc(v[i + 1])));
    }
    naive.dc.SelectStockObject(BLACK_PEN);
    // The time labels differ (n is 0 for the frame of the naive one).
    const CRect trace(kX0 - 1, kY0 - 110, kX0 + 501, kY0 + 110);
    int differ = 0;
    for (int y = trace.top; y < trace.bottom; ++y)
        for (int x = trace.left; x < trace.right; ++x)
            differ += thinned.surface.Get(x, y) != naive.surface.Get(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_LT(Blue(thinned.dc).size(), 2000u);
}

TEST(TimePlot, HugeWindowCostsWhatTheSamplesCost) {
    // A scale of days at 48 kHz over a short file: 2^31 - 1 positions, of
    // which the first 1000 show samples.  Nothing of size n is made.
    std::vector<double> v(1000, 80.0);
    const sigplot::TraceWindow w{v.data(), 1000, 0x7FFFFFFF, 0, 100, 0};
    const std::vector<CPoint> pts = sigplot::WaveformTrace(kX0, kY0, w);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[0], CPoint(kX0, kY0 - 80));
    EXPECT_EQ(pts[1], CPoint(kX0, kY0)); // column 0 ends on the centre line
    EXPECT_EQ(pts[2], CPoint(kX0 + 499, kY0));
    // And a start far before the signal.
    const sigplot::TraceWindow before{v.data(), 1000, 0x7FFFFFFF, -0x7FFFFFFF - 1, 100, 0};
    const std::vector<CPoint> flat = sigplot::WaveformTrace(kX0, kY0, before);
    EXPECT_EQ(flat, (std::vector<CPoint>{{kX0, kY0}, {kX0 + 499, kY0}}));
}

TEST(TimePlot, SamplePositionTruncatesAndSaturates) {
    EXPECT_EQ(sigplot::SamplePosition(0.5, 22050), 11025);
    EXPECT_EQ(sigplot::SamplePosition(0.0001, 22050), 2);   // 2.205
    EXPECT_EQ(sigplot::SamplePosition(-0.0001, 22050), -2); // toward zero
    EXPECT_EQ(sigplot::SamplePosition(1e300, 48000), 0x7FFFFFFF);
    EXPECT_EQ(sigplot::SamplePosition(std::nan(""), 48000), -0x7FFFFFFF - 1);
}

} // namespace
