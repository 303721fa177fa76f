// The six analysis windows of the spectrum monitors, by their stored names
// "rect", "han", "ham", "black", "black-h" and "bart".
//
// w[n], n = 0 .. N-1, with the constant 6.2831852 for 2 pi (the value the
// windows have always been computed with, so spectra stay comparable):
//   Hanning          0.5 (1 - cos(2pi n / (N-1)))
//   Hamming          0.54 - 0.46 cos(2pi n / (N-1))
//   Blackman         0.42 - 0.5 cos(2pi n / (N-1)) + 0.08 cos(4pi n / (N-1))
//   Blackman-Harris  t = n + 0.5: 0.35875 - 0.48829 cos(2pi t / N)
//                    + 0.14128 cos(4pi t / N) - 0.01168 cos(6pi t / N)
//   Bartlett         2n / (N-1) for n <= (N-1)/2 (integer division), else
//                    2 - 2n / (N-1)
//   rectangular      1.0
// A window of one point is 1.0 whatever its kind.
#pragma once

namespace sigdsp {

enum class WindowKind : int { Rect, Hanning, Hamming, Blackman, BlackmanHarris, Bartlett };

// The kind a stored name stands for, compared case-sensitively; any other
// name ("" and "Rect" included) is the rectangular window.
WindowKind WindowFromName(const char* name);

// Fills w[0 .. n-1] with the window (nothing for n < 1).
void MakeWindow(WindowKind kind, int n, double* w);

// The window of n points for an FFT size n (IsFftSize), computed on the
// first request of that kind and size and kept for the life of the
// program; null for any other n.  Safe to call from several threads.
const double* WindowTable(WindowKind kind, int n);

} // namespace sigdsp
