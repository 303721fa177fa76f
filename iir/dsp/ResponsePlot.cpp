/*
 * Maps curve values and frequencies to pixel offsets and label texts, without drawing anything.
 * The grid lines and the labels of the logarithmic axis both start from LogAxisStart and go
 * through LogX, so a label and its line agree when both get the same fs and fstart.
 */
#include "iir/dsp/ResponsePlot.h"

#include <algorithm>
#include <cmath>

#include "fw/core/crt.h"
#include "iir/dsp/FrequencyResponse.h"
#include "iir/dsp/TextFormat.h"

namespace iirdsp {

namespace {

// Dividing by 3.14159, slightly less than pi, makes a phase of pi come to 120.0001, which
// truncates to 120 and lands exactly on the top edge.
constexpr double kPixelsPerRadian = 38.19721860586518; // 120 / 3.14159
constexpr int kMaxDecades = 40;                        // bound of the decade walks, whatever f0 is

// x offset of frequency f on the logarithmic axis from f0 to fend.
int LogX(double f, double f0, double fend) {
    return DoubleToInt32(kPlotWidth * std::log10(f / f0) / std::log10(fend / f0));
}

// The first power of ten, counted up from 1e-6, that is not below f0; the
// count stops once it passes limit.
double FirstPowerOfTen(double f0, double limit) {
    double p = 0.000001;
    while (p < f0 && p <= limit)
        p *= 10.0;
    return p;
}

} // namespace

int PlotPointX(int k, int points) {
    return DoubleToInt32(k * (static_cast<double>(kPlotWidth) / points));
}

int PhasePointY(double phase, bool clipToBox) {
    if (std::isnan(phase)) phase = 0.0;
    int p = DoubleToInt32(phase * kPixelsPerRadian);
    if (clipToBox) p = std::clamp(p, -kPlotHeight / 2, kPlotHeight / 2);
    return kPlotHeight / 2 - p;
}

int GainPointY(double gainDb, double topDb, double rangeDb) {
    const double ys = 160.0 / std::fabs(rangeDb);
    // The factors combine to 240 / |rangeDb| pixels per dB: with top 20 and range 80, a gain of
    // -30 gives q = -150 and so y = 150. rangeDb must not be zero.
    const double q = (gainDb - topDb) * 1.5 * ys;
    if (std::isnan(q)) return kPlotHeight;
    return -std::max(DoubleToInt32(q), -kPlotHeight);
}

std::string GainLabelText(int m, double topDb, double rangeDb) {
    const double range = std::fabs(rangeDb);
    const double value = topDb - 20.0 * m / (160.0 / range);
    if (range >= 28.0) return FormatFixed(value, 4, 0);
    if (range >= 2.8) return FormatFixed(value, 5, 1);
    return FormatFixed(value, 5, 2);
}

std::string FrequencyLabelText(double hz) {
    return FormatExp(hz, 4, 2);
}

std::vector<int> LogGridLineX(double fs, double fstart) {
    const double f0 = LogAxisStart(fs, fstart);
    const double fend = 1000.0 * f0;
    std::vector<int> lines;
    // Starts one decade early to catch multiples below the first power of ten. For f0 = 20 the
    // walk begins at 10: 10 and 20 are dropped by the x test, and 30 is drawn at x = 23.
    double decade = FirstPowerOfTen(f0, 1e15) / 10.0;
    for (int n = 0; decade < fend && n < kMaxDecades; ++n, decade *= 10.0)
        for (int m = 1; m <= 9; ++m) {
            const int x = LogX(m * decade, f0, fend);
            if (x > 0 && x < kPlotWidth) lines.push_back(x);
        }
    return lines;
}

std::vector<LogAxisLabel> LogAxisLabels(double fs, double fstart) {
    const double f0 = LogAxisStart(fs, fstart);
    const double fend = 1000.0 * f0;
    double p = FirstPowerOfTen(f0, 1e16);
    std::vector<LogAxisLabel> labels;
    for (int n = 0; p < fend && n < kMaxDecades; ++n, p *= 10.0)
        labels.push_back({LogX(p, f0, fend) - 15, FrequencyLabelText(p)});
    return labels;
}

} // namespace iirdsp
