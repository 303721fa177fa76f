// Feeds arbitrary bytes to the netlist reader as the text of a netlist file,
// then runs the block-diagram checks over whatever it bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "schematic/ParamStore.h"
#include "sim/analysis/Analysis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One store for all inputs: records bound by an earlier netlist are what
    // a later one rebinds, as in a session of analyses.
    static ParamStore* store = new ParamStore;
    AnalysisMessages messages;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ReadNetlistText(*store, text, messages)) CheckBlockDiagram(*store, messages);
    return 0;
}
