/*
 * Computes analysis windows point by point and caches them per kind and size. WindowTable checks
 * the request, maps it to a slot and lets MakeWindow fill that slot once; MakeWindow can also be
 * called directly for lengths that are not FFT sizes.
 */
#include "signals/dsp/AnalysisWindow.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "signals/dsp/Fft.h"

namespace sigdsp {

namespace {

constexpr double kTwoPi = 6.2831852;
constexpr double kFourPi = 12.5663704;
constexpr int kKinds = 6;
constexpr int kSizes = 14; // 2^0 .. 2^13

double Value(WindowKind kind, int n, int count) {
    const double d = count - 1;
    switch (kind) {
    case WindowKind::Hanning:
        return 0.5 * (1.0 - std::cos(kTwoPi * n / d));
    case WindowKind::Hamming:
        return 0.54 - 0.46 * std::cos(kTwoPi * n / d);
    case WindowKind::Blackman:
        return 0.42 - 0.5 * std::cos(kTwoPi * n / d) + 0.08 * std::cos(kFourPi * n / d);
    case WindowKind::BlackmanHarris: {
        const double t = n + 0.5;
        return 0.35875 - 0.48829 * std::cos(kTwoPi * t / count) +
               0.14128 * std::cos(kFourPi * t / count) -
               0.01168 * std::cos(3.0 * kTwoPi * t / count);
    }
    case WindowKind::Bartlett:
        // With 4 points d is 3 and the rising side ends at n = 1, giving 0, 2/3, 2/3, 0.
        return n <= (count - 1) / 2 ? 2.0 * n / d : 2.0 - 2.0 * n / d;
    case WindowKind::Rect:
        break;
    }
    return 1.0;
}

} // namespace

WindowKind WindowFromName(const char* name) {
    static const struct {
        const char* name;
        WindowKind kind;
    } kNames[] = {{"han", WindowKind::Hanning},
                  {"ham", WindowKind::Hamming},
                  {"black", WindowKind::Blackman},
                  {"black-h", WindowKind::BlackmanHarris},
                  {"bart", WindowKind::Bartlett}};
    if (name)
        for (const auto& e : kNames)
            if (std::strcmp(name, e.name) == 0) return e.kind;
    return WindowKind::Rect;
}

void MakeWindow(WindowKind kind, int n, double* w) {
    // One point would make the divisor count - 1 zero in Value.
    if (n == 1) {
        w[0] = 1.0;
        return;
    }
    for (int i = 0; i < n; ++i)
        w[i] = Value(kind, i, n);
}

const double* WindowTable(WindowKind kind, int n) {
    const int k = static_cast<int>(kind);
    if (!IsFftSize(n) || k < 0 || k >= kKinds) return nullptr;
    // n is a power of two here, so its trailing zero bits are its log2: 1024 gives 10, and
    // Bartlett (5) then lands in slot 5 * 14 + 10 = 80 of 84.
    const int size = std::countr_zero(static_cast<unsigned>(n));
    static std::array<std::once_flag, kKinds * kSizes> once;
    static std::array<std::vector<double>, kKinds * kSizes> tables;
    const int slot = k * kSizes + size;
    // Each slot has its own flag, so threads asking for different windows do not wait for each
    // other. A filled table is not resized again, which keeps the returned pointer valid.
    std::call_once(once[slot], [&] {
        tables[slot].resize(n);
        MakeWindow(kind, n, tables[slot].data());
    });
    return tables[slot].data();
}

} // namespace sigdsp
