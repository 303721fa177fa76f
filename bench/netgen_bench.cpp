// Preparing and tracing the nets of a large schematic: the netlist
// generator's indexed steps against the plain pairwise scans the netlist
// format was defined with (tests/netgen/LiteralTracer.h, the same results
// by the pairwise method), on a schematic of 20,000 wires: 100 rows of 200
// touching segments each (merged into one wire a row), a junction at every
// joint (splitting them again) and a part at both ends of every row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "library/PartLibraries.h"
#include "netgen/NetGen.h"
#include "netgen/NetTracer.h"
#include "tests/netgen/LiteralTracer.h"
#include "tests/netgen/SchematicBytes.h"

namespace {

const char* kParts = "+PELK3_LIB_V.1.0\r\n"
                     "+COMP,N:SIGGEN,X:2,Y:2,B:1,+PIN,L:R1,M:O,-PIN,-COMP\r\n"
                     "+COMP,N:WAVOUT,X:2,Y:2,B:1,+PIN,L:L1,M:I1,-PIN,-COMP\r\n";

// Rows at y = 100, 200, ...; segments 10 long from x = 100, listed from
// the far end.  A SIGGEN's output (x + 10, y - 10) starts each row and a
// WAVOUT's input (x - 30, y - 10) ends it.
const SchematicBytes& Grid() {
    static const SchematicBytes grid = [] {
        SchematicBytes s;
        const int rows = 100, segments = 200;
        for (int r = 0; r < rows; ++r) {
            const int y = 100 + 100 * r;
            s.Part("SIGGEN", "SIGGEN", "S" + std::to_string(r), 90, y + 10);
            s.Part("WAVOUT", "WAVOUT", "W" + std::to_string(r), 100 + 10 * segments + 30, y + 10);
            for (int k = segments - 1; k >= 0; --k)
                s.Wire(100 + 10 * k, y, 110 + 10 * k, y);
            for (int k = 1; k < segments; ++k)
                s.Junction(100 + 10 * k, y);
        }
        return s;
    }();
    return grid;
}

struct Libraries {
    Libraries() {
        auto lib = std::make_unique<CPartLib>();
        lib->ReadTextImage(kParts);
        ThePartLibraries().SetSlot(0, std::move(lib));
    }
    ~Libraries() { ThePartLibraries().Clear(); }
};

template <class Trace> void RunTrace(benchmark::State& state, Trace trace) {
    Libraries libs;
    const SchematicBytes& grid = Grid();
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CNetSchematic sch;
        sch.ReadImage(grid.Bytes().data(), grid.Bytes().size(), netgen::IsPowerName);
        state.ResumeTiming();
        bytes = trace(sch).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["netlist bytes"] = static_cast<double>(bytes);
}

void BM_TraceGridIndexed(benchmark::State& state) {
    RunTrace(state, [](CNetSchematic& sch) {
        std::string out, error;
        NetTracer(sch).Build(false, out, error);
        return out;
    });
}
BENCHMARK(BM_TraceGridIndexed)->Unit(benchmark::kMillisecond);

// The reference: one pass takes seconds, so it runs once.
void BM_TraceGridPlainScans(benchmark::State& state) {
    RunTrace(state, [](CNetSchematic& sch) { return literal::Netlist(sch, false); });
}
BENCHMARK(BM_TraceGridPlainScans)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
