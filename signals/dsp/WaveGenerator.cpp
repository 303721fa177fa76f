/*
 * Fills sample buffers with sine, square, triangle, sawtooth or noise, and maps the wave codes of
 * two sources to those kinds. GenerateWave runs Check first, and its formulas rely on the result:
 * finite inputs and, for triangle and sawtooth, a period of at least one sample. Periodic waves
 * are computed from the sample index, so a new call starts the wave afresh, while the noise
 * sequence carries on.
 */
#include "signals/dsp/WaveGenerator.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "fw/core/crt.h"

namespace sigdsp {

namespace {

constexpr double kTwoPi = 6.2831852;

bool Is(const char* code, const char* word) {
    return code && std::strcmp(code, word) == 0;
}

// The period in whole samples, trunc(fs / freq), in 64 bits so that making
// it even cannot overflow.
std::int64_t PeriodSamples(double fs, double freq) {
    return DoubleToInt32(fs / freq);
}

WaveStatus Check(WaveKind kind, double fs, double freq, double magnitude) {
    if (!std::isfinite(fs) || fs <= 0.0) return WaveStatus::BadRate;
    if (!std::isfinite(magnitude)) return WaveStatus::BadMagnitude;
    if (kind == WaveKind::WhiteNoise) return WaveStatus::Ok;
    if (!std::isfinite(freq)) return WaveStatus::BadFrequency;
    // The sign test comes first so that a zero freq is never divided by; the period test keeps
    // zero out of the later modulo. With fs 8000 and freq 9000 the period is trunc(0.89) = 0,
    // which is refused.
    if ((kind == WaveKind::Triangle || kind == WaveKind::Sawtooth) &&
        (freq <= 0.0 || PeriodSamples(fs, freq) < 1))
        return WaveStatus::BadFrequency;
    return WaveStatus::Ok;
}

} // namespace

WaveKind SigGenWaveFromCode(const char* code) {
    if (Is(code, "SIN")) return WaveKind::Sine;
    if (Is(code, "SQ")) return WaveKind::Square;
    if (Is(code, "TRI")) return WaveKind::Triangle;
    if (Is(code, "SAW")) return WaveKind::Sawtooth;
    return WaveKind::WhiteNoise;
}

WaveKind GenerWaveFromCode(const char* code) {
    return Is(code, "SQ") ? WaveKind::Square : WaveKind::Sine;
}

int SigGenSampleCount(double fs, double seconds) {
    std::int32_t n = DoubleToInt32(fs * seconds);
    return n > 0 ? n : 0;
}

WaveStatus GenerateWave(WaveKind kind, double fs, double freq, double magnitude, double* out,
                        int n) {
    // Bad parameters are still reported when there is nothing to fill.
    if (n < 1) return Check(kind, fs, freq, magnitude);
    WaveStatus status = Check(kind, fs, freq, magnitude);
    if (status != WaveStatus::Ok) {
        for (int i = 0; i < n; ++i)
            out[i] = 0.0;
        return status;
    }
    switch (kind) {
    case WaveKind::Sine:
    case WaveKind::Square: {
        const double w = (1.0 / fs) * (freq * kTwoPi);
        for (int i = 0; i < n; ++i)
            out[i] = magnitude * std::sin(i * w);
        if (kind == WaveKind::Square)
            for (int i = 0; i < n; ++i)
                out[i] = out[i] >= 0.0 ? magnitude : -magnitude;
        break;
    }
    case WaveKind::Triangle: {
        std::int64_t period = PeriodSamples(fs, freq);
        // An even period splits into two equal halves: fs 1000 and freq 200 give 5, raised to 6,
        // so the wave repeats at about 166.7 Hz.
        if (period % 2) ++period;
        const std::int64_t half = period / 2;
        for (int i = 0; i < n; ++i) {
            // With magnitude 1 and half 4, u runs 0, 0.5, 1, 1.5, giving 1, 0.5, 0, -0.5 and then
            // -1, -0.5, 0, 0.5.
            const double u = 2.0 * magnitude * static_cast<double>(i % half) / half;
            out[i] = i % period < half ? magnitude - u : u - magnitude;
        }
        break;
    }
    case WaveKind::Sawtooth: {
        const std::int64_t period = PeriodSamples(fs, freq);
        // The added 0.5 centres the ramp on zero: period 4 and magnitude 1 give -0.75, -0.25,
        // 0.25, 0.75.
        for (int i = 0; i < n; ++i)
            out[i] = (static_cast<double>(i % period) + 0.5) * 2.0 * magnitude / period - magnitude;
        break;
    }
    case WaveKind::WhiteNoise:
        for (int i = 0; i < n; ++i)
            out[i] = (VRand() - 16383) * magnitude / 16383.0;
        break;
    }
    return status;
}

} // namespace sigdsp
