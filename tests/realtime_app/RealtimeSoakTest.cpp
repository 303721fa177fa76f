// The soak run (not part of the test suite: disabled, run by hand):
// ten minutes of audio through LINEIN -> DELAY -> ADDER -> LINEOUT on the
// file device as fast as the threads take it (lockstep), with both monitors
// drawing every block.  Every output block must be the processed copy of the
// input block before it, none lost, repeated or reordered, and the
// program's memory must stay flat after the first minute.
//
//   build/tests/test_realtime_app --gtest_also_run_disabled_tests
//       --gtest_filter='*Soak*'
//
// VELMORA_SOAK_SECONDS sets another length of audio (600 by default).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/realtime_app/RealtimeSupport.h"

namespace {

using namespace rt_test;

constexpr int kBlock = 2048;
constexpr int kDelay = 37;

// The capture file's frames: on the left a hash of the frame's index (no
// block looks like another), on the right the block's number.
std::int16_t InputLeft(std::uint64_t frame) {
    return static_cast<std::int16_t>(((frame * 2654435761u) >> 12) % 20000) - 10000;
}
std::int16_t InputRight(std::uint64_t frame) {
    return static_cast<std::int16_t>((frame / kBlock) % 20000) - 10000;
}

// What the chain makes of frame n of a channel: 0.5 x[n] + 0.5 x[n - 37],
// truncated toward zero (never beyond 16 bits here).
std::int16_t Expected(std::int16_t (*x)(std::uint64_t), std::uint64_t n) {
    const double delayed = n >= kDelay ? x(n - kDelay) : 0.0;
    return static_cast<std::int16_t>(x(n) * 0.5 + (delayed * 0.5 + 0.0));
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

class RealtimeSoak : public RealtimeFixture {};

TEST_F(RealtimeSoak, DISABLED_TenMinutesAtFullSpeedLoseRepeatOrReorderNoBlock) {
    const char* env = std::getenv("VELMORA_SOAK_SECONDS");
    const long seconds = env && *env ? std::atol(env) : 600;
    ASSERT_GT(seconds, 60);
    const std::uint64_t blocks = (seconds * 48000 + kBlock - 1) / kBlock;
    const std::uint64_t frames = blocks * kBlock;
    {
        std::ofstream in(input, std::ios::binary);
        in << StereoWavHeader(static_cast<std::uint32_t>(frames * 4));
        std::vector<std::int16_t> chunk(2 * kBlock);
        for (std::uint64_t b = 0; b < blocks; ++b) {
            for (int i = 0; i < kBlock; ++i) {
                chunk[2 * i] = InputLeft(b * kBlock + i);
                chunk[2 * i + 1] = InputRight(b * kBlock + i);
            }
            in << PcmBytes(chunk);
        }
        ASSERT_TRUE(in.good());
    }
    UseFileDevice(Pace::Lockstep);
    Line("LINEIN", "L1");
    Part("DELAY", "D1", {{1, "L1"}, {9, "37"}});
    Part("ADDER", "A1", {{1, "D1"}, {2, "L1"}, {4, "0"}, {8, "0.5"}, {9, "0.5"}});
    Line("LINEOUT", "LO1").str[1] = "A1";
    doc->m_bLineInFeedsLineOut = 1;
    OpenMonitors();
    BeginBoth();
    ASSERT_NE(doc->m_pLineOutThread, nullptr);

    // The resident memory at every minute of audio played.
    const std::uint64_t minute = 60 * 48000 / kBlock;
    std::vector<long> rss;
    const bool played = PumpUntil(
        [&] {
            const auto c = devices->GetCounts();
            if (c.played >= (rss.size() + 1) * minute) rss.push_back(ResidentKb());
            return c.inputEnded && c.played == blocks + 1;
        },
        static_cast<int>(seconds * 4000));
    rss.push_back(ResidentKb()); // at the end
    EndBoth();
    ASSERT_TRUE(played) << devices->GetCounts().played << " of " << blocks + 1;
    const auto counts = devices->GetCounts();
    EXPECT_EQ(counts.captured, blocks);
    EXPECT_EQ(counts.played, blocks + 1);
    for (size_t m = 0; m + 1 < rss.size(); ++m)
        std::printf("after %zu min: %ld kB resident\n", m + 1, rss[m]);
    std::printf("at the end (%ld s): %ld kB resident\n", seconds, rss.back());
    ASSERT_GE(rss.size(), 2u);
    for (size_t m = 1; m < rss.size(); ++m)
        EXPECT_LT(rss[m] - rss[0], 8 * 1024) << "sample " << m + 1;

    // The output: one block of silence, then every input block processed, in
    // order.  Counted by block so a fault says which.
    std::ifstream out(output, std::ios::binary);
    std::string header(44, '\0');
    out.read(header.data(), 44);
    EXPECT_EQ(header, StereoWavHeader(static_cast<std::uint32_t>((blocks + 1) * kBlock * 4)));
    std::vector<std::int16_t> want(2 * kBlock, 0);
    std::string got(4 * kBlock, '\0');
    std::uint64_t wrong = 0, firstWrong = 0;
    for (std::uint64_t b = 0; b <= blocks; ++b) {
        if (b > 0)
            for (int i = 0; i < kBlock; ++i) {
                const std::uint64_t n = (b - 1) * kBlock + i;
                want[2 * i] = Expected(InputLeft, n);
                want[2 * i + 1] = Expected(InputRight, n);
            }
        out.read(got.data(), static_cast<std::streamsize>(got.size()));
        if (!out || got != PcmBytes(want)) {
            if (wrong++ == 0) firstWrong = b;
        }
    }
    EXPECT_EQ(wrong, 0u) << "first wrong output block: " << firstWrong;
    out.get();
    EXPECT_TRUE(out.eof()); // nothing after the last block
}

} // namespace
