// A readable dump of a loaded part library: every entry with its component,
// pins and symbol bits, so two loads can be compared as text.
#pragma once

#include <cstdio>
#include <string>

#include "library/PartLib.h"

// A pin's line ends with one number for each block, in block order: the two-block DUAL of
// TextLibraryTest prints "+3 -4" for its CLK pin. TextLibraryTest compares this output with
// literal text, so a change of spacing or wording here breaks its expected dumps.
inline std::string DumpEntry(const CPartIndex& e) {
    std::string s = e.Name() + " prefix=" + e.GetRefPrefix();
    CSize size = e.GetSize();
    char buf[160];
    std::snprintf(buf, sizeof buf, " size=%dx%d blocks=%d sides=%d pins=%d\n",
                  static_cast<int>(size.cx), static_cast<int>(size.cy), e.GetBlockCount(),
                  e.GetSideFlags(), e.GetPinCount());
    s += buf;
    for (int i = 0; i < e.GetPinCount(); ++i) {
        std::snprintf(buf, sizeof buf, "  pin %d type=%08X", i,
                      static_cast<unsigned>(e.GetPinType(i)));
        s += buf;
        // A null name or number is printed as "none", because a std::string must not be built from
        // a null pointer.
        const char* name = e.GetPinName(i);
        s += name ? std::string(" name='") + name + "'" : std::string(" name=none");
        for (int b = 0; b < e.GetBlockCount(); ++b) {
            const char* n = e.GetPinNumber(i, b);
            s += n ? std::string(" ") + n : std::string(" none");
        }
        s += "\n";
    }
    // An entry without a symbol gets no bitmap line, so a lost symbol still shows up as a
    // difference.
    if (const PartBitmap* bm = e.GetBitmap()) {
        std::snprintf(buf, sizeof buf, "  bitmap %dx%d\n", bm->width, bm->height);
        s += buf;
        for (int r = 0; r < bm->height; ++r) {
            s += "   ";
            for (int c = 0; c < bm->width; ++c)
                s += bm->Pixel(c, r) ? '#' : '.';
            s += "\n";
        }
    }
    return s;
}

inline std::string DumpLibrary(const CPartLib& lib) {
    std::string s;
    for (int i = 0; i < lib.GetCount(); ++i)
        s += DumpEntry(*lib.GetEntry(i));
    return s;
}
