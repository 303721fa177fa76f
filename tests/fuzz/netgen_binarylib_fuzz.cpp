// The binary part library reader on arbitrary bytes (built from the netlist
// generator's objects, which hold the same reader without the window code).
#include <cstddef>
#include <cstdint>

#include "library/PartLib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPartLib lib;
    if (lib.ReadBinary(data, size)) {
        // Walk everything the reader made.
        for (int i = 0; i < lib.GetCount(); ++i) {
            CPartIndex* e = lib.GetEntry(i);
            for (int p = 0; p < e->GetPinCount(); ++p)
                for (int b = 0; b < e->GetBlockCount(); ++b)
                    e->GetPinNumber(p, b);
            if (const PartBitmap* bm = e->GetBitmap())
                for (int r = 0; r < bm->height; ++r)
                    bm->Pixel(bm->width - 1, r);
        }
    }
    return 0;
}
