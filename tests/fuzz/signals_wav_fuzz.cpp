// The WAV reader on arbitrary bytes: the header walk, then the samples into
// arrays of the capacity the header asks for (bounded here).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "signals/formats/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    sigformats::WavInfo info;
    if (sigformats::ReadWaveHeader(bytes, &info) != sigformats::WavStatus::Ok) return 0;
    const int capacity = std::min(info.samplesPerChannel, 1 << 20);
    std::vector<double> left(capacity), right(capacity);
    int read = 0;
    sigformats::ReadWaveSamples(bytes, left.data(), right.data(), capacity, &read);
    if (read > capacity) __builtin_trap();
    // A smaller capacity than the file holds must still be honoured.
    if (capacity > 1) sigformats::ReadWaveSamples(bytes, left.data(), nullptr, capacity / 2);
    return 0;
}
