/*
 * Designs linear-phase FIR taps with the Remez exchange on a dense frequency grid. DesignRemez
 * checks the bands, fills the grid and divides the form factor out of the desired values, so that
 * every filter form becomes the same cosine-sum problem. Each pass then interpolates through the
 * current extremals, measures the weighted error on the grid and picks new extremals from it,
 * until their errors are nearly equal. Last, the response is sampled at multiples of 1/N and
 * turned into taps. All working state lives in vectors local to the call.
 */
#include "fir/dsp/RemezExchange.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace firdsp {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kDensity = 16;
const char* const kStep = "DesignRemez";

// The dense grid: frequency, desired value, weight, and cos(2 pi f), the
// abscissa the barycentric form works in.
struct Grid {
    std::vector<double> f, d, w, x;
    int size = 0;
};

// The interpolation data of the current extremal set.
struct Barycentric {
    // Each vector holds r + 1 entries, one per extremal: abscissa, barycentric weight and the
    // value to pass through. They belong to one extremal set and go stale as soon as ext changes.
    std::vector<double> x, ad, y;
    double delta = 0.0;
};

// Fills the grid band by band: k_b points lower, lower + step, ... (by
// repeated addition), the last one moved onto the upper edge.
void BuildDenseGrid(const std::vector<int>& points, int bandCount, const double* edges,
                    const double* desired, const double* weight, double step, Grid& g) {
    int j = 0;
    for (int b = 0; b < bandCount; ++b) {
        double f = edges[2 * b];
        for (int p = 0; p < points[b]; ++p, ++j) {
            g.f[j] = f;
            g.d[j] = desired[b];
            g.w[j] = weight[b];
            f += step;
        }
        // Needs at least one point in the band, which DesignRemez ensures; with none, this would
        // overwrite the previous band's last point or index -1. The move matters because repeated
        // steps usually stop short of the edge.
        g.f[j - 1] = edges[2 * b + 1];
    }
}

void InitExtremals(int r, std::vector<int>& ext, int gridSize) {
    // Spreads the first guess evenly over grid indices, both ends included: r = 4 on 41 points
    // gives 0, 10, 20, 30, 40. The indices are distinct because the grid has at least r + 1
    // points.
    for (int i = 0; i <= r; ++i)
        ext[i] = (i * (gridSize - 1)) / r;
}

// Barycentric weights, the deviation delta and the values the
// approximation takes at the extremals.  The products are formed in
// interleaved groups (stride s) so that they stay within range.
void ComputeBarycentric(int r, const std::vector<int>& ext, const Grid& g, Barycentric& bc) {
    for (int i = 0; i <= r; ++i)
        bc.x[i] = g.x[ext[i]];
    // With r = 20 the stride is 2, so the even-numbered factors are multiplied first and the
    // odd-numbered ones after them. The factor 2.0 in each difference scales all weights alike and
    // cancels in the quotients that use them.
    const int s = (r - 1) / 15 + 1;
    for (int i = 0; i <= r; ++i) {
        double p = 1.0;
        for (int j = 0; j < s; ++j)
            for (int k = j; k <= r; k += s)
                if (k != i) p *= 2.0 * (bc.x[i] - bc.x[k]);
        // Two extremals at the same abscissa make the product zero, as happens when FindExtremals
        // pads its set; the floor keeps the weight finite.
        if (std::fabs(p) < 0.00001) p = 0.00001;
        bc.ad[i] = 1.0 / p;
    }
    double num = 0.0, den = 0.0, sign = 1.0;
    for (int i = 0; i <= r; ++i) {
        num += bc.ad[i] * g.d[ext[i]];
        den += sign * bc.ad[i] / g.w[ext[i]];
        sign = -sign;
    }
    bc.delta = num / den;
    sign = 1.0;
    for (int i = 0; i <= r; ++i) {
        // Chosen so that the weighted error (d - y) w at the extremals is delta with alternating
        // sign, which is the equal-ripple condition.
        bc.y[i] = g.d[ext[i]] - sign * bc.delta / g.w[ext[i]];
        sign = -sign;
    }
}

// The approximation at the abscissa xc = cos(2 pi f); on (within 1e-7 of)
// an extremal it is that extremal's value.
double InterpolateAt(double xc, int r, const Barycentric& bc) {
    double num = 0.0, den = 0.0;
    for (int i = 0; i <= r; ++i) {
        const double dx = xc - bc.x[i];
        if (std::fabs(dx) < 1e-7) return bc.y[i];
        const double t = bc.ad[i] / dx;
        num += t * bc.y[i];
        den += t;
    }
    return num / den;
}

double InterpolateResponse(double f, int r, const Barycentric& bc) {
    return InterpolateAt(std::cos(kTwoPi * f), r, bc);
}

void ComputeError(int r, const Barycentric& bc, const Grid& g, std::vector<double>& e) {
    for (int i = 0; i < g.size; ++i)
        e[i] = (g.d[i] - InterpolateAt(g.x[i], r, bc)) * g.w[i];
}

// The next extremal set: the local extrema of the error, thinned to r + 1
// by dropping the smallest where two neighbours do not alternate, or the
// smaller end when all alternate and one is too many.
void FindExtremals(int r, std::vector<int>& ext, int gridSize, const std::vector<double>& e,
                   std::vector<int>& found) {
    int k = 0;
    const int last = gridSize - 1;
    // An end point has only one neighbour, so it counts when its error is further from zero than
    // that neighbour's.
    if ((e[0] > 0.0 && e[0] > e[1]) || (e[0] < 0.0 && e[0] < e[1])) found[k++] = 0;
    // The left comparison admits equality and the right one does not, so a flat top is recorded
    // once, at its right end. Positive minima and negative maxima are not candidates.
    for (int i = 1; i < last; ++i)
        if ((e[i] >= e[i - 1] && e[i] > e[i + 1] && e[i] > 0.0) ||
            (e[i] <= e[i - 1] && e[i] < e[i + 1] && e[i] < 0.0))
            found[k++] = i;
    if ((e[last] > 0.0 && e[last] > e[last - 1]) || (e[last] < 0.0 && e[last] < e[last - 1]))
        found[k++] = last;

    while (k > r + 1) {
        const int extra = k - (r + 1);
        int l = 0;
        bool up = e[found[0]] > 0.0;
        bool alternating = true;
        for (int j = 1; j < k; ++j) {
            // The scan stops at the first two neighbours of equal sign, so l is then the smallest
            // candidate seen up to that pair, not necessarily one of the two.
            if (std::fabs(e[found[j]]) < std::fabs(e[found[l]])) l = j;
            if (up && e[found[j]] < 0.0)
                up = false;
            else if (!up && e[found[j]] > 0.0)
                up = true;
            else {
                alternating = false;
                break;
            }
        }
        // Dropping an inner candidate would leave two neighbours of equal sign, so with one too
        // many an end goes instead: of errors 5, -4, 3, -1 with three wanted, the last is dropped.
        // On a tie the first goes.
        if (alternating && extra == 1)
            l = std::fabs(e[found[k - 1]]) < std::fabs(e[found[0]]) ? k - 1 : 0;
        std::copy(found.begin() + l + 1, found.begin() + k, found.begin() + l);
        --k;
    }
    // When fewer than r + 1 candidates were found, the remaining places repeat grid point 0.
    for (int i = 0; i <= r; ++i)
        ext[i] = i < k ? found[i] : 0;
}

bool IsConverged(int r, const std::vector<int>& ext, const std::vector<double>& e) {
    double lo = std::fabs(e[ext[0]]), hi = lo;
    for (int i = 1; i <= r; ++i) {
        const double v = std::fabs(e[ext[i]]);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Errors of 0.01 and 0.0099995 differ by 0.00005 of the larger and pass. The test on hi avoids
    // a division by zero, so a set of all-zero errors counts as not converged.
    return hi > 0.0 && (hi - lo) / hi < 0.0001;
}

// Taps from amplitude samples a[0..N/2] at the frequencies i/N.
void FrequencySampleToTaps(int n, const std::vector<double>& a, double* h, bool symmetric) {
    const double m = (n - 1) * 0.5;
    const bool odd = n % 2 == 1;
    for (int t = 0; t < n; ++t) {
        const double x = kTwoPi * (t - m) / n;
        double v = 0.0;
        if (symmetric) {
            v = a[0];
            if (odd)
                for (int k = 1; k <= m; ++k)
                    v += 2.0 * a[k] * std::cos(k * x);
            else
                for (int k = 1; k <= n / 2 - 1; ++k)
                    v += 2.0 * a[k] * std::cos(k * x);
        } else if (odd) {
            for (int k = 1; k <= m; ++k)
                v += 2.0 * a[k] * std::sin(k * x);
        } else {
            // The sample at half the rate has no mirror image, so it enters once. The symmetric
            // even form leaves it out because its form factor is zero there.
            v = a[n / 2] * std::sin(kPi * (t - m));
            for (int k = 1; k <= n / 2 - 1; ++k)
                v += 2.0 * a[k] * std::sin(k * x);
        }
        h[t] = v / n;
    }
}

// Scans the whole array, which relies on DesignRemez having zeroed the positions beyond ntaps.
double MaxAbsTap(const double* h) {
    double m = 0.0;
    for (int i = 0; i < kMaxTaps; ++i)
        if (std::fabs(h[i]) > m) m = std::fabs(h[i]);
    return m;
}

// The factor that turns the amplitude of the filter form into a cosine sum.
double FormFactor(bool symmetric, bool odd, double f) {
    if (symmetric) return odd ? 1.0 : std::cos(kPi * f);
    // The odd form vanishes at 0 and at 0.5, the even form only at 0. DesignRemez keeps the grid
    // away from these points because it divides by this factor.
    return odd ? std::sin(kTwoPi * f) : std::sin(kPi * f);
}

FirStatus CheckBands(int ntaps, int bandCount, const double* edges, const double* desired,
                     const double* weight) {
    if (ntaps < 1 || ntaps > kMaxTaps) return Refuse(kStep, FirError::TapCount, ntaps);
    if (bandCount < 1 || bandCount > kMaxRemezBands)
        return Refuse(kStep, FirError::BandCount, bandCount);
    for (int i = 0; i < 2 * bandCount; ++i) {
        // Written as a negated range test so that a NaN edge is refused too. Equal neighbouring
        // edges pass here, but a band of zero width is refused later as empty.
        if (!(edges[i] >= 0.0 && edges[i] <= 0.5))
            return Refuse(kStep, FirError::BandEdge, edges[i], i);
        if (i > 0 && edges[i] < edges[i - 1])
            return Refuse(kStep, FirError::EdgeOrder, edges[i], i);
    }
    for (int b = 0; b < bandCount; ++b) {
        if (!std::isfinite(desired[b])) return Refuse(kStep, FirError::BandValue, desired[b], b);
        if (!(std::isfinite(weight[b]) && weight[b] > 0.0))
            return Refuse(kStep, FirError::BandWeight, weight[b], b);
    }
    return {};
}

} // namespace

RemezResult DesignRemez(double* h, int ntaps, int bandCount, const double* edges,
                        const double* desired, const double* weight, RemezType type) {
    RemezResult result;
    // Clears all kMaxTaps values before any check, so a refusal leaves zeros; h must have room for
    // 400 values whatever ntaps is.
    std::fill(h, h + kMaxTaps, 0.0);
    result.status = CheckBands(ntaps, bandCount, edges, desired, weight);
    if (!result.status.ok()) return result;

    const bool symmetric = type == RemezType::Symmetric;
    const bool odd = ntaps % 2 == 1;
    // The number of cosine terms, and the exchange works with r + 1 extremals: 31 taps give 16
    // when symmetric and 15 when antisymmetric, 30 taps give 15 either way.
    const int r = ntaps / 2 + (symmetric && odd ? 1 : 0);
    const double step = 0.5 / (kDensity * r);

    std::vector<int> points(bandCount);
    int total = 0;
    for (int b = 0; b < bandCount; ++b) {
        // Rounds the band width in grid steps to the nearest count: 21 symmetric taps give r = 11,
        // so a band from 0 to 0.1 has 35.2 steps and gets 35 points.
        points[b] = static_cast<int>((edges[2 * b + 1] - edges[2 * b]) * 2 * kDensity * r + 0.5);
        if (points[b] < 1) {
            result.status = Refuse(kStep, FirError::EmptyBand, edges[2 * b + 1] - edges[2 * b], b);
            return result;
        }
        total += points[b];
    }
    // The antisymmetric forms leave out the last point of the fill.
    const int gridSize = symmetric ? total : total - 1;
    // The exchange needs r + 1 distinct grid points, and FindExtremals reads a neighbour at each
    // end. Index -1 tells that the grid as a whole is too small, not one band.
    if (gridSize < r + 1 || gridSize < 2) {
        result.status = Refuse(kStep, FirError::EmptyBand, gridSize, -1);
        return result;
    }

    // A copy, so that lifting the first edge off zero does not change the caller's array.
    std::vector<double> bands(edges, edges + 2 * bandCount);
    if (!symmetric && bands[0] < step) bands[0] = step;
    Grid g;
    g.f.assign(total, 0.0);
    g.d.assign(total, 0.0);
    g.w.assign(total, 0.0);
    g.size = gridSize;
    BuildDenseGrid(points, bandCount, bands.data(), desired, weight, step, g);
    if (!symmetric && odd && g.f[gridSize - 1] > 0.5 - step) g.f[gridSize - 1] = 0.5 - step;

    // Dividing the weight by frequency makes the error relative to a desired value that grows with
    // f. This must come before the next loop, which changes the d tested here.
    if (type == RemezType::Differentiator)
        for (int i = 0; i < gridSize; ++i)
            if (g.d[i] > 0.0001) g.w[i] /= g.f[i];
    // Since w (d - c P) equals w c (d / c - P), dividing d and multiplying w by the form factor
    // leaves a plain cosine sum P to fit.
    for (int i = 0; i < gridSize; ++i) {
        const double c = FormFactor(symmetric, odd, g.f[i]);
        g.d[i] /= c;
        g.w[i] *= c;
    }
    // Computed only now because the grid frequencies could still move above.
    g.x.resize(total);
    for (int i = 0; i < gridSize; ++i)
        g.x[i] = std::cos(kTwoPi * g.f[i]);

    std::vector<int> ext(r + 1), found(gridSize);
    std::vector<double> e(gridSize, 0.0);
    Barycentric bc;
    bc.x.assign(r + 1, 0.0);
    bc.ad.assign(r + 1, 0.0);
    bc.y.assign(r + 1, 0.0);
    InitExtremals(r, ext, gridSize);

    bool converged = false;
    // The order within a pass is fixed: the error needs the interpolation of the current set, and
    // the convergence test judges the new set by that same error.
    while (result.passes < kMaxRemezPasses && !converged) {
        ++result.passes;
        ComputeBarycentric(r, ext, g, bc);
        ComputeError(r, bc, g, e);
        FindExtremals(r, ext, gridSize, e, found);
        converged = IsConverged(r, ext, e);
    }
    // The last pass replaced ext after the interpolation was built, so it is rebuilt here for the
    // final set before delta and the response are read.
    ComputeBarycentric(r, ext, g, bc);
    result.deviation = std::fabs(bc.delta);

    std::vector<double> a(ntaps / 2 + 1);
    for (int i = 0; i <= ntaps / 2; ++i) {
        const double f = static_cast<double>(i) / ntaps;
        // Multiplies the form factor back in to get the real amplitude. The frequencies i/N may
        // fall between bands, where the interpolation still gives a value.
        a[i] = InterpolateResponse(f, r, bc) * FormFactor(symmetric, odd, f);
    }
    FrequencySampleToTaps(ntaps, a, h, symmetric);

    result.maxAbsTap = MaxAbsTap(h);
    // Tested before the tap size, so a design that fails both ways reports NotConverged. The taps
    // stay in h in either case.
    if (!converged)
        result.status = Refuse(kStep, FirError::NotConverged, result.passes);
    else if (result.maxAbsTap < 0.0001 || result.maxAbsTap > 100.0)
        result.status = Refuse(kStep, FirError::TapsUnusable, result.maxAbsTap);
    return result;
}

} // namespace firdsp
