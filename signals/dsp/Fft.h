// The FFT of the spectrum monitors and the real-time threads, and the peak
// finder of the plots' automatic scales.
//
// The transform is the forward DFT X[k] = sum over i of f[i] exp(-2 pi j k
// i / N) of the windowed frame f[i] = w[i] x[start + i], unscaled: a sine of
// amplitude A on bin k0 gives A N / 2 at bins k0 and N - k0.  N is a power
// of two from 1 to kFftMaxPoints.  The frame is real, so it is transformed
// as a complex FFT of N/2 points (iterative radix-2, decimation in time)
// followed by the split into the N-point spectrum; twiddle factors and the
// bit-reversal table are computed once per size, in full double precision,
// and kept for the life of the program.  A call allocates nothing after the
// first one of its size on its thread (each thread keeps one work area of
// kFftMaxPoints values), and calls on different threads may run at once.
#pragma once

namespace sigdsp {

constexpr int kFftMaxPoints = 8192;

enum class FftStatus : int {
    Ok = 0,
    BadSize = 1, // N is not a power of two from 1 to kFftMaxPoints; nothing written
};

// True for 1, 2, 4, ... kFftMaxPoints.
bool IsFftSize(int n);

// Magnitude spectrum: out[k] = |X[k]| for k = 0 .. n-1 (the upper half
// mirrors the lower half).  x must hold start + n samples (samples before
// start are never read), w n window values (null: rectangular), out n
// values.
FftStatus ComputeFft(int n, const double* x, double* out, int start, const double* w);

// Complex spectrum of the same frame: re[k] + j im[k] = X[k] for k = 0 ..
// n-1; re and im hold n values each.
FftStatus ComputeSpectrum(int n, const double* x, int start, const double* w, double* re,
                          double* im);

// The peak finder: the largest |x[i]| for i = 0 .. n-1, 0.0 when n < 1; NaN
// values are passed over.
double MaxAbs(int n, const double* x);

} // namespace sigdsp
