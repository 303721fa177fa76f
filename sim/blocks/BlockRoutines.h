// The per-sample routines of the arithmetic, rate, delay, function and
// quantiser blocks.  Doubles throughout; n is the number of samples; n of 0
// or less writes nothing.  Unless said otherwise an output may be the same
// array as an input (element i is read before it is written).
#pragma once

#include "fw/core/CString.h"

// a x b: every product of the blocks is formed here.
inline double MultiplyValues(double a, double b) {
    return a * b;
}

// y[i] = x[i] * k.
void Scale(double k, const double* x, double* y, int n);
// out[i] = (x[i] * k) * y[i].
void MultiplySignals(double k, const double* x, double* out, const double* y, int n);
// out[i] = x[i] * a + y[i].
void ScaleAdd(double a, const double* x, double* out, const double* y, int n);

// y[k] = x[C + k M] while C + k M < M n, else 0, for k < n (n output
// samples from M n input samples).  Needs M >= 1 and C >= 0.  y may be x:
// every output is read from at or after its own index.
void Decimate(int M, int C, const double* x, double* y, int n);
// y[j M] = x[j], the other outputs 0, for n output samples.  Needs M >= 1.
// y may be x: the outputs are written from the last one down.
void Interpolate(int M, const double* x, double* y, int n);

// Delays x by m samples (0 to 399) through the 400-entry line: per sample
// line[0] = x[i], y[i] = line[m], then the line shifts by one.  Entry 0 holds
// the last input afterwards; the caller clears the line to start from
// silence.
constexpr int kDelayLineSize = 400;
void ApplyDelay(double* line, int m, const double* x, double* y, int n);

double AbsOfSum(double x, double c); // |x + c|
// y[i] = |x[i] + c|.
void ApplyAbs(double c, const double* x, double* y, int n);
// ((((c5 x^5 + c4 x^4) + c3 x^3) + c2 x^2) + c1 x) + c0, the powers from pow.
double Polynomial(double x, double c5, double c4, double c3, double c2, double c1, double c0);
void ApplyPolynomial(double c5, double c4, double c3, double c2, double c1, double c0,
                     const double* x, double* y, int n);

// N-bit quantiser with the full-scale amplitude drng: y[i] =
// QuantizeValue(x[i] / drng, N) x drng (truncation toward zero).  Returns
// true when some |x[i]| exceeds drng.  Needs drng > 0 and 1 <= N <= 32.
bool Quantize(double drng, int N, const CString& mode, const double* x, double* y, int n);
