// The filtering kernels: exactly what running the sections one after the
// other on each sample gives, impulse responses of known sections, state
// carried between blocks, filtering in place.
#include "iir/dsp/IirKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "fw/core/crt.h"

using namespace iirdsp;

namespace {

// The cascade written plainly: per sample, every section from the state it
// had before the sample, then all histories shifted.
void PlainCascade(double* st, const BiquadCascade& c, const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i) {
        double t[kSections];
        for (int k = 0; k < kSections; ++k) {
            double* s = st + 5 * k;
            s[0] = k == 0 ? x[i] : t[k - 1];
            t[k] =
                c.a0[k] * s[0] + c.a1[k] * s[1] + c.a2[k] * s[2] - c.b1[k] * s[3] - c.b2[k] * s[4];
        }
        y[i] = t[kSections - 1];
        for (int k = 0; k < kSections; ++k) {
            double* s = st + 5 * k;
            s[4] = s[3];
            s[3] = t[k];
            s[2] = s[1];
            s[1] = s[0];
        }
    }
}

void PlainDirectForm(double* s, const double* a, const double* b, const double* x, double* y,
                     int n) {
    for (int i = 0; i < n; ++i) {
        s[0] = x[i];
        double acc = a[0] * s[0];
        for (int k = 1; k < 10; ++k)
            acc += a[k] * s[k];
        for (int k = 1; k < 10; ++k)
            acc -= b[k] * s[9 + k];
        y[i] = acc;
        for (int k = 9; k >= 1; --k)
            s[k] = s[k - 1];
        for (int k = 18; k >= 11; --k)
            s[k] = s[k - 1];
        s[10] = acc;
    }
}

std::vector<double> Noise(int n, VRandom& r) {
    std::vector<double> v(n);
    for (double& s : v)
        s = r.Next() / 16384.0 - 1.0;
    return v;
}

// Eight sections with mild random coefficients (poles well inside).
BiquadCascade RandomCascade(VRandom& r) {
    BiquadCascade c;
    for (int k = 0; k < kSections; ++k)
        c.SetSection(k, {r.Next() / 32768.0, r.Next() / 65536.0 - 0.25, 0.3,
                         -0.9 + r.Next() / 163840.0, 0.2 + r.Next() / 327680.0});
    return c;
}

struct State {
    double s[kStateSize];
};

State RandomState(VRandom& r) {
    State st;
    for (double& v : st.s)
        v = r.Next() / 32768.0; // histories that need not agree with each other
    return st;
}

std::vector<double> Impulse(int n, int at) {
    std::vector<double> v(n, 0.0);
    v[at] = 1.0;
    return v;
}

} // namespace

TEST(IirKernels, CascadeIsThePlainLoopBitForBit) {
    // The pipeline fills and drains over the first and last samples, so every
    // short length and a long one, from a state whose histories disagree.
    VRandom r(7);
    std::vector<int> lengths;
    for (int n = 0; n <= 20; ++n)
        lengths.push_back(n);
    lengths.push_back(63);
    lengths.push_back(2048);
    for (int n : lengths) {
        const BiquadCascade c = RandomCascade(r);
        const std::vector<double> xl = Noise(n, r), xr = Noise(n, r);
        const State sl = RandomState(r), sr = RandomState(r);

        State pl = sl, pr = sr;
        std::vector<double> el(n), er(n);
        PlainCascade(pl.s, c, xl.data(), el.data(), n);
        PlainCascade(pr.s, c, xr.data(), er.data(), n);

        State ml = sl;
        std::vector<double> yl(n);
        FilterBiquadCascade(ml.s, c, xl.data(), yl.data(), n, Carry::Continue);
        EXPECT_EQ(yl, el) << "mono, n " << n;

        State tl = sl, tr = sr;
        std::vector<double> zl(n), zr(n);
        FilterBiquadCascadeStereo(tl.s, tr.s, c, xl.data(), xr.data(), zl.data(), zr.data(), n,
                                  Carry::Continue);
        EXPECT_EQ(zl, el) << "left, n " << n;
        EXPECT_EQ(zr, er) << "right, n " << n;
        if (n == 0) continue; // nothing filtered: the state stays as it was
        for (int i = 0; i < kStateSize; ++i) {
            EXPECT_EQ(ml.s[i], pl.s[i]) << "mono state " << i << ", n " << n;
            EXPECT_EQ(tl.s[i], pl.s[i]) << "left state " << i << ", n " << n;
            EXPECT_EQ(tr.s[i], pr.s[i]) << "right state " << i << ", n " << n;
        }
    }
}

TEST(IirKernels, PassThroughAndKnownImpulseResponses) {
    constexpr int kN = 64;
    struct Case {
        const char* what;
        std::vector<std::pair<int, Biquad>> sections; // the others pass through
        double (*h)(int);
    } cases[] = {
        {"pass-through", {}, [](int n) { return n == 0 ? 1.0 : 0.0; }},
        // y = x + 0.5 y1: 0.5^n.
        {"one pole", {{0, {1, 0, 0, -0.5, 0}}}, [](int n) { return std::ldexp(1.0, -n); }},
        // Two of them in series: (n + 1) 0.5^n.
        {"two poles",
         {{2, {1, 0, 0, -0.5, 0}}, {6, {1, 0, 0, -0.5, 0}}},
         [](int n) { return (n + 1) * std::ldexp(1.0, -n); }},
        // 1 + 2 z^-1 + z^-2.
        {"zeros",
         {{5, {1, 2, 1, 0, 0}}},
         [](int n) {
             return n == 0 ? 1.0 : n == 1 ? 2.0 : n == 2 ? 1.0 : 0.0;
         }},
        // A delay in the last section.
        {"delay", {{7, {0, 1, 0, 0, 0}}}, [](int n) { return n == 1 ? 1.0 : 0.0; }},
        // y = x - 0.25 y2: 1, 0, -0.25, 0, 0.0625, ...
        {"second-order pole",
         {{1, {1, 0, 0, 0, 0.25}}},
         [](int n) { return n % 2 ? 0.0 : std::ldexp(n % 4 ? -1.0 : 1.0, -n); }},
    };
    for (const Case& c : cases) {
        BiquadCascade cascade;
        for (const auto& s : c.sections)
            cascade.SetSection(s.first, s.second);
        // The right channel's impulse comes three samples later.
        const std::vector<double> xl = Impulse(kN, 0), xr = Impulse(kN, 3);
        std::vector<double> y(kN), yl(kN), yr(kN);
        double st[kStateSize], sl[kStateSize], sr[kStateSize];
        FilterBiquadCascade(st, cascade, xl.data(), y.data(), kN, Carry::FromRest);
        FilterBiquadCascadeStereo(sl, sr, cascade, xl.data(), xr.data(), yl.data(), yr.data(), kN,
                                  Carry::FromRest);
        for (int n = 0; n < kN; ++n) {
            EXPECT_EQ(y[n], c.h(n)) << c.what << " at " << n;
            EXPECT_EQ(yl[n], c.h(n)) << c.what << " left at " << n;
            EXPECT_EQ(yr[n], n < 3 ? 0.0 : c.h(n - 3)) << c.what << " right at " << n;
        }
    }
}

TEST(IirKernels, StateCarriesBetweenBlocks) {
    VRandom r(11);
    const BiquadCascade c = RandomCascade(r);
    const double a[10] = {0.5, 0.2, -0.1, 0.05, 0, 0, 0, 0, 0, 0.01};
    const double b[10] = {0, -0.6, 0.1, 0, 0, 0, 0, 0, 0, 0.01};
    constexpr int kN = 2048;
    const std::vector<double> xl = Noise(kN, r), xr = Noise(kN, r);
    for (int split : {1, 7, 1000}) {
        // One whole block from rest, then the same in two calls.
        double w[kStateSize], wl[kStateSize], wr[kStateSize], d[kStateSize];
        std::vector<double> whole(kN), wholeL(kN), wholeR(kN), wholeD(kN);
        FilterBiquadCascade(w, c, xl.data(), whole.data(), kN, Carry::FromRest);
        FilterBiquadCascadeStereo(wl, wr, c, xl.data(), xr.data(), wholeL.data(), wholeR.data(), kN,
                                  Carry::FromRest);
        FilterDirectForm(d, a, b, xl.data(), wholeD.data(), kN, Carry::FromRest);

        double h[kStateSize], hl[kStateSize], hr[kStateSize], e[kStateSize];
        std::vector<double> parts(kN), partsL(kN), partsR(kN), partsD(kN);
        for (int from : {0, split}) {
            const int n = from == 0 ? split : kN - split;
            const Carry carry = from == 0 ? Carry::FromRest : Carry::Continue;
            FilterBiquadCascade(h, c, xl.data() + from, parts.data() + from, n, carry);
            FilterBiquadCascadeStereo(hl, hr, c, xl.data() + from, xr.data() + from,
                                      partsL.data() + from, partsR.data() + from, n, carry);
            FilterDirectForm(e, a, b, xl.data() + from, partsD.data() + from, n, carry);
        }
        EXPECT_EQ(parts, whole) << split;
        EXPECT_EQ(partsL, wholeL) << split;
        EXPECT_EQ(partsR, wholeR) << split;
        EXPECT_EQ(partsD, wholeD) << split;
    }

    // From rest clears the state even for an empty block; continuing keeps it.
    double s[kStateSize];
    for (double& v : s)
        v = 0.5;
    FilterBiquadCascade(s, c, nullptr, nullptr, 0, Carry::Continue);
    EXPECT_EQ(s[7], 0.5);
    FilterDirectForm(s, a, b, nullptr, nullptr, 0, Carry::FromRest);
    for (double v : s)
        EXPECT_EQ(v, 0.0);
}

TEST(IirKernels, FiltersInPlace) {
    VRandom r(5);
    const BiquadCascade c = RandomCascade(r);
    const double a[10] = {0.3, 0.3, 0.3}, b[10] = {0, -0.5, 0.25};
    for (int n : {3, 9, 500}) {
        const std::vector<double> xl = Noise(n, r), xr = Noise(n, r);
        std::vector<double> el(n), er(n), ed(n);
        double s1[kStateSize], s2[kStateSize], s3[kStateSize];
        FilterBiquadCascadeStereo(s1, s2, c, xl.data(), xr.data(), el.data(), er.data(), n,
                                  Carry::FromRest);
        FilterDirectForm(s3, a, b, xl.data(), ed.data(), n, Carry::FromRest);

        std::vector<double> m = xl, l = xl, rr = xr, d = xl;
        FilterBiquadCascade(s1, c, m.data(), m.data(), n, Carry::FromRest);
        FilterBiquadCascadeStereo(s1, s2, c, l.data(), rr.data(), l.data(), rr.data(), n,
                                  Carry::FromRest);
        FilterDirectForm(s3, a, b, d.data(), d.data(), n, Carry::FromRest);
        EXPECT_EQ(m, el) << n;
        EXPECT_EQ(l, el) << n;
        EXPECT_EQ(rr, er) << n;
        EXPECT_EQ(d, ed) << n;
    }
}

TEST(IirKernels, DirectForm) {
    VRandom r(3);
    const std::vector<double> x = Noise(300, r);
    std::vector<double> y(300);
    double s[kStateSize];

    // a = {1}: a copy; a = {0, 1}: one sample later; b[0] is never read.
    const double copy[10] = {1.0}, delay[10] = {0.0, 1.0}, none[10] = {42.0};
    FilterDirectForm(s, copy, none, x.data(), y.data(), 300, Carry::FromRest);
    EXPECT_EQ(y, x);
    FilterDirectForm(s, delay, none, x.data(), y.data(), 300, Carry::FromRest);
    EXPECT_EQ(y[0], 0.0);
    for (int i = 1; i < 300; ++i)
        EXPECT_EQ(y[i], x[i - 1]);

    // y = x + 0.5 y1 - 0.25 y9 from an impulse: 0.5^n up to n = 8, then the
    // ninth-order feedback joins: h[9] = 0.5^9 - 0.25.
    const double a[10] = {1.0}, b[10] = {0, -0.5, 0, 0, 0, 0, 0, 0, 0, 0.25};
    const std::vector<double> imp = Impulse(12, 0);
    std::vector<double> h(12);
    FilterDirectForm(s, a, b, imp.data(), h.data(), 12, Carry::FromRest);
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(h[n], std::ldexp(1.0, -n)) << n;
    EXPECT_EQ(h[9], std::ldexp(1.0, -9) - 0.25);

    // Against the plain loop, from a state with every position set.
    for (int n : {1, 9, 10, 11, 257}) {
        double aa[10], bb[10];
        for (int k = 0; k < 10; ++k) {
            aa[k] = r.Next() / 32768.0 - 0.5;
            bb[k] = (r.Next() / 32768.0 - 0.5) * 0.1;
        }
        const std::vector<double> xin = Noise(n, r);
        State p = RandomState(r), q = p;
        std::vector<double> yp(n), yq(n);
        PlainDirectForm(p.s, aa, bb, xin.data(), yp.data(), n);
        FilterDirectForm(q.s, aa, bb, xin.data(), yq.data(), n, Carry::Continue);
        EXPECT_EQ(yq, yp) << n;
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(q.s[i], p.s[i]) << "state " << i << ", n " << n;
    }
}

#if defined(__SSE__)
TEST(IirKernels, DecayingTailsFlushAndTheCallersModeStays) {
    // A double pole at 0.9 decays below the smallest normal double within
    // 7000 samples, and unflushed it then rings on among the denormals (the
    // recursion run in Python without flushing gives 193192 denormal outputs
    // of 200000).  The kernel gives none, and leaves the caller's
    // floating-point mode as it found it.
    BiquadCascade c;
    c.SetSection(0, {1, 0, 0, -1.8, 0.81}); // a double pole at 0.9
    const std::vector<double> x = Impulse(200000, 0);
    std::vector<double> y(x.size());
    double s[kStateSize];
    const unsigned before = _mm_getcsr();
    FilterBiquadCascade(s, c, x.data(), y.data(), static_cast<int>(x.size()), Carry::FromRest);
    EXPECT_EQ(_mm_getcsr(), before);
    for (double v : y)
        ASSERT_NE(std::fpclassify(v), FP_SUBNORMAL);
    for (double v : s)
        EXPECT_NE(std::fpclassify(v), FP_SUBNORMAL);
}
#endif
