// The text sample reader on arbitrary bytes: counting, then reading into an
// array of the counted size (bounded here).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "signals/formats/TextSamples.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    int count = 0;
    sigformats::TextStatus s = sigformats::CountTextSamples(bytes, &count);
    if (count < 0) __builtin_trap();
    const int capacity = std::min(count, 1 << 20);
    std::vector<double> out(capacity);
    int stored = 0;
    sigformats::TextStatus r = sigformats::ReadTextSamples(bytes, out.data(), capacity, &stored);
    // Counting and reading see the same numbers.
    if (stored > capacity) __builtin_trap();
    if (s == sigformats::TextStatus::Ok && capacity == count && (r != s || stored != count))
        __builtin_trap();
    return 0;
}
