/*
 * Stateless arithmetic on image planes: the contrast pass maps each value independently, while the
 * histogram reads one plane without altering it.
 */
#include "signals/image/ImageOps.h"

#include <cmath>

#include "fw/core/crt.h"

namespace sigimage {

double ContrastCurve(double v) {
    double r;
    if (v <= 127.5) {
        const double u = v / 255.0;
        // For v = 51, u is 0.2 and r is 0.2 x 102 = 20.4.
        r = u * (510.0 * u);
    } else {
        r = 127.5 * (1.0 + std::sqrt((2.0 * v - 255.0) / 255.0));
    }
    return r > 255.0 ? 255.0 : r;
}

void ApplyContrast(double* plane1, double* plane2, double* plane3, int n) {
    for (int k = 0; k < n; ++k) {
        plane1[k] = ContrastCurve(plane1[k]);
        plane2[k] = ContrastCurve(plane2[k]);
        plane3[k] = ContrastCurve(plane3[k]);
    }
}

void ComputeHistogram(const double* plane, int bins[kHistogramBins], int n) {
    for (int b = 0; b < kHistogramBins; ++b)
        bins[b] = 0;
    for (int k = 0; k < n; ++k) {
        // The index is limited after the conversion: 300.7 becomes 300, then 255.
        int b = DoubleToInt32(plane[k]);
        if (b >= kHistogramBins) b = kHistogramBins - 1;
        if (b < 0) b = 0;
        ++bins[b];
    }
}

} // namespace sigimage
