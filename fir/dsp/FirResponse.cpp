/*
 * Evaluates the tap sum directly at each of 180 angles; the two public functions differ only in
 * how they choose the angles, and both clamp n before a tap is read.
 */
#include "fir/dsp/FirResponse.h"

#include <algorithm>
#include <cmath>

#include "fir/dsp/FirStatus.h"

namespace firdsp {

namespace {

void ResponseAt(double w, const double* taps, int n, double* gainDb, double* phase) {
    double re = 0.0, im = 0.0;
    for (int k = 0; k < n; ++k) {
        re += taps[k] * std::cos(k * w);
        im -= taps[k] * std::sin(k * w);
    }
    *gainDb = 10.0 * std::log10(re * re + im * im);
    *phase = std::atan(im / re);
}

int TapsWithin(int n) {
    return std::clamp(n, 0, kMaxTaps);
}

} // namespace

void ComputeResponseLinear(double fs, double fstart, double fend, const double* taps, int n,
                           double* gainDb, double* phase) {
    n = TapsWithin(n);
    const double half = fs / 2.0;
    for (int i = 0; i < kResponsePoints; ++i) {
        // The long factor is 3.14159 / 180, the grid step and the turn to radians in one: with fs
        // 48000 and a span of 0 to 24000, point 90 lands near 1.5708.
        const double w =
            i * (fend - fstart) * 0.017453277777777776 / half + fstart * 3.14159 / half + 1e-7;
        ResponseAt(w, taps, n, &gainDb[i], &phase[i]);
    }
}

void ComputeResponseLog(double fs, double fstart, const double* taps, int n, double* gainDb,
                        double* phase) {
    n = TapsWithin(n);
    const double f0 = fstart == 0.0 ? (fs / 2.0) / 1000.0 : fstart;
    const double r = std::pow(1000.0 * f0 / f0, 0.005555555555555556);
    // Starts one ratio low because the loop multiplies before it evaluates, which puts point 0 on
    // f0.
    double f = f0 / r;
    for (int i = 0; i < kResponsePoints; ++i) {
        f *= r;
        ResponseAt(f * 6.28318 / fs + 1e-7, taps, n, &gainDb[i], &phase[i]);
    }
}

} // namespace firdsp
