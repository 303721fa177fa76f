/*
 * Turns a Remez part's cut-offs in Hz and its ripple figures in dB into the band tables
 * DesignRemez reads, and estimates a tap count from the same figures. DesignRemezFilter clears h,
 * lets CheckRemezEdges judge the cut-offs, and only then divides them by fs. No state is kept
 * between calls.
 */
#include "fir/dsp/RemezSetup.h"

#include <algorithm>
#include <cmath>

#include "fw/core/crt.h"

namespace firdsp {

namespace {

double PassDeviation(double rp) {
    return (1.0 - std::pow(10.0, -0.05 * rp)) * 0.5;
}
double StopDeviation(double att) {
    return std::pow(10.0, 0.05 * att);
}

bool TwoStopBands(FilterBand band) {
    return band == FilterBand::Bpf || band == FilterBand::Brf;
}

} // namespace

double RemezStopWeight(double att, double rp) {
    return PassDeviation(rp) / StopDeviation(att);
}

FirStatus CheckRemezEdges(FilterBand band, double fs, const double* fc) {
    static const char* const kStep = "CheckRemezEdges";
    if (!(std::isfinite(fs) && fs > 0.0)) return Refuse(kStep, FirError::SampleRate, fs);
    const int edges = TwoStopBands(band) ? 4 : 2;
    // The negated comparison makes a NaN cut-off fail as well; with a NaN Fc1 stopped here, the
    // plain test of fc[0] against 0 below is enough.
    if (!(fc[1] > fc[0])) return Refuse(kStep, FirError::EdgeOrder, fc[1], 2);
    if (edges == 4) {
        if (!(fc[3] > fc[2])) return Refuse(kStep, FirError::EdgeOrder, fc[3], 4);
        if (!(fc[2] > fc[1])) return Refuse(kStep, FirError::EdgeOrder, fc[2], 3);
    }
    for (int i = 0; i < edges; ++i)
        if (!(fc[i] < fs * 0.5)) return Refuse(kStep, FirError::AboveNyquist, fc[i], i + 1);
    if (fc[0] < 0.0) return Refuse(kStep, FirError::BandEdge, fc[0], 1);
    return {};
}

// An even number of symmetric taps forces the response to 0 at half the sampling rate, a frequency
// HPF and BRF have to pass.
int RemezDesignTaps(FilterBand band, int ntaps) {
    return band == FilterBand::Hpf || band == FilterBand::Brf ? OddTapCount(ntaps) : ntaps;
}

RemezResult DesignRemezFilter(FilterBand band, double fs, const double* fc, int ntaps, double att,
                              double rp, double* h) {
    RemezResult result;
    std::fill(h, h + kMaxTaps, 0.0);
    result.status = CheckRemezEdges(band, fs, fc);
    if (!result.status.ok()) return result;

    const double w = RemezStopWeight(att, rp);
    if (TwoStopBands(band)) {
        const double edges[6] = {0.0, fc[0] / fs, fc[1] / fs, fc[2] / fs, fc[3] / fs, 0.5};
        const bool pass = band == FilterBand::Bpf;
        const double desired[3] = {pass ? 0.0 : 1.0, pass ? 1.0 : 0.0, pass ? 0.0 : 1.0};
        const double weight[3] = {pass ? w : 1.0, pass ? 1.0 : w, pass ? w : 1.0};
        return DesignRemez(h, RemezDesignTaps(band, ntaps), 3, edges, desired, weight);
    }
    const double edges[4] = {0.0, fc[0] / fs, fc[1] / fs, 0.5};
    const bool low = band == FilterBand::Lpf;
    const double desired[2] = {low ? 1.0 : 0.0, low ? 0.0 : 1.0};
    const double weight[2] = {low ? 1.0 : w, low ? w : 1.0};
    return DesignRemez(h, RemezDesignTaps(band, ntaps), 2, edges, desired, weight);
}

int EstimateRemezTapCount(double fs, double fc1, double fc2, double att, double rp) {
    const double df = (fc2 - fc1) / fs;
    // With fs 48000, fc1 1000, fc2 2000, att -100 and rp 0.1 this is 59.42 / 0.2917 = 203.7, so
    // the estimate is 203.
    const double n =
        (-10.0 * std::log10(PassDeviation(rp) * StopDeviation(att)) - 13.0) / (14.0 * df);
    // NaN compares false with 400, so without this test it would reach the integer conversion.
    if (std::isnan(n)) return 0;
    if (n > 400.0) return 400;
    return DoubleToInt32(n);
}

} // namespace firdsp
