// Feeds arbitrary bytes to the IIRFIL coefficient file reader.  A file that
// reads holds at most nineteen finite coefficients; one that does not hands
// out the pass-through filter.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "iir/dsp/DirectFormCoefficientFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const iirdsp::DirectFormFile f = iirdsp::ReadDirectFormCoefficientFile(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (f.count < 0 || f.count > 19 || f.coefficients.b[0] != 0.0) std::abort();
    for (int k = 0; k < 10; ++k)
        if (!std::isfinite(f.coefficients.a[k]) || !std::isfinite(f.coefficients.b[k]))
            std::abort();
    if (!f.verdict.ok() && f.coefficients.a[0] != 1.0) std::abort();
    return 0;
}
