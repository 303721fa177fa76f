// What the tests of the coefficient IIR parts and the equalisers share: a
// stand-in source, and reference filters and
// designs written out from their textbook formulas (independent of the
// program's numerics).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "fw/core/crt.h"
#include "schematic/ParamStore.h"
#include "sim/engine/Engine.h"
#include "tests/fw_core/TempDir.h"

namespace coeff_test {

// Writes a scratch file of the folder and returns its path.
inline std::string WriteScratch(const TempDir& folder, const std::string& name,
                                const std::string& bytes) {
    WriteAll(folder.Path(name), bytes);
    return folder.Path(name);
}

// The signal the stand-in SIGGEN evaluator delivers.
struct TestSignal {
    int rate = 22050;
    std::vector<double> left, right; // right empty: mono
};
inline TestSignal& CurrentSignal() {
    static TestSignal signal;
    return signal;
}

inline SignalDescriptor StandInSource(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const TestSignal& s = CurrentSignal();
    const int n = static_cast<int>(s.left.size());
    if (!ctx.Fits(n, part.partsNo)) return {};
    for (int i = 0; i < n; ++i) {
        a.srcL[i] = a.outL[i] = s.left[i];
        a.srcR[i] = a.outR[i] = s.right.empty() ? 0.0 : s.right[i];
    }
    SignalDescriptor d;
    d.nSampleRate = s.rate;
    d.nBits = 16;
    d.nChannels = s.right.empty() ? 1 : 2;
    d.nSamples = n;
    d.nSelChannel = 1;
    d.bValid = 1;
    return d;
}

// One section, y = a0 x + a1 x1 + a2 x2 - b1 y1 - b2 y2.
struct Section {
    double a0 = 1, a1 = 0, a2 = 0, b1 = 0, b2 = 0;

    std::complex<double> At(double w) const {
        const std::complex<double> z1 = std::polar(1.0, -w), z2 = z1 * z1;
        return (a0 + a1 * z1 + a2 * z2) / (1.0 + b1 * z1 + b2 * z2);
    }
};

// The sections in series, sample by sample from rest (direct form I).
inline std::vector<double> Filter(const std::vector<Section>& sections, std::vector<double> x) {
    for (const Section& s : sections) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = s.a0 * v + s.a1 * x1 + s.a2 * x2 - s.b1 * y1 - s.b2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    return x;
}

// y[n] = sum a[k] x[n-k] - sum b[k] y[n-k], k up to 9 (b[0] unused).
inline std::vector<double> FilterDirect(const double (&a)[10], const double (&b)[10],
                                        const std::vector<double>& x) {
    std::vector<double> y(x.size());
    for (size_t n = 0; n < x.size(); ++n) {
        double acc = 0;
        for (size_t k = 0; k < 10 && k <= n; ++k)
            acc += a[k] * x[n - k];
        for (size_t k = 1; k < 10 && k <= n; ++k)
            acc -= b[k] * y[n - k];
        y[n] = acc;
    }
    return y;
}

// The audio-cookbook equaliser sections (R. Bristow-Johnson), with pi taken
// as 3.14159 as the program designs them.
namespace cookbook {
constexpr double kPi = 3.14159;
inline Section Normalised(double n0, double n1, double n2, double d0, double d1, double d2) {
    return {n0 / d0, n1 / d0, n2 / d0, d1 / d0, d2 / d0};
}
inline Section Peaking(double fs, double fc, double gainDb, double q) {
    const double A = std::pow(10.0, gainDb / 40), w = 2 * kPi * fc / fs;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Normalised(1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A);
}
inline Section Notch(double fs, double fc, double q) {
    const double w = 2 * kPi * fc / fs, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Normalised(1, -2 * c, 1, 1 + alpha, -2 * c, 1 - alpha);
}
inline Section Shelf(double fs, double fc, double gainDb, double slope, bool high) {
    const double A = std::pow(10.0, gainDb / 40), w = 2 * kPi * fc / fs;
    const double c = std::cos(w), s = std::sin(w);
    const double bs = std::sqrt((A * A + 1) / slope - (A - 1) * (A - 1)) * s;
    const double h = high ? -1 : 1; // the high shelf mirrors the cosine terms
    return Normalised(A * ((A + 1) - h * (A - 1) * c + bs), h * 2 * A * ((A - 1) - h * (A + 1) * c),
                      A * ((A + 1) - h * (A - 1) * c - bs), (A + 1) + h * (A - 1) * c + bs,
                      -h * 2 * ((A - 1) + h * (A + 1) * c), (A + 1) + h * (A - 1) * c - bs);
}
} // namespace cookbook

// A value quantised to bits: truncated toward zero in steps of 2^-(bits-1).
inline double Quantised(double v, int bits) {
    const double scale = std::ldexp(1.0, bits - 1);
    return std::trunc(v * scale) / scale;
}

inline std::vector<double> Impulse(int n) {
    std::vector<double> x(n, 0.0);
    x[0] = 1.0;
    return x;
}

// A few cycles of two sines, so every coefficient matters.
inline std::vector<double> TwoTones(int n, double rate, double f1, double f2) {
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = 1000 * std::sin(2 * M_PI * f1 * i / rate) + 500 * std::cos(2 * M_PI * f2 * i / rate);
    return x;
}

} // namespace coeff_test
