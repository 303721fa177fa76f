/*
 * Turns equaliser gains in dB into a magnitude target on the DFT grid, and such a target into
 * windowed taps. Both target functions check and convert their input first and write the grid
 * last, so a refusal never leaves a half-filled target. DesignFromTarget then takes the filled re
 * and im arrays.
 */
#include "fir/dsp/EqualizerTargets.h"

#include <algorithm>
#include <cmath>

#include "fir/dsp/WindowDesign.h"

namespace firdsp {

namespace {

// Band magnitudes from gains in dB; false (with the band in *bad) when one
// is not a finite number.
bool Magnitudes(const double* gainsDb, int count, double* m, int* bad) {
    for (int i = 0; i < count; ++i) {
        // A gain of 20 dB gives 10 and minus infinity gives 0, which passes; NaN or a gain so
        // large that the power overflows is refused.
        m[i] = std::pow(10.0, gainsDb[i] / 20.0);
        if (!std::isfinite(m[i])) {
            *bad = i;
            return false;
        }
    }
    return true;
}

// Writes nothing when from is not below to, which edges that coincide or are out of order rely on.
void Fill(double* re, int from, int to, double value) {
    for (int i = from; i < to; ++i)
        re[i] = value;
}

} // namespace

FirStatus GraphicEqTarget(const double* gainsDb, double* re, double* im) {
    double m[kGraphicBands];
    int bad = 0;
    if (!Magnitudes(gainsDb, kGraphicBands, m, &bad))
        return Refuse("GraphicEqTarget", FirError::BandValue, gainsDb[bad], bad);
    int k[kGraphicBands];
    for (int i = 0; i < kGraphicBands; ++i)
        k[i] = static_cast<int>(0.05 * i * kGridSize);
    // Band 1, for example, fills points 20 to 39 and their mirror 360 to 379. The loop stops
    // before band 9, which has no upper neighbour in k.
    for (int i = 0; i + 1 < kGraphicBands; ++i) {
        Fill(re, k[i], k[i + 1], m[i]);
        Fill(re, kGridSize - k[i + 1], kGridSize - k[i], m[i]);
    }
    Fill(re, k[9], kGridSize - k[9], m[9]);
    std::fill(im, im + kGridSize, 0.0);
    return {};
}

FirStatus ParametricEqTarget(const double* gainsDb, const double* edges, double* re, double* im) {
    static const char* const kStep = "ParametricEqTarget";
    // Written as a negated range test so that NaN fails it too. It must come before the conversion
    // to int, since the indices are not checked again.
    for (int i = 0; i < 4; ++i)
        if (!(edges[i] >= 0.0 && edges[i] <= 0.5))
            return Refuse(kStep, FirError::BandEdge, edges[i], i + 1);
    double m[kParametricBands];
    int bad = 0;
    if (!Magnitudes(gainsDb, kParametricBands, m, &bad))
        return Refuse(kStep, FirError::BandValue, gainsDb[bad], bad);
    // Every index lies within 0..200.
    int k[5] = {0};
    // Truncates to the grid point at or below the edge: 0.113 gives 45.2 and so 45.
    for (int i = 1; i <= 4; ++i)
        k[i] = static_cast<int>(edges[i - 1] * kGridSize);
    const int n = kGridSize;
    const struct {
        int from, to, band;
    } runs[] = {
        {0, k[1], 0},
        {k[1], k[2], 1},
        {k[2], k[3], 2},
        {k[3], k[4], 3},
        {k[4], n - k[4], 4},
        {n - k[4], n - k[3], 3},
        {n - k[3], n - k[2], 2},
        {n - k[2], n - k[1], 1},
        {n - k[1], n, 0},
    };
    for (const auto& run : runs)
        Fill(re, run.from, run.to, m[run.band]);
    std::fill(im, im + kGridSize, 0.0);
    return {};
}

FirStatus DesignFromTarget(const double* re, const double* im, int ntaps, double* h) {
    // Cleared before the check, so a refused tap count leaves zeros and not an earlier design.
    std::fill(h, h + kMaxTaps, 0.0);
    if (ntaps < 1 || ntaps > kMaxTaps) return Refuse("DesignFromTarget", FirError::TapCount, ntaps);
    const int odd = OddTapCount(ntaps);
    FirStatus status = InverseDft(odd, h, re, im);
    if (!status.ok()) return status;
    return ApplyKaiserWindow(odd, kEqualizerKaiserAlpha, h);
}

} // namespace firdsp
