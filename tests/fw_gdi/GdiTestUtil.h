// Small helpers for the drawing tests: surfaces with a known pattern and the
// set of pixels that differ from a background.
#pragma once

#include "fw/gdi/gdi.h"

#include <cstdint>
#include <set>
#include <utility>

namespace gditest {

using Pixels = std::set<std::pair<int, int>>;

// Pixels of s that are not equal to bg, as (x, y).
inline Pixels Changed(const fw::Surface& s, std::uint32_t bg) {
    Pixels out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Get(x, y) != bg) out.insert({x, y});
    return out;
}

// A colour surface filled with a varied pattern, so that exclusive-or
// drawing that is not undone exactly shows.
inline fw::Surface Noise(int w, int h) {
    fw::Surface s(w, h);
    std::uint32_t v = 12345;
    for (auto& p : s.Pixels()) {
        v = v * 1103515245u + 12345u;
        p = (v >> 8) & 0xFFFFFF;
    }
    return s;
}

} // namespace gditest
