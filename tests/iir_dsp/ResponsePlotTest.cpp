// Where the response plot draws its points, grid lines and labels; the
// expected positions worked out by hand or with the formulas in Python.
#include "iir/dsp/ResponsePlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace iirdsp;

TEST(ResponsePlot, Points) {
    // trunc(k 400 / 180)
    const int xs[][2] = {{0, 0}, {1, 2}, {9, 20}, {90, 200}, {179, 397}};
    for (const auto& x : xs)
        EXPECT_EQ(PlotPointX(x[0], 180), x[1]) << x[0];

    // 120 - trunc(phase 120 / 3.14159): pi is 120.0001 pixels, 4 rad 152.79,
    // -2.5 rad -95.49; the linear plot clips to the box, the log plot not.
    struct Phase {
        double phase;
        bool clip;
        int y;
    } phases[] = {
        {0.0, true, 120},
        {M_PI, true, 0},
        {-M_PI, true, 240},
        {4.0, true, 0},
        {4.0, false, -32},
        {-2.5, false, 215},
        {std::numeric_limits<double>::quiet_NaN(), false, 120},
    };
    for (const Phase& p : phases)
        EXPECT_EQ(PhasePointY(p.phase, p.clip), p.y) << p.phase;

    // -trunc((gain - top) 1.5 160 / range), at most 240 below the top:
    // 1.5 pixels per dB for a range of 160 dB.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Gain {
        double gain, top, range;
        int y;
    } gains[] = {
        {20, 20, 160, 0},
        {0, 20, 160, 30},
        {-140, 20, 160, 240},
        {-200, 20, 160, 240},
        {-kInf, 20, 160, 240},
        {30, 20, 160, -15},
        {0, 0, -10, 0},
        {-5, 0, 10, 120},
        {std::numeric_limits<double>::quiet_NaN(), 20, 160, 240},
    };
    for (const Gain& g : gains)
        EXPECT_EQ(GainPointY(g.gain, g.top, g.range), g.y) << g.gain << " " << g.range;
}

TEST(ResponsePlot, GainLabels) {
    struct Label {
        int m;
        double top, range;
        const char* text;
    } labels[] = {
        {0, 20, 160, "  20"}, {1, 20, 160, "   0"}, {8, 20, 160, "-140"}, {1, 20, 10, " 18.8"},
        {8, 20, 10, " 10.0"}, {1, 20, 1, "19.88"},  {4, 0, 2.8, " -1.4"}, {2, 0, -28, "  -7"},
    };
    for (const Label& l : labels)
        EXPECT_EQ(GainLabelText(l.m, l.top, l.range), l.text) << l.m << " " << l.range;
    EXPECT_EQ(FrequencyLabelText(11025), "1.10e+04");
    EXPECT_EQ(FrequencyLabelText(0), "0.00e+00");
}

TEST(ResponsePlot, LogAxis) {
    // x = trunc(400 log10(f / f0) / 3) for every multiple of a power of ten
    // inside the box; f0 = 11.025 Hz (fs 22050, start 0) and 20 Hz.
    EXPECT_EQ(
        LogGridLineX(22050, 0),
        (std::vector<int>{34,  57,  74,  87,  98,  107, 114, 121, 127, 167, 191, 207, 220, 231,
                          240, 248, 254, 261, 301, 324, 341, 354, 364, 373, 381, 388, 394}));
    EXPECT_EQ(LogGridLineX(48000, 20),
              (std::vector<int>{23,  40,  53,  63,  72,  80,  87,  93,  133, 156, 173, 186, 196,
                                205, 213, 220, 226, 266, 290, 306, 319, 330, 339, 346, 353, 359}));

    const std::vector<LogAxisLabel> labels = LogAxisLabels(22050, 0);
    ASSERT_EQ(labels.size(), 3u);
    const LogAxisLabel expect[] = {{112, "1.00e+02"}, {246, "1.00e+03"}, {379, "1.00e+04"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[i].x, expect[i].x);
        EXPECT_EQ(labels[i].text, expect[i].text);
    }
    EXPECT_EQ(LogAxisLabels(48000, 20)[0].x, 78);

    // A start that is not a number draws nothing and ends.
    EXPECT_TRUE(LogGridLineX(22050, std::nan("")).empty());
    EXPECT_TRUE(LogAxisLabels(22050, -5).empty());
}
