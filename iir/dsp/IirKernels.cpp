// The cascade kernel runs its sections as a pipeline: in step m, section k
// works on sample m - k, taking the output its predecessor made in step
// m - 1.  The section updates of one step do not depend on each other, so
// their recursions overlap instead of waiting for one another, while each
// section still sees its samples in order with its own history: the output
// is exactly that of running the sections one after the other on every
// sample, bit for bit.
//
// The steady part of the pipeline works on four section updates per step in
// vectors of two lanes, and keeps each signal between two sections as a
// window of its last three samples in registers (the outputs of a section
// are the inputs of the next), so a step runs without a branch and without
// touching memory beyond the sample it reads and the one it writes.
//   mono    lane 0 runs sections 0 to 3, lane 1 sections 4 to 7 four samples
//           behind, fed from the end of lane 0: one pipeline eight deep;
//   stereo  the lanes are the left and right channel; two passes of four
//           sections each (0 to 3 from x into y, 4 to 7 on y in place).
// Filling the pipeline, until every section has two samples of this block
// behind it, and draining it run section by section on the sections' own
// histories (the layout of the state arrays).
#include "iir/dsp/IirKernels.h"

#include <algorithm>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace iirdsp {

namespace {

// Sets flush-to-zero and denormals-are-zero for the lifetime of the object
// and restores the caller's setting after.  Elsewhere than on SSE the
// hardware default stands.
class FlushDenormals {
  public:
#if defined(__SSE__)
    FlushDenormals() : m_saved(_mm_getcsr()) {
        _mm_setcsr(m_saved | 0x8040u);
    }
    ~FlushDenormals() {
        _mm_setcsr(m_saved);
    }

  private:
    unsigned m_saved;
#endif
};

typedef double Pair __attribute__((vector_size(16)));

template <class V> V Splat(double v) {
    if constexpr (sizeof(V) == sizeof(double))
        return v;
    else
        return V{v, v};
}

// ---- section by section: filling and draining the pipeline ----

// N sections of a pipeline with their coefficients and their own
// histories; pend[k] (k >= 1) is the output of section k - 1 waiting for
// section k.  V is double (one channel) or Pair (two channels).
template <class V, int N> struct Sections {
    V a0[N], a1[N], a2[N], b1[N], b2[N];
    V x1[N], x2[N], y1[N], y2[N], pend[N];

    V Run(int k, V in) {
        const V out = a0[k] * in + a1[k] * x1[k] + a2[k] * x2[k] - b1[k] * y1[k] - b2[k] * y2[k];
        x2[k] = x1[k];
        x1[k] = in;
        y2[k] = y1[k];
        y1[k] = out;
        return out;
    }
};

// One array of doubles, or two seen as one array of pairs: the channel
// states (section s at 5s: x0, x1, x2, y1, y2) and the samples.
template <class T> struct One {
    T* p;
    double Get(int i) const { return p[i]; }
    void Set(int i, double v) const { p[i] = v; }
};

template <class T> struct Two {
    T* l;
    T* r;
    Pair Get(int i) const { return Pair{l[i], r[i]}; }
    void Set(int i, Pair v) const {
        l[i] = v[0];
        r[i] = v[1];
    }
};

using MonoState = One<double>;
using StereoState = Two<double>;

// Samples in and out.
template <class In, class Out> struct Io {
    In in;
    Out out;
    auto Load(int i) const { return in.Get(i); }
    template <class V> void Store(int i, V v) const { out.Set(i, v); }
};

using MonoIo = Io<One<const double>, One<double>>;
using StereoIo = Io<Two<const double>, Two<double>>;

// Sections first .. first + N - 1 of the cascade with their state.
template <class V, int N, class State>
Sections<V, N> LoadSections(const BiquadCascade& c, int first, const State& state) {
    Sections<V, N> g;
    for (int k = 0; k < N; ++k) {
        const int s = first + k;
        g.a0[k] = Splat<V>(c.a0[s]);
        g.a1[k] = Splat<V>(c.a1[s]);
        g.a2[k] = Splat<V>(c.a2[s]);
        g.b1[k] = Splat<V>(c.b1[s]);
        g.b2[k] = Splat<V>(c.b2[s]);
        g.x1[k] = state.Get(5 * s + 1);
        g.x2[k] = state.Get(5 * s + 2);
        g.y1[k] = state.Get(5 * s + 3);
        g.y2[k] = state.Get(5 * s + 4);
        g.pend[k] = V{};
    }
    return g;
}

template <class V, int N, class State>
void SaveSections(const Sections<V, N>& g, int first, const State& state) {
    for (int k = 0; k < N; ++k) {
        const int s = first + k;
        state.Set(5 * s, g.x1[k]); // the current input is the last one taken
        state.Set(5 * s + 1, g.x1[k]);
        state.Set(5 * s + 2, g.x2[k]);
        state.Set(5 * s + 3, g.y1[k]);
        state.Set(5 * s + 4, g.y2[k]);
    }
}

// Step m of an N-deep pipeline over n samples in which only some sections
// have a sample; sections run last first, so each takes what its
// predecessor left in the step before.
template <class V, int N, class Io>
void PartialStep(Sections<V, N>& g, const Io& io, int m, int n) {
    const int lo = std::max(0, m - n + 1), hi = std::min(N - 1, m);
    for (int k = hi; k >= lo; --k) {
        const V out = g.Run(k, k == 0 ? io.Load(m) : g.pend[k]);
        if (k == N - 1)
            io.Store(m - (N - 1), out);
        else
            g.pend[k + 1] = out;
    }
}

// ---- the steady steps ----

// Four section updates per step, two lanes each: coefficients and the
// windows of the signals between them ([0] the newest sample).  s1 .. s3
// lie between the four sections, s4 after the last; s4[2] is read only by
// the mono feed.
struct Lanes {
    Pair a0[4], a1[4], a2[4], b1[4], b2[4];
};
struct Windows {
    Pair s1[3], s2[3], s3[3], s4[3];
};

// Stereo: the input of the first section is the pass input; the fourth
// section's output is stored three samples behind the step.
struct StereoFeed {
    StereoIo io;
    Pair Input(int i, Pair) const { return io.Load(i); }
    void Output(int m, Pair v) const { io.Store(m - 3, v); }
};

// Mono: lane 1's first section (section 4) takes the output of lane 0's last
// (section 3) from the window after it; lane 1's output (section 7) is the
// cascade's, seven samples behind the step.
struct MonoFeed {
    const double* x;
    double* y;
    Pair Input(int i, Pair afterLast) const { return Pair{x[i], afterLast[0]}; }
    void Output(int m, Pair v) const { y[m - 7] = v[1]; }
};

// A window takes its newest sample.
inline void Shift(Pair& newest, Pair& middle, Pair& oldest, Pair in) {
    oldest = middle;
    middle = newest;
    newest = in;
}

// Steps mBegin .. mEnd - 1.  The first section's previous inputs are read
// back from the input (mBegin is at least 2, and a step stores only samples
// three or more behind the one it reads, so they are still there when the
// block is filtered in place).
template <class Feed>
void SteadySteps(const Lanes& g, Windows& w, const Feed& feed, int mBegin, int mEnd) {
    Pair s1a = w.s1[0], s1b = w.s1[1], s1c = w.s1[2];
    Pair s2a = w.s2[0], s2b = w.s2[1], s2c = w.s2[2];
    Pair s3a = w.s3[0], s3b = w.s3[1], s3c = w.s3[2];
    Pair s4a = w.s4[0], s4b = w.s4[1], s4c = w.s4[2];
    for (int m = mBegin; m < mEnd; ++m) {
        const Pair in = feed.Input(m, s4a), in1 = feed.Input(m - 1, s4b),
                   in2 = feed.Input(m - 2, s4c);
        const Pair o0 =
            g.a0[0] * in + g.a1[0] * in1 + g.a2[0] * in2 - g.b1[0] * s1a - g.b2[0] * s1b;
        const Pair o1 =
            g.a0[1] * s1a + g.a1[1] * s1b + g.a2[1] * s1c - g.b1[1] * s2a - g.b2[1] * s2b;
        const Pair o2 =
            g.a0[2] * s2a + g.a1[2] * s2b + g.a2[2] * s2c - g.b1[2] * s3a - g.b2[2] * s3b;
        const Pair o3 =
            g.a0[3] * s3a + g.a1[3] * s3b + g.a2[3] * s3c - g.b1[3] * s4a - g.b2[3] * s4b;
        feed.Output(m, o3);
        Shift(s1a, s1b, s1c, o0);
        Shift(s2a, s2b, s2c, o1);
        Shift(s3a, s3b, s3c, o2);
        Shift(s4a, s4b, s4c, o3);
    }
    w = {{s1a, s1b, s1c}, {s2a, s2b, s2c}, {s3a, s3b, s3c}, {s4a, s4b, s4c}};
}

// Windows and their conversion from and to the sections' histories, for
// sections that all have two samples of this block behind them: the window
// after section k holds its outputs y1, y2 (the inputs x1 of section k + 1)
// and the input x2 of section k + 1.
template <int N> void WindowAfter(const Sections<Pair, N>& g, int k, Pair* s) {
    s[0] = g.y1[k];
    s[1] = g.y2[k];
    s[2] = k + 1 < N ? g.x2[k + 1] : Pair{};
}

template <int N> void WindowBack(const Pair* s, int k, Sections<Pair, N>& g) {
    g.y1[k] = s[0];
    g.y2[k] = s[1];
    if (k + 1 < N) {
        g.pend[k + 1] = s[0];
        g.x1[k + 1] = s[1];
        g.x2[k + 1] = s[2];
    }
}

// ---- the two shapes ----

// Sections first .. first + 3 of both channels.
void StereoPass(const BiquadCascade& c, int first, const StereoState& state, const StereoIo& io,
                int n) {
    constexpr int kFresh = 5; // steps until every section has two samples of this block
    Sections<Pair, 4> g = LoadSections<Pair, 4>(c, first, state);
    int m = 0;
    for (; m < std::min(kFresh, n + 3); ++m)
        PartialStep(g, io, m, n);
    if (m < n) {
        Lanes lanes;
        std::copy(g.a0, g.a0 + 4, lanes.a0);
        std::copy(g.a1, g.a1 + 4, lanes.a1);
        std::copy(g.a2, g.a2 + 4, lanes.a2);
        std::copy(g.b1, g.b1 + 4, lanes.b1);
        std::copy(g.b2, g.b2 + 4, lanes.b2);
        Windows w;
        Pair* windows[] = {w.s1, w.s2, w.s3, w.s4};
        for (int k = 0; k < 4; ++k)
            WindowAfter(g, k, windows[k]);
        SteadySteps(lanes, w, StereoFeed{io}, m, n);
        for (int k = 0; k < 4; ++k)
            WindowBack(windows[k], k, g);
        g.x1[0] = io.Load(n - 1);
        g.x2[0] = io.Load(n - 2);
        m = n;
    }
    for (; m < n + 3; ++m)
        PartialStep(g, io, m, n);
    SaveSections(g, first, state);
}

// All eight sections of one channel as one pipeline.
void MonoPipeline(const BiquadCascade& c, const MonoState& state, const MonoIo& io, int n) {
    constexpr int kFresh = 9; // steps until every section has two samples of this block
    Sections<double, 8> g = LoadSections<double, 8>(c, 0, state);
    int m = 0;
    for (; m < std::min(kFresh, n + 7); ++m)
        PartialStep(g, io, m, n);
    if (m < n) {
        // Lane 0 holds section k, lane 1 section k + 4.
        Lanes lanes;
        for (int k = 0; k < 4; ++k) {
            lanes.a0[k] = Pair{g.a0[k], g.a0[k + 4]};
            lanes.a1[k] = Pair{g.a1[k], g.a1[k + 4]};
            lanes.a2[k] = Pair{g.a2[k], g.a2[k + 4]};
            lanes.b1[k] = Pair{g.b1[k], g.b1[k + 4]};
            lanes.b2[k] = Pair{g.b2[k], g.b2[k + 4]};
        }
        Windows w;
        Pair* windows[] = {w.s1, w.s2, w.s3, w.s4};
        for (int k = 0; k < 4; ++k) {
            // After section 3 the window's x2 is that of section 4, whose
            // inputs lane 1 takes from lane 0's window.
            windows[k][0] = Pair{g.y1[k], g.y1[k + 4]};
            windows[k][1] = Pair{g.y2[k], g.y2[k + 4]};
            windows[k][2] = Pair{g.x2[k + 1], k + 5 < 8 ? g.x2[k + 5] : 0.0};
        }
        SteadySteps(lanes, w, MonoFeed{io.in.p, io.out.p}, m, n);
        for (int k = 0; k < 4; ++k)
            for (int lane = 0; lane < 2; ++lane) {
                const int s = k + 4 * lane;
                g.y1[s] = windows[k][0][lane];
                g.y2[s] = windows[k][1][lane];
                if (s + 1 < 8) {
                    g.pend[s + 1] = windows[k][0][lane];
                    g.x1[s + 1] = windows[k][1][lane];
                    g.x2[s + 1] = windows[k][2][lane];
                }
            }
        g.x1[0] = io.Load(n - 1);
        g.x2[0] = io.Load(n - 2);
        m = n;
    }
    for (; m < n + 7; ++m)
        PartialStep(g, io, m, n);
    SaveSections(g, 0, state);
}

} // namespace

void ClearState(double* state) {
    std::fill(state, state + kStateSize, 0.0);
}

void FilterBiquadCascade(double* state, const BiquadCascade& cascade, const double* x, double* y,
                         int n, Carry carry) {
    if (carry == Carry::FromRest) ClearState(state);
    if (n < 1) return;
    const FlushDenormals flush;
    MonoPipeline(cascade, MonoState{state}, MonoIo{{x}, {y}}, n);
}

void FilterBiquadCascadeStereo(double* stateL, double* stateR, const BiquadCascade& cascade,
                               const double* xL, const double* xR, double* yL, double* yR, int n,
                               Carry carry) {
    if (carry == Carry::FromRest) {
        ClearState(stateL);
        ClearState(stateR);
    }
    if (n < 1) return;
    const FlushDenormals flush;
    const StereoState state{stateL, stateR};
    StereoPass(cascade, 0, state, StereoIo{{xL, xR}, {yL, yR}}, n);
    StereoPass(cascade, 4, state, StereoIo{{yL, yR}, {yL, yR}}, n);
}

void FilterDirectForm(double* state, const double* a, const double* b, const double* x, double* y,
                      int n, Carry carry) {
    if (carry == Carry::FromRest) ClearState(state);
    if (n < 1) return;
    const FlushDenormals flush;
    // The histories as rings stored twice over, so that the ten inputs and
    // nine outputs a sample needs lie in a row: xs[p + k] is x[i - k] and
    // ys[q + k] is y[i - 1 - k].
    double xs[20], ys[18];
    for (int k = 0; k < 9; ++k) {
        xs[k] = xs[k + 10] = state[1 + k];
        ys[k] = ys[k + 9] = state[10 + k];
    }
    xs[9] = xs[19] = 0.0;
    int p = 0, q = 0;
    for (int i = 0; i < n; ++i) {
        p = p == 0 ? 9 : p - 1;
        xs[p] = xs[p + 10] = x[i];
        double acc = a[0] * xs[p];
        for (int k = 1; k < 10; ++k)
            acc += a[k] * xs[p + k];
        for (int k = 1; k < 10; ++k)
            acc -= b[k] * ys[q + k - 1];
        y[i] = acc;
        q = q == 0 ? 8 : q - 1;
        ys[q] = ys[q + 9] = acc;
    }
    state[0] = xs[p];
    for (int k = 0; k < 9; ++k) {
        state[1 + k] = xs[p + k];
        state[10 + k] = ys[q + k];
    }
}

} // namespace iirdsp
