// The two operations of the image chain on colour planes (an image as three
// planes of doubles, byte values 0 .. 255, see signals/formats/BmpFile.h):
// the S-shaped contrast curve of CNTRST and the histogram that HIST shows.
#pragma once

namespace sigimage {

constexpr int kHistogramBins = 256;

// Applies the contrast curve in place to the first n values of each plane
// (nothing for n < 1).  A value v becomes
//   v <= 127.5:  2 v^2 / 255, computed as (v / 255) x (510 x (v / 255));
//   v >  127.5:  127.5 x (1 + sqrt((2 v - 255) / 255));
// then a result above 255 becomes 255.  The curve is continuous at 127.5
// and keeps 0 and 255; it darkens the lower half and brightens the upper.
void ApplyContrast(double* plane1, double* plane2, double* plane3, int n);
double ContrastCurve(double v);

// Counts the first n values of plane into bins[0 .. 255]: a value goes
// into the bin of its integer part (truncated toward zero), values of 256
// and more into bin 255 and (values never met in a picture) negative ones
// and NaN into bin 0.
void ComputeHistogram(const double* plane, int bins[kHistogramBins], int n);

} // namespace sigimage
