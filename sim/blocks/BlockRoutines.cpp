/*
 * Computes the blocks' sample arrays one element at a time and keeps no state of its own. AbsOfSum
 * and Polynomial hold the formulas for a single value, so a plot and an array run give the same
 * results. The only memory between calls is the delay line, which the caller passes in.
 */
#include "sim/blocks/BlockRoutines.h"

#include <cmath>

#include "fir/dsp/FixedPoint.h"

// The element-wise routines run in place as often as not; a loop over one
// array lets the compiler vectorise it without an aliasing check.
void Scale(double k, const double* x, double* y, int n) {
    if (x == y) {
        for (int i = 0; i < n; ++i)
            y[i] = MultiplyValues(y[i], k);
        return;
    }
    for (int i = 0; i < n; ++i)
        y[i] = MultiplyValues(x[i], k);
}

void MultiplySignals(double k, const double* x, double* out, const double* y, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = MultiplyValues(MultiplyValues(x[i], k), y[i]);
}

void ScaleAdd(double a, const double* x, double* out, const double* y, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = MultiplyValues(x[i], a) + y[i];
}

void Decimate(int M, int C, const double* x, double* y, int n) {
    const long long end = static_cast<long long>(M) * n;
    for (int k = 0; k < n; ++k) {
        // Formed in 64 bits because the index can pass the int range although k and n fit. With M
        // = 4, C = 5 and n = 2, end is 8: the first output is x[5], the second index is 9 and
        // gives 0.
        const long long j = C + static_cast<long long>(k) * M;
        y[k] = j < end ? x[j] : 0.0;
    }
}

void Interpolate(int M, const double* x, double* y, int n) {
    // With M = 3 and n = 7, y[6], y[3] and y[0] take x[2], x[1] and x[0]. Going up in place, y[1]
    // = 0 would wipe x[1] before y[3] reads it.
    for (int k = n - 1; k >= 0; --k)
        y[k] = k % M == 0 ? x[k / M] : 0.0;
}

void ApplyDelay(double* line, int m, const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i) {
        line[0] = x[i];
        y[i] = line[m];
        // Runs from the top down so that each entry is copied before it is overwritten. For m of 0
        // it does nothing and y[i] is x[i].
        for (int j = m; j >= 1; --j)
            line[j] = line[j - 1];
    }
}

double AbsOfSum(double x, double c) {
    return std::fabs(x + c);
}

void ApplyAbs(double c, const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i)
        y[i] = AbsOfSum(x[i], c);
}

double Polynomial(double x, double c5, double c4, double c3, double c2, double c1, double c0) {
    return ((((c5 * std::pow(x, 5.0) + c4 * std::pow(x, 4.0)) + c3 * std::pow(x, 3.0)) +
             c2 * std::pow(x, 2.0)) +
            c1 * x) +
           c0;
}

void ApplyPolynomial(double c5, double c4, double c3, double c2, double c1, double c0,
                     const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i)
        y[i] = Polynomial(x[i], c5, c4, c3, c2, c1, c0);
}

bool Quantize(double drng, int N, const CString& /*mode*/, const double* x, double* y, int n) {
    // Both modes truncate: the rounding choice is not offered.
    bool excess = false;
    for (int i = 0; i < n; ++i) {
        const double v = x[i] / drng;
        // An input exactly at +-drng is no excess, and a flagged sample is still quantised and
        // written.
        if (std::fabs(v) > 1.0) excess = true;
        y[i] = fixedpoint::QuantizeValue(v, N) * drng;
    }
    return excess;
}
