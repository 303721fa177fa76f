// The netlist generator's schematic reader and net tracer on arbitrary bytes
// (a file that reads is traced and written as both netlist forms).  The
// standard part library and a small one of its own are loaded, so the parts
// of real schematics are read and traced.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/LibraryFile.h"
#include "library/PartLibraries.h"
#include "netgen/NetGen.h"
#include "netgen/NetSchematic.h"
#include "netgen/NetTracer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        std::vector<BYTE> standard;
        auto lib = std::make_unique<CPartLib>();
        if (ReadLibraryFile(VELMORA_SOURCE_DIR "/library/VMCMP1.ZPT", CPartLib::kMaxFileSize,
                            standard) &&
            lib->ReadTextImage(std::string(standard.begin(), standard.end())))
            ThePartLibraries().SetSlot(0, std::move(lib));
        auto own = std::make_unique<CPartLib>();
        own->ReadTextImage(
            "+PELK3_LIB_V.1.0\n"
            "+COMP,N:A,X:2,Y:2,B:2,+PIN,L:L1,M:I1,M:I2,-PIN,+PIN,L:R1,M:O,-PIN,-COMP\n"
            "+COMP,N:VCC,X:2,Y:2,B:1,R:-,+PIN,L:B1,M:1,-PIN,-COMP\n");
        ThePartLibraries().SetSlot(ThePartLibraries().GetSlot(0) ? 1 : 0, std::move(own));
        return true;
    }();
    (void)ready;
    for (bool csv : {false, true}) {
        CNetSchematic sch;
        if (sch.ReadImage(data, size, netgen::IsPowerName) != kNetReadOk) return 0;
        NetTracer tracer(sch);
        std::string out, error;
        tracer.Build(csv, out, error);
    }
    return 0;
}
