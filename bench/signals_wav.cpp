// WAV reader and writer throughput in samples per second, beside a plain
// memory copy of the same bytes: in memory (the format's own cost) and
// through a file (what WAVIN and Save Wave pay, the writer including its
// temporary file, flush and rename).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "signals/formats/WavFile.h"

namespace {

constexpr int kFrames = 1 << 20; // about 24 s of stereo at 44.1 kHz

// The signal is kept beside its encoded form: the encoders read left and right, while the decoder
// and the plain copy read file, whose size also gives the byte count of every report.
struct Fixture {
    std::vector<double> left, right;
    std::vector<std::uint8_t> file;
    Fixture(int bits) : left(kFrames), right(kFrames) {
        // Full scale of a signed sample of this depth: 127 for 8 bits, 32767 for 16 and 8388607
        // for 24. Truncating the products below keeps the samples whole numbers within plus or
        // minus this peak.
        const double peak = std::ldexp(1.0, bits - 1) - 1;
        for (int i = 0; i < kFrames; ++i) {
            left[i] = std::trunc(peak * std::sin(i * 0.001));
            right[i] = std::trunc(peak * std::cos(i * 0.0007));
        }
        sigformats::EncodeWave(&file, 44100, bits, 2, left.data(), right.data(), kFrames);
    }
};

// The three fixtures are built together on the first call and then shared, read-only, by the
// benchmarks. Each benchmark calls this before its timing loop, so building them is not measured.
// A depth other than 8 or 24 gets the 16-bit fixture.
const Fixture& Data(int bits) {
    static const Fixture f8(8), f16(16), f24(24);
    return bits == 8 ? f8 : bits == 24 ? f24 : f16;
}

void Report(benchmark::State& state, std::size_t bytes) {
    // One pass counts 1048576 frames times 2 channels, so 2097152 items at any depth; only the
    // byte count changes with the depth.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrames) * 2);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.SetLabel("items = samples (both channels)");
}

std::string TempPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the name then goes under /tmp.
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

void BM_MemcpySameBytes(benchmark::State& state) {
    const Fixture& f = Data(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> copy(f.file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), f.file.data(), f.file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Report(state, f.file.size());
}
BENCHMARK(BM_MemcpySameBytes)->Arg(16)->Arg(8)->Arg(24);

void BM_WavDecodeMemory(benchmark::State& state) {
    const Fixture& f = Data(static_cast<int>(state.range(0)));
    std::vector<double> left(kFrames), right(kFrames);
    for (auto _ : state) {
        sigformats::ReadWaveSamples(std::span<const std::uint8_t>(f.file), left.data(),
                                    right.data(), kFrames);
        benchmark::DoNotOptimize(left.data());
        benchmark::ClobberMemory();
    }
    Report(state, f.file.size());
}
BENCHMARK(BM_WavDecodeMemory)->Arg(16)->Arg(8)->Arg(24);

void BM_WavEncodeMemory(benchmark::State& state) {
    const Fixture& f = Data(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> out;
    // The storage is reserved before timing and clear keeps it, so an encoding of the fixture's
    // size needs no reallocation inside the loop.
    out.reserve(f.file.size());
    for (auto _ : state) {
        out.clear();
        sigformats::EncodeWave(&out, 44100, static_cast<int>(state.range(0)), 2, f.left.data(),
                               f.right.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(state, f.file.size());
}
BENCHMARK(BM_WavEncodeMemory)->Arg(16)->Arg(8)->Arg(24);

void BM_WavReadFile(benchmark::State& state) {
    const Fixture& f = Data(16);
    const std::string path = TempPath("velmora_bench_read.wav");
    // The file is written before the loop and removed after it, so only the header and sample
    // reads are timed.
    sigformats::WriteWave(path.c_str(), 44100, 16, 2, f.left.data(), f.right.data(), kFrames);
    std::vector<double> left(kFrames), right(kFrames);
    for (auto _ : state) {
        sigformats::WavInfo info;
        sigformats::ReadWaveHeader(path.c_str(), &info);
        sigformats::ReadWaveSamples(path.c_str(), left.data(), right.data(), kFrames);
        benchmark::DoNotOptimize(left.data());
        benchmark::ClobberMemory();
    }
    std::remove(path.c_str());
    Report(state, f.file.size());
}
BENCHMARK(BM_WavReadFile)->Unit(benchmark::kMillisecond);

void BM_WavWriteFile(benchmark::State& state) {
    const Fixture& f = Data(16);
    const std::string path = TempPath("velmora_bench_write.wav");
    // Each pass writes the same path, so later passes replace an existing file; the removal
    // follows the loop and is not timed.
    for (auto _ : state) {
        if (sigformats::WriteWave(path.c_str(), 44100, 16, 2, f.left.data(), f.right.data(),
                                  kFrames) != sigformats::WavStatus::Ok)
            state.SkipWithError("cannot write the temporary folder");
    }
    std::remove(path.c_str());
    Report(state, f.file.size());
}
BENCHMARK(BM_WavWriteFile)->Unit(benchmark::kMillisecond);

} // namespace
