/*
 * Computes the analog prototype in closed form and passes it to the shared design chain. Arguments
 * are checked first, and a failed check is returned with an empty design before any arithmetic
 * runs. The pair loop gathers one overall gain, which is spread over the pairs for an even order
 * or given to the real-pole section for an odd one.
 */
#include "iir/dsp/InverseChebyshevDesign.h"

#include <cmath>

namespace iirdsp {

AnalogSections InverseChebyshevPrototype(int order, double attenuationDb) {
    AnalogSections proto;
    const double x = std::sqrt(std::pow(10.0, attenuationDb / 10.0) - 1.0);
    const double a = std::log(x + std::sqrt(1.0 + x * x)) / order;
    const int pairs = PolePairCount(order);
    double gain = 1.0; // G, the product over the pairs
    for (int j = 0; j < pairs; ++j) {
        const double theta = PolePairAngle(j, order);
        const double sigma = -std::sinh(a) * std::sin(theta);
        const double omega = std::cosh(a) * std::cos(theta);
        const double p = omega * omega + sigma * sigma;
        const double cos2 = std::cos(theta) * std::cos(theta);
        proto.s[j] = {1.0, 1.0, 0.0, 1.0 / cos2, 1.0, -2.0 * sigma / p, 1.0 / p};
        // cos2 / p cancels this pair's DC gain, n0 / d0 = p / cos2, so the finished product leaves
        // the whole prototype at gain 1 at DC.
        gain *= cos2 / p;
    }
    if (order % 2 == 0) {
        // With order 4 and G = 0.01 the logarithm -2 is halved to -1, so both pairs get 0.1.
        const double pairGain = std::pow(10.0, std::log10(gain) / (order / 2));
        for (int j = 0; j < pairs; ++j)
            proto.s[j].g = pairGain;
    } else {
        const double d0 = 1.0 / std::sinh(a);
        proto.s[pairs] = {gain, 0.0, 0.0, d0, 0.0, 1.0, d0};
    }
    return proto;
}

CascadeDesign DesignInverseChebyshev(FilterBand band, double attenuationDb, double fs, double fc1,
                                     double fc2, int order) {
    static const char kStep[] = "DesignInverseChebyshev";
    DesignCheck check = CheckDesign(kStep, band, fs, fc1, fc2, order);
    if (check.ok()) check = CheckRipple(kStep, attenuationDb);
    if (!check.ok()) return {check, {}};
    return DesignFromPrototype(kStep, IirFamily::InverseChebyshev, band, fs, fc1, fc2, order,
                               InverseChebyshevPrototype(order, attenuationDb), attenuationDb);
}

} // namespace iirdsp
