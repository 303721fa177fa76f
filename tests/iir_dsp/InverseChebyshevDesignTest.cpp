// Inverse Chebyshev designs: the record defaults against independently
// computed coefficients, 0 dB at DC, the attenuation at the stop-band edge
// and beyond it over a table of designs.
#include "iir/dsp/InverseChebyshevDesign.h"

#include "tests/iir_dsp/IirTestSupport.h"

using namespace iirdsp;
using namespace iirtest;

namespace {

// Computed by golden_values.py beside this file: the prototype poles the
// reciprocals of Chebyshev poles with v = asinh(x) / n,
// x = sqrt(10^(A / 10) - 1), zeros at +-j / cos(theta), each pole and zero
// mapped by the band transform and every section's bilinear transform
// multiplied out; the gain that makes the filter 0 dB at DC shared equally
// by the pairs (an odd order gives it to the real pole).  fs 22050 Hz.
const std::vector<DesignGolden> kGoldens = {
    {"ICHBLPF default",
     {FilterBand::Lpf, 60, 22050, 2000, 0, 4},
     {{0.032496206663396317, -0.0531191731390342, 0.032496206663396317, -1.8536218559338262,
       0.88139426858859626},
      {0.042817898453939192, -0.022360247001667617, 0.042817898453939192, -1.6940415422345205,
       0.72109305595743445}}},
    {"ICHBHPF default",
     {FilterBand::Hpf, 60, 22050, 2000, 0, 4},
     {{0.16850116467616552, -0.29100793732572622, 0.16850116467616552, -0.0072467553387919534,
       0.46171706597744028},
      {0.64033837366061896, -1.2488909496520328, 0.64033837366061896, -0.03814183995779858,
       0.043296968067411207}}},
    {"ICHBBPF default",
     {FilterBand::Bpf, 60, 22050, 2000, 6000, 4},
     {{0.2703582701527048, 0.10025597324230115, 0.2703582701527048, -0.61473897170496394,
       0.86215275560381688},
      {0.14749863720393691, -0.25235038410851168, 0.14749863720393691, -1.1924945782930212,
       0.88546742039555093},
      {0.71201110867474415, 0.99665081633420416, 0.71201110867474415, -0.71630026785339651,
       0.68698567150165391},
      {0.12109521731815132, -0.23268428059049787, 0.12109521731815132, -0.96037997199482772,
       0.71003672727089706}}},
    {"ICHBBRF default",
     {FilterBand::Brf, 60, 22050, 2000, 6000, 4},
     {{0.11984761330932464, 0.022358516011349517, 0.11984761330932464, 1.3242990597392084,
       0.65669466090979511},
      {0.65615011077950114, -1.0867047639700507, 0.65615011077950114, -1.8113298135981351,
       0.85771763884536789},
      {0.18046316345522026, -0.093605001854887293, 0.18046316345522026, 0.96694591676701025,
       0.26414101656354455},
      {1.4744788599946712, -1.9956768177141317, 1.4744788599946712, -1.5921081173355511,
       0.64093889590757902}}},
    {"order 5 LPF, 40 dB",
     {FilterBand::Lpf, 40, 22050, 2000, 0, 5},
     {{0.97282437936328026, -1.6084937402810549, 0.97282437936328026, -1.7164647692520478,
       0.83767772975556731},
      {0.92381718729351703, -1.1124799987953713, 0.92381718729351703, -1.4151606870458759,
       0.54495368633652919},
      {0.011900725566980434, 0.011900725566980434, 0, -0.62501725481834336, 0}}},
    {"order 3 BRF, 60 dB",
     {FilterBand::Brf, 60, 22050, 2000, 6000, 3},
     {{0.43079843425941822, 0.049848432743265753, 0.43079843425941822, 1.5938488513807287,
       0.70509028559725972},
      {7.5506220472404468, -12.3310543090516, 7.5506220472404468, -1.8724647882374541,
       0.88683807429188566},
      {0.0037472910120852684, -0.0037187483430787061, 0.0037472910120852684, -0.19801885792564622,
       -0.60092255884470802}}},
};

} // namespace

TEST(InverseChebyshevDesign, CoefficientsMatchTheIndependentRoute) {
    ExpectGoldens(kGoldens, [](const DesignSpec& s) {
        return DesignInverseChebyshev(s.band, s.ripple, s.fs, s.fc1, s.fc2, s.order);
    });
}

TEST(InverseChebyshevDesign, FlatPassBandAndTheAttenuationFromTheEdgeOn) {
    const std::vector<EdgeCase> cases = {
        {FilterBand::Lpf, 22050, 2000, 0},    {FilterBand::Lpf, 48000, 15000, 0},
        {FilterBand::Hpf, 22050, 2000, 0},    {FilterBand::Hpf, 44100, 200, 0},
        {FilterBand::Bpf, 22050, 2000, 6000}, {FilterBand::Bpf, 48000, 1000, 1500},
        {FilterBand::Brf, 22050, 2000, 6000}, {FilterBand::Brf, 48000, 1000, 1500},
    };
    ForEachDesign(
        cases, {20.0, 40.0, 80.0},
        [](const DesignSpec& s) {
            return DesignInverseChebyshev(s.band, s.ripple, s.fs, s.fc1, s.fc2, s.order);
        },
        [](const DesignSpec& s, const BiquadCascade& c) {
            EXPECT_NEAR(GainDb(c, s.fs, s.fc1), -s.ripple, 1e-4) << Describe(s);
            if (IsBand(s.band)) {
                EXPECT_NEAR(GainDb(c, s.fs, s.fc2), -s.ripple, 1e-4) << Describe(s);
            }
            // 0 dB where the prototype has its DC: DC, Nyquist, or for the
            // band-pass the geometric centre of the prewarped edges (where a
            // narrow first-order peak moves by what the design's rounded
            // constants move it).
            auto warp = [&](double f) { return std::tan(M_PI * f / s.fs) * s.fs / M_PI; };
            const double centre =
                std::atan(M_PI * std::sqrt(warp(s.fc1) * warp(s.fc2)) / s.fs) * s.fs / M_PI;
            const double passAt = s.band == FilterBand::Hpf   ? s.fs / 2
                                  : s.band == FilterBand::Bpf ? centre
                                                              : 0.0;
            EXPECT_NEAR(GainDb(c, s.fs, passAt), 0.0, 1e-5) << Describe(s);
            // At least the attenuation throughout the stop band.
            const double stop0 = s.band == FilterBand::Hpf   ? 0.0
                                 : s.band == FilterBand::Bpf ? s.fc2
                                                             : s.fc1;
            const double stop1 = s.band == FilterBand::Hpf   ? s.fc1
                                 : s.band == FilterBand::Brf ? s.fc2
                                                             : s.fs / 2;
            for (int i = 0; i <= 50; ++i) {
                const double f = stop0 + (stop1 - stop0) * i / 50.0;
                const double g = GainDb(c, s.fs, f);
                if (std::isfinite(g)) {
                    EXPECT_LE(g, -s.ripple + 1e-4) << Describe(s) << " at " << f;
                }
            }
        });
}
