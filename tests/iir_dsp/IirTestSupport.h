// Helpers of the iir_dsp tests that evaluate designs their own way: the
// transfer function of a cascade at a frequency in complex arithmetic with
// full-precision pi, and the poles of a section from the quadratic formula.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "iir/dsp/IirDesignChain.h"

namespace iirtest {

using iirdsp::Biquad;
using iirdsp::BiquadCascade;

// One golden section, a0 a1 a2 b1 b2.
using Row = std::vector<double>;

inline std::complex<double> SectionAt(const Biquad& s, double w) {
    const std::complex<double> z1 = std::polar(1.0, -w), z2 = z1 * z1;
    return (s.a0 + s.a1 * z1 + s.a2 * z2) / (1.0 + s.b1 * z1 + s.b2 * z2);
}

// H(e^jw) of all 8 sections at f Hz for the rate fs.
inline std::complex<double> CascadeAt(const BiquadCascade& c, double fs, double f) {
    const double w = 2.0 * std::numbers::pi * f / fs;
    std::complex<double> h = 1.0;
    for (int k = 0; k < iirdsp::kSections; ++k)
        h *= SectionAt(c.Section(k), w);
    return h;
}

inline double GainDb(const BiquadCascade& c, double fs, double f) {
    return 20.0 * std::log10(std::abs(CascadeAt(c, fs, f)));
}

// Largest pole magnitude of z^2 + b1 z + b2 (first order: b2 = 0).
inline double PoleRadius(const Biquad& s) {
    const std::complex<double> d = std::sqrt(std::complex<double>(s.b1 * s.b1 - 4.0 * s.b2));
    return std::max(std::abs((-s.b1 + d) / 2.0), std::abs((-s.b1 - d) / 2.0));
}

inline void ExpectPolesInside(const BiquadCascade& c, const char* what) {
    for (int k = 0; k < iirdsp::kSections; ++k)
        EXPECT_LT(PoleRadius(c.Section(k)), 1.0) << what << ", section " << k;
}

inline void ExpectPassThrough(const Biquad& s, const char* what) {
    EXPECT_EQ(s.a0, 1.0) << what;
    EXPECT_EQ(s.a1, 0.0) << what;
    EXPECT_EQ(s.a2, 0.0) << what;
    EXPECT_EQ(s.b1, 0.0) << what;
    EXPECT_EQ(s.b2, 0.0) << what;
}

// The first rows.size() sections against the golden rows; the rest pass through.
inline void ExpectSections(const BiquadCascade& c, const std::vector<Row>& rows, double tol,
                           const char* what) {
    for (int k = 0; k < iirdsp::kSections; ++k) {
        if (k >= static_cast<int>(rows.size())) {
            ExpectPassThrough(c.Section(k), what);
            continue;
        }
        const Row& r = rows[k];
        EXPECT_NEAR(c.a0[k], r[0], tol) << what << " section " << k << " a0";
        EXPECT_NEAR(c.a1[k], r[1], tol) << what << " section " << k << " a1";
        EXPECT_NEAR(c.a2[k], r[2], tol) << what << " section " << k << " a2";
        EXPECT_NEAR(c.b1[k], r[3], tol) << what << " section " << k << " b1";
        EXPECT_NEAR(c.b2[k], r[4], tol) << what << " section " << k << " b2";
    }
}

// What a design is asked for; ripple is the Chebyshev ripple or the inverse
// Chebyshev attenuation (not read by Butterworth).
struct DesignSpec {
    iirdsp::FilterBand band;
    double ripple, fs, fc1, fc2;
    int order;
};

inline std::string Describe(const DesignSpec& s) {
    return "band " + std::to_string(static_cast<int>(s.band)) + " ripple " +
           std::to_string(s.ripple) + " fs " + std::to_string(s.fs) + " fc " +
           std::to_string(s.fc1) + "/" + std::to_string(s.fc2) + " order " +
           std::to_string(s.order);
}

inline bool IsBand(iirdsp::FilterBand b) {
    return b == iirdsp::FilterBand::Bpf || b == iirdsp::FilterBand::Brf;
}

// A design and the sections an independent computation gave for it.
struct DesignGolden {
    const char* name;
    DesignSpec params;
    std::vector<Row> sections;
};

template <class Design>
void ExpectGoldens(const std::vector<DesignGolden>& goldens, Design design) {
    for (const DesignGolden& g : goldens) {
        const iirdsp::CascadeDesign d = design(g.params);
        ASSERT_TRUE(d.check.ok()) << g.name;
        ExpectSections(d.cascade, g.sections, 1e-12, g.name);
    }
}

// Runs check(params, cascade) for every order 1 to 8 of every band and edge
// pair of the table and every ripple, after asserting that it designs with
// its poles inside the unit circle.
struct EdgeCase {
    iirdsp::FilterBand band;
    double fs, fc1, fc2;
};

template <class Design, class Check>
void ForEachDesign(const std::vector<EdgeCase>& cases, const std::vector<double>& ripples,
                   Design design, Check check) {
    for (const EdgeCase& c : cases)
        for (double ripple : ripples)
            for (int order = 1; order <= iirdsp::kMaxOrder; ++order) {
                const DesignSpec params{c.band, ripple, c.fs, c.fc1, c.fc2, order};
                const iirdsp::CascadeDesign d = design(params);
                ASSERT_TRUE(d.check.ok()) << Describe(params);
                ExpectPolesInside(d.cascade, Describe(params).c_str());
                check(params, d.cascade);
            }
}

} // namespace iirtest
