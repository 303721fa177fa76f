// The double buffer between a device callback and the block reader or
// writer: blocks are assembled from callbacks of any size, in order; a
// late reader loses the oldest; playback starts with the silence its start
// position asks for; a waiting thread wakes when asked to stop.
#include "platform/audio/BlockQueue.h"

#include "AudioTestSupport.h"

#include <atomic>
#include <thread>

namespace {

using audiotest::BlockNumber;
using audiotest::NumberedBlock;
using audiotest::NumberedFrames;
using fw::AudioBlock;
using fw::AudioResult;
using platform::audio::CaptureQueue;
using platform::audio::PlaybackQueue;

constexpr int kFrames = fw::kAudioBlockFrames;

TEST(CaptureQueue, AssemblesBlocksFromCallbacksOfAnySize) {
    CaptureQueue q;
    const auto frames = NumberedFrames(2 * kFrames + 100);
    // 1000, 1000, 1000, ... frames a callback: blocks straddle callbacks.
    for (std::size_t at = 0; at < frames.size() / 2;) {
        const std::size_t n = std::min<std::size_t>(1000, frames.size() / 2 - at);
        q.Push(frames.data() + 2 * at, n);
        at += n;
    }
    AudioBlock b;
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(q.Read(b, 0, {}), AudioResult::Ok);
        EXPECT_EQ(b, NumberedBlock(k));
    }
    EXPECT_EQ(q.Read(b, 0, {}), AudioResult::Timeout); // 100 frames are no block
    EXPECT_EQ(q.Position(), (2 * kFrames + 100) * 4 % 16384);
    EXPECT_EQ(q.Dropped(), 0u);
}

TEST(CaptureQueue, AReaderTwoBlocksBehindLosesTheOldest) {
    CaptureQueue q;
    for (int k = 0; k < 5; ++k)
        q.Push(NumberedBlock(k).data(), kFrames);
    AudioBlock b;
    ASSERT_EQ(q.Read(b, 0, {}), AudioResult::Ok);
    EXPECT_EQ(BlockNumber(b), 3);
    ASSERT_EQ(q.Read(b, 0, {}), AudioResult::Ok);
    EXPECT_EQ(BlockNumber(b), 4);
    EXPECT_EQ(q.Dropped(), 3u);
    EXPECT_EQ(q.Position(), 5u * 8192 % 16384);
}

TEST(PlaybackQueue, StartsWithTheSilenceOfItsStartPositionThenPlaysBlocksInOrder) {
    struct Case {
        std::uint32_t startPosition;
        std::size_t silentFrames; // two blocks, less the part the capture is into its block
    };
    const Case cases[] = {{0, 2 * kFrames},
                          {8192, 2 * kFrames},
                          {4096, 2 * kFrames - 1024},
                          {8188, kFrames + 1},
                          {12288, 2 * kFrames - 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startPosition);
        PlaybackQueue q(c.startPosition);
        std::vector<std::int16_t> played;
        auto pull = [&](std::size_t frames) {
            std::vector<std::int16_t> out(2 * frames, 99);
            q.Pull(out.data(), frames);
            played.insert(played.end(), out.begin(), out.end());
        };
        // No room until the device has played down to one queued block.
        EXPECT_EQ(q.Write(NumberedBlock(0), 0, {}), AudioResult::Timeout);
        pull(c.silentFrames - kFrames);
        ASSERT_EQ(q.Write(NumberedBlock(0), 0, {}), AudioResult::Ok);
        EXPECT_EQ(q.Write(NumberedBlock(1), 0, {}), AudioResult::Timeout);
        pull(700); // any callback size
        pull(kFrames - 700);
        ASSERT_EQ(q.Write(NumberedBlock(1), 0, {}), AudioResult::Ok);
        pull(3 * kFrames); // both blocks, then a block of silence
        std::vector<std::int16_t> expected(2 * (c.silentFrames + 2 * kFrames), 0); // silence
        const auto blocks = NumberedFrames(2 * kFrames);
        std::copy(blocks.begin(), blocks.end(), expected.begin() + 2 * c.silentFrames);
        expected.resize(played.size(), 0);
        EXPECT_EQ(played, expected);
        EXPECT_GE(q.Underruns(), 1u);
    }
}

TEST(BlockQueues, AStopRequestWakesAWaitingThreadAtOnce) {
    CaptureQueue capture;      // nothing captured: a read would wait
    PlaybackQueue playback(0); // nothing played: a write would wait
    AudioResult read = AudioResult::Ok, written = AudioResult::Ok;
    std::stop_source stop;
    std::thread reader([&] {
        AudioBlock b;
        read = capture.Read(b, 20000, stop.get_token());
    });
    std::thread writer(
        [&] { written = playback.Write(NumberedBlock(0), INFINITE, stop.get_token()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // let both wait
    stop.request_stop();
    reader.join();
    writer.join();
    EXPECT_EQ(read, AudioResult::Stopped);
    EXPECT_EQ(written, AudioResult::Stopped);
    AudioBlock b;
    EXPECT_EQ(capture.Read(b, 20000, stop.get_token()),
              AudioResult::Stopped); // a stopped token stops at once
}

// A device thread and a reader and a writer at full speed: every block
// arrives once and in order (and the sanitizer build sees the locking).
TEST(BlockQueues, DeviceThreadAndBlockThreadsAgreeOnEveryBlock) {
    constexpr int kBlocks = 24;
    CaptureQueue capture;
    PlaybackQueue playback(0);
    std::vector<int> got, heard;
    std::atomic<int> read{0};
    std::thread device([&] {
        std::vector<std::int16_t> out(2 * 512);
        for (int k = 0; k < kBlocks; ++k) {
            const AudioBlock b = NumberedBlock(k);
            for (int part = 0; part < 4; ++part) {
                capture.Push(b.data() + part * 1024, 512);
                playback.Pull(out.data(), 512);
                if (out[0] != 0 || out[1] != 0)
                    heard.push_back(static_cast<std::uint16_t>(out[0]) / kFrames);
            }
            // A block's time passes; the reader is not outrun.
            for (int waited = 0; read < k && waited < 2000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::thread reader([&] {
        AudioBlock b;
        while (got.size() < kBlocks - 1 && capture.Read(b, 2000, {}) == AudioResult::Ok) {
            got.push_back(BlockNumber(b));
            ++read;
        }
    });
    std::thread writer([&] {
        for (int k = 1; k < kBlocks - 2; ++k)
            if (playback.Write(NumberedBlock(k), 2000, {}) != AudioResult::Ok) break;
    });
    device.join();
    reader.join();
    writer.join();
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], static_cast<int>(i));
    EXPECT_EQ(got.size(), static_cast<std::size_t>(kBlocks - 1));
    EXPECT_EQ(capture.Dropped(), 0u);
    // Each played quarter block shows its block's number; the blocks come in order.
    ASSERT_FALSE(heard.empty());
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_LE(heard[i - 1], heard[i]);
    EXPECT_EQ(heard.front(), 1);
}

} // namespace
