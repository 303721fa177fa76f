// Reading a text part library whose aliases form a long chain (each alias
// names the one before it): the reader finds names through an index.  The
// reference is the plain scan the library format was defined with (each
// alias looks through all entries from the first), run on the same names:
// 100,000 aliases are a library of about 3 MB.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "library/PartLib.h"

namespace {

std::string AliasChain(int aliases) {
    std::string text = "+PELK3_LIB_V.1.0\r\n+COMP,N:A0,X:2,Y:2,B:1,-COMP\r\n";
    for (int i = 1; i <= aliases; ++i)
        text += "+ALIAS,N:A" + std::to_string(i - 1) + ",A:A" + std::to_string(i) + ",-ALIAS\r\n";
    return text;
}

void BM_ReadAliasChain(benchmark::State& state) {
    const std::string text = AliasChain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CPartLib lib;
        benchmark::DoNotOptimize(lib.ReadTextImage(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ReadAliasChain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The lookups alone, by scanning: each alias searches the entries so far.
void BM_AliasChainByScanning(benchmark::State& state) {
    const int aliases = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::string> entries = {"A0"};
        for (int i = 1; i <= aliases; ++i) {
            const std::string want = "A" + std::to_string(i - 1);
            for (const std::string& e : entries)
                if (e == want) {
                    entries.push_back("A" + std::to_string(i));
                    break;
                }
        }
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_AliasChainByScanning)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
