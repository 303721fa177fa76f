// The BMP reader on arbitrary bytes: the header checks, then the pixels into
// planes of exactly the size the header asks for (bounded here).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "signals/formats/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    sigformats::BmpImageHeader h;
    if (sigformats::ReadBmpHeader(bytes, &h) != sigformats::BmpStatus::Ok) return 0;
    const long long pixels = h.PixelCount();
    if (pixels < 1 || pixels > sigformats::kBmpMaxPixels) __builtin_trap();
    const int capacity = static_cast<int>(pixels < (1 << 20) ? pixels : (1 << 20));
    std::vector<double> r(capacity), g(capacity), b(capacity);
    sigformats::ReadBmp(bytes, r.data(), g.data(), b.data(), capacity);
    // One value short is refused before anything is stored.
    if (sigformats::ReadBmp(bytes, r.data(), g.data(), b.data(), capacity - 1) !=
        sigformats::BmpStatus::TooSmall)
        __builtin_trap();
    return 0;
}
