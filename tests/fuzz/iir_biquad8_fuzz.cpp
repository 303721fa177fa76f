// Feeds arbitrary bytes to the BIQUAD8 coefficient file reader.  A file that
// reads holds at most 40 finite numbers; one that does not hands out the
// pass-through cascade.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "iir/dsp/Biquad8CoefficientFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const iirdsp::Biquad8File f = iirdsp::ReadBiquad8CoefficientFile(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (f.count < 0 || f.count > 40) std::abort();
    for (int k = 0; k < iirdsp::kSections; ++k) {
        const iirdsp::Biquad s = f.cascade.Section(k);
        if (!std::isfinite(s.a0) || !std::isfinite(s.a1) || !std::isfinite(s.a2) ||
            !std::isfinite(s.b1) || !std::isfinite(s.b2))
            std::abort();
        if (!f.verdict.ok() && (s.a0 != 1.0 || s.b1 != 0.0)) std::abort();
    }
    return 0;
}
