/*
 * Builds the equal-ripple prototype from the order and ripple, then passes it to the shared design
 * chain after both argument checks.
 */
#include "iir/dsp/ChebyshevDesign.h"

#include <cmath>

namespace iirdsp {

AnalogSections ChebyshevPrototype(int order, double rippleDb) {
    AnalogSections proto;
    const double eps = std::sqrt(std::pow(10.0, rippleDb / 10.0) - 1.0);
    // This is asinh(1 / eps) / n written with a logarithm. A ripple of 0 dB would make eps 0, so
    // the ripple must be positive.
    const double a = std::log(1.0 / eps + std::sqrt(1.0 + 1.0 / (eps * eps))) / order;
    const double h = 1.0 / std::sqrt(1.0 + eps * eps);
    const int pairs = PolePairCount(order);
    // Spreads the DC gain h of an even order evenly over its pairs. At 3 dB and order 4, h is
    // about 0.708 and each of the two pairs gets about 0.841, whose product is h again.
    const double pairGain = order % 2 == 0 ? std::pow(10.0, std::log10(h) / (order / 2)) : 1.0;
    for (int j = 0; j < pairs; ++j) {
        const double theta = PolePairAngle(j, order);
        const double sigma = -std::sinh(a) * std::sin(theta);
        const double omega = std::cosh(a) * std::cos(theta);
        const double p = omega * omega + sigma * sigma;
        proto.s[j] = {pairGain, 0.0, 0.0, p, 1.0, -2.0 * sigma, p};
    }
    if (order % 2 == 1) proto.s[pairs] = {1.0, 0.0, 0.0, std::sinh(a), 0.0, 1.0, std::sinh(a)};
    return proto;
}

CascadeDesign DesignChebyshev(FilterBand band, double rippleDb, double fs, double fc1, double fc2,
                              int order) {
    static const char kStep[] = "DesignChebyshev";
    DesignCheck check = CheckDesign(kStep, band, fs, fc1, fc2, order);
    // Runs only after CheckDesign passes, so a bad band, frequency or order is reported ahead of a
    // bad ripple.
    if (check.ok()) check = CheckRipple(kStep, rippleDb);
    if (!check.ok()) return {check, {}};
    return DesignFromPrototype(kStep, IirFamily::Chebyshev, band, fs, fc1, fc2, order,
                               ChebyshevPrototype(order, rippleDb), rippleDb);
}

} // namespace iirdsp
