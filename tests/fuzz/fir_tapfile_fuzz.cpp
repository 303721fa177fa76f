// Fuzzes the FIRFIL tap file parser: any bytes give a result and at most
// 400 taps, and nothing is read or written outside the input and the array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fir/dsp/TapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double taps[firdsp::kMaxTaps];
    const firdsp::TapFile file = firdsp::ParseTapFile(data, size, taps);
    if (file.count < 0 || file.count > firdsp::kMaxTaps) std::abort();
    for (int i = file.count; i < firdsp::kMaxTaps; ++i)
        if (taps[i] != 0.0) std::abort();
    return 0;
}
