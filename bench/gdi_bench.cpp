// Drawing costs that decide how the schematic view and printing feel: wires
// drawn with exclusive-or feedback, and a whole sheet shrunk into a page band.
#include <benchmark/benchmark.h>

#include "fw/gdi/gdi.h"

namespace {

void BM_XorWires(benchmark::State& state) {
    fw::Surface screen(1024, 768);
    CDC dc;
    dc.Attach(&screen);
    CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            dc.MoveTo(10 + i * 5, 10);
            dc.LineTo(10 + i * 5, 700);
            dc.LineTo(1000, 700 - i * 5);
        }
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_XorWires);

void BM_StretchSheetIntoBand(benchmark::State& state) {
    // A 5000 x 3000 monochrome sheet shrunk by 2 with ink kept, as printing does.
    fw::Surface sheet(5000, 3000, fw::Surface::Format::Mono1, 1);
    for (int y = 0; y < sheet.Height(); y += 10)
        for (int x = 0; x < sheet.Width(); ++x) sheet.Set(x, y, 0);
    fw::Surface band(2500, 1500, fw::Surface::Format::Mono1, 1);
    CDC src, dst;
    src.Attach(&sheet);
    dst.Attach(&band);
    dst.SetStretchBltMode(BLACKONWHITE);
    for (auto _ : state) {
        dst.StretchBlt(0, 0, 2500, 1500, &src, 0, 0, 5000, 3000, SRCCOPY);
        benchmark::DoNotOptimize(band.Pixels().data());
    }
    state.SetBytesProcessed(state.iterations() * 5000LL * 3000LL);
}
BENCHMARK(BM_StretchSheetIntoBand)->Unit(benchmark::kMillisecond);

}  // namespace
