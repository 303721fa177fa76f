/*
 * Computes taps in stages that hand over plain arrays: a magnitude sampled on the grid, its
 * inverse transform mirrored about the centre tap, then a window multiplied in place.
 * DesignWindowFir runs them in that order after its own checks, and each stage also tests its
 * arguments, so it can be called alone. InverseDft needs re and im filled beforehand, and
 * ApplyKaiserWindow scales whatever h already holds, so a second call would window the taps twice.
 */
#include "fir/dsp/WindowDesign.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace firdsp {

namespace {

constexpr double kPi = 3.14159; // the design's own value of pi
constexpr double kPass = 1.0;   // 10^0
constexpr double kStop = 1e-10; // 10^-10, -200 dB

// The comparison alone already rejects NaN; isfinite is there to keep out +infinity.
bool PositiveNumber(double v) {
    return std::isfinite(v) && v > 0.0;
}

void Fill(double* re, int from, int to, double value) {
    for (int i = from; i < to; ++i)
        re[i] = value;
}

} // namespace

double BesselI0(double v) {
    if (std::isnan(v)) return v;
    if (!(std::fabs(v) <= kMaxKaiserAlpha)) return std::numeric_limits<double>::infinity();
    // The terms grow until k passes v/2 and then fall off; for |v| up to 700
    // the change falls below 1e-14 well before k reaches 4000.
    double sum = 1.0, term = 1.0, before = 0.0;
    for (int k = 1; k < 4000; ++k) {
        // term is (v/2)^k / k!, built from the previous one so that no factorial or power
        // overflows, and the series adds its square. For v = 2 the sum runs 2, 2.25, 2.2778
        // towards 2.2796.
        term *= (v / 2.0) / k;
        sum += term * term;
        // For a large sum the spacing of doubles exceeds 1e-14, so the loop then ends when a term
        // no longer changes the rounded sum.
        if (std::fabs(sum - before) <= 1e-14) break;
        before = sum;
    }
    return sum;
}

FirStatus MakeIdealResponse(FilterBand band, double fs, double fc1, double fc2, double* re,
                            double* im) {
    static const char* const kStep = "MakeIdealResponse";
    const bool twoEdges = band == FilterBand::Bpf || band == FilterBand::Brf;
    if (!PositiveNumber(fs)) return Refuse(kStep, FirError::SampleRate, fs);
    if (!(fc1 >= 0.0 && fc1 <= fs / 2.0)) return Refuse(kStep, FirError::BandEdge, fc1, 1);
    if (twoEdges && !(fc2 >= 0.0 && fc2 <= fs / 2.0))
        return Refuse(kStep, FirError::BandEdge, fc2, 2);

    // Both indices lie within 0..200, half the grid.
    const int k1 = static_cast<int>(kGridSize * fc1 / fs);
    // With a single edge k2 equals k1, which leaves both middle runs empty.
    const int k2 = twoEdges ? static_cast<int>(kGridSize * fc2 / fs) : k1;
    double low = kPass, middle = kStop, high = kStop;
    switch (band) {
    case FilterBand::Lpf:
        break;
    case FilterBand::Hpf:
        low = kStop, middle = kPass, high = kPass;
        break;
    case FilterBand::Bpf:
        low = kStop, middle = kPass, high = kStop;
        break;
    case FilterBand::Brf:
        low = kPass, middle = kStop, high = kPass;
        break;
    }
    // Five runs, later ones over earlier ones where they overlap.
    Fill(re, 0, k1, low);
    // A BPF with fs 48000, fc1 6000 and fc2 12000 has k1 = 50 and k2 = 100, so the pass value
    // lands on 50..99 and, mirrored, on 300..349.
    Fill(re, k1, k2, middle);
    Fill(re, k2, kGridSize - k2, high);
    Fill(re, kGridSize - k2, kGridSize - k1, middle);
    Fill(re, kGridSize - k1, kGridSize, low);
    std::fill(im, im + kGridSize, 0.0);

    if (k1 < 2) return Refuse(kStep, FirError::BandTooNarrow, fc1, k1);
    if (twoEdges && k2 - k1 < 2) return Refuse(kStep, FirError::BandTooNarrow, fc2, k2 - k1);
    return {};
}

FirStatus InverseDft(int ntaps, double* h, const double* re, const double* im) {
    if (ntaps < 1 || ntaps >= kMaxTaps || ntaps % 2 == 0)
        return Refuse("InverseDft", FirError::TapCount, ntaps);
    std::fill(h, h + kMaxTaps, 0.0);
    const int m = ntaps / 2;
    // Only x[0..M] reach the taps.  An imaginary value of 0 adds nothing, so
    // its sine is left out.
    for (int n = 0; n <= m; ++n) {
        double sum = 0.0;
        for (int k = 0; k < kGridSize; ++k) {
            const double t = 2.0 * kPi * k * n / kGridSize;
            sum += re[k] * std::cos(t);
            if (im[k] != 0.0) sum -= im[k] * std::sin(t);
        }
        const double x = sum / kGridSize;
        // Five taps have m = 2: x[0] goes to h[2] (written twice), x[1] to h[1] and h[3], x[2] to
        // h[0] and h[4].
        h[m - n] = x;
        h[m + n] = x;
    }
    return {};
}

FirStatus ApplyKaiserWindow(int ntaps, double alpha, double* h) {
    static const char* const kStep = "ApplyKaiserWindow";
    if (ntaps < 1 || ntaps > kMaxTaps) return Refuse(kStep, FirError::TapCount, ntaps);
    if (!(alpha >= 0.0 && alpha <= kMaxKaiserAlpha))
        return Refuse(kStep, FirError::KaiserAlpha, alpha);
    // One tap makes m 0, and r below would be 0 / 0.
    if (ntaps == 1) return {};
    const double denominator = BesselI0(alpha);
    const double m = (ntaps - 1) / 2.0;
    for (int n = 0; n < ntaps; ++n) {
        const double r = (n - m) / m;
        // The centre factor is 1 and the end taps, where r is -1 and 1, get 1 / I0(alpha), about
        // 0.439 for alpha 2. The max keeps a rounding error from putting a negative number under
        // the root.
        h[n] *= BesselI0(alpha * std::sqrt(std::max(0.0, 1.0 - r * r))) / denominator;
    }
    return {};
}

FirStatus CheckWindowEdges(FilterBand band, double fs, double fc1, double fc2) {
    static const char* const kStep = "CheckWindowEdges";
    const bool twoEdges = band == FilterBand::Bpf || band == FilterBand::Brf;
    if (!PositiveNumber(fs)) return Refuse(kStep, FirError::SampleRate, fs);
    if (twoEdges && !(fc2 > fc1)) return Refuse(kStep, FirError::EdgeOrder, fc2, 2);
    if (!(fc1 < fs * 0.5)) return Refuse(kStep, FirError::AboveNyquist, fc1, 1);
    if (twoEdges && !(fc2 < fs * 0.5)) return Refuse(kStep, FirError::AboveNyquist, fc2, 2);
    // Testing fc1 is enough, since for BPF and BRF fc2 is known to be larger by now.
    if (fc1 < 0.0) return Refuse(kStep, FirError::BandEdge, fc1, 1);
    return {};
}

FirStatus DesignWindowFir(FilterBand band, double fs, double fc1, double fc2, int ntaps,
                          double alpha, double* h) {
    std::fill(h, h + kMaxTaps, 0.0);
    FirStatus status = CheckWindowEdges(band, fs, fc1, fc2);
    if (!status.ok()) return status;
    if (ntaps < 1 || ntaps > kMaxTaps) return Refuse("DesignWindowFir", FirError::TapCount, ntaps);
    // Left to ApplyKaiserWindow, a bad alpha would be found only after InverseDft had filled h,
    // and the refusal would not leave zeros.
    if (!(alpha >= 0.0 && alpha <= kMaxKaiserAlpha))
        return Refuse("DesignWindowFir", FirError::KaiserAlpha, alpha);
    double re[kGridSize], im[kGridSize];
    status = MakeIdealResponse(band, fs, fc1, fc2, re, im);
    if (!status.ok()) return status;
    const int odd = OddTapCount(ntaps);
    (void)InverseDft(odd, h, re, im);
    (void)ApplyKaiserWindow(odd, alpha, h);
    return status;
}

} // namespace firdsp
