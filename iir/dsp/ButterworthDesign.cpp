/*
 * Builds the Butterworth prototype as second-order sections and hands it to the shared design
 * chain once the arguments pass CheckDesign.
 */
#include "iir/dsp/ButterworthDesign.h"

#include <cmath>

namespace iirdsp {

AnalogSections ButterworthPrototype(int order, double edgeDb) {
    AnalogSections proto;
    const double eps = std::sqrt(std::pow(10.0, edgeDb / 10.0) - 1.0);
    // For order 2 at 3 dB, eps is about 0.9976 and r about 1.0012. An order of 0 would divide by
    // zero, so the order must be checked first.
    const double r = std::pow(eps, -1.0 / order);
    const int pairs = PolePairCount(order);
    for (int j = 0; j < pairs; ++j)
        proto.s[j] = {1.0,  0.0, 0.0, r * r, 1.0, 2.0 * r * std::sin(PolePairAngle(j, order)),
                      r * r};
    // An odd order leaves one real pole, stored right after the pairs.
    if (order % 2 == 1) proto.s[pairs] = {1.0, 0.0, 0.0, r, 0.0, 1.0, r};
    return proto;
}

CascadeDesign DesignButterworth(FilterBand band, double fs, double fc1, double fc2, int order) {
    static const char kStep[] = "DesignButterworth";
    const DesignCheck check = CheckDesign(kStep, band, fs, fc1, fc2, order);
    if (!check.ok()) return {check, {}};
    return DesignFromPrototype(kStep, IirFamily::Butterworth, band, fs, fc1, fc2, order,
                               ButterworthPrototype(order), fc1);
}

} // namespace iirdsp
