// What the real-time threads are built from: the sample conversions,
// the worker thread's bounded start and cooperative stop, and the pictures
// handed to the user-interface thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "fw/wnd/Automation.h"
#include "signals/realtime/LineAudio.h"
#include "tests/support/HostSupport.h"

namespace {

using namespace lineaudio;
using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}

// Waits (briefly) until every worker thread has ended.
bool ThreadsEnded() {
    for (int i = 0; i < 500 && RunningAudioThreads() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return RunningAudioThreads() == 0;
}

TEST(LineSamples, ComputedValuesPlayClampedAndTruncatedTowardZero) {
    const struct {
        double in;
        std::int16_t out;
    } cases[] = {
        {32767.5, 32767},
        {40000.0, 32767},
        {32768.0, 32767},
        {-40000.0, -32768},
        {-32768.9, -32768},
        {-1.9, -1},
        {1.9, 1},
        {-0.5, 0},
        {0.0, 0},
        {std::numeric_limits<double>::infinity(), 32767},
        {-std::numeric_limits<double>::infinity(), -32768},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToPcmSample(c.in), c.out) << c.in;
}

TEST(LineSamples, FramesSplitIntoChannelsUnscaledAndBack) {
    fw::AudioBlock pcm{};
    for (int i = 0; i < kBlockFrames; ++i) {
        pcm[2 * i] = static_cast<std::int16_t>(i * 16 - 32768);
        pcm[2 * i + 1] = static_cast<std::int16_t>(32767 - i);
    }
    auto block = std::make_unique<LineInBlock>();
    PcmToBlock(pcm, *block);
    EXPECT_EQ(block->left[0], -32768.0);
    EXPECT_EQ(block->left[2047], 2047 * 16 - 32768.0);
    EXPECT_EQ(block->right[0], 32767.0);
    EXPECT_EQ(block->right[2047], 32767.0 - 2047);
    fw::AudioBlock back{};
    BlockToPcm(block->left, block->right, back);
    EXPECT_EQ(back, pcm);
}

TEST(AudioWorker, SetUpFailureGivesItsReasonAndLeavesNoThread) {
    AudioWorker worker;
    std::string why;
    EXPECT_FALSE(
        worker.Start([](std::stop_token, AudioWorker::Control& c) { c.Ready("no device"); },
                     kSetupBoundMs, &why));
    EXPECT_EQ(why, "no device");
    EXPECT_FALSE(worker.Running());
    EXPECT_TRUE(ThreadsEnded());

    // A body that ends without a word has failed as well.
    EXPECT_FALSE(worker.Start([](std::stop_token, AudioWorker::Control&) {}, kSetupBoundMs, &why));
    EXPECT_EQ(why, "the sound thread ended during its set-up");
    EXPECT_TRUE(ThreadsEnded());
}

TEST(AudioWorker, SetUpThatHangsFailsWithinItsBoundAndEndsOnceTheDeviceLetsGo) {
    std::mutex m;
    std::condition_variable cv;
    bool released = false, sawStop = false;
    AudioWorker worker;
    std::string why;
    const Clock::time_point t0 = Clock::now();
    // The device open hangs until the test lets it go.
    EXPECT_FALSE(worker.Start(
        [&](std::stop_token stop, AudioWorker::Control& c) {
            std::unique_lock<std::mutex> lock(m);
            cv.wait(lock, [&] { return released; });
            c.Ready({});
            sawStop = stop.stop_requested();
        },
        100, &why));
    EXPECT_LT(MsSince(t0), 2000);
    EXPECT_EQ(why, "the sound device did not finish its set-up within 100 ms");
    EXPECT_FALSE(worker.Running());
    {
        std::lock_guard<std::mutex> g(m);
        released = true;
    }
    cv.notify_all();
    EXPECT_TRUE(ThreadsEnded());
    EXPECT_TRUE(sawStop); // the late body learns that Begin gave up
}

TEST(AudioWorker, StopWakesAWaitingBodyAtOnceAndJoinsIt) {
    AudioWorker worker;
    std::string why;
    ASSERT_TRUE(worker.Start(
        [](std::stop_token stop, AudioWorker::Control& c) {
            c.Ready({});
            std::mutex m;
            std::unique_lock<std::mutex> lock(m);
            // A device wait of ten minutes, as long as nobody stops it.
            std::condition_variable_any().wait_for(lock, stop, std::chrono::minutes(10),
                                                   [] { return false; });
        },
        kSetupBoundMs, &why))
        << why;
    EXPECT_TRUE(worker.Running());
    EXPECT_EQ(RunningAudioThreads(), 1);
    const Clock::time_point t0 = Clock::now();
    worker.Stop();
    EXPECT_LT(MsSince(t0), static_cast<long long>(kStopWaitMs));
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(RunningAudioThreads(), 0);
}

class FrameSlotTest : public ::testing::Test {
  protected:
    void SetUp() override { testkit::StartHost(host); }
    void TearDown() override { testkit::StopHost(); }
    fw::HeadlessHost host{640, 480};
};

TEST_F(FrameSlotTest, TheNewestPictureReachesTheFrontAndNothingOutlivesTheSlot) {
    const int before = FrameSlot::Alive();
    {
        auto slot = std::make_shared<FrameSlot>();
        EXPECT_EQ(slot->Front(), nullptr);
        // Three pictures before the user-interface thread gets round to one.
        for (std::uint32_t colour : {0x111111u, 0x222222u, 0x333333u}) {
            fw::Surface& s = slot->Back();
            EXPECT_EQ(s.Get(999, 699), 0xFFFFFFu); // each picture starts white
            s.Set(0, 0, colour);
            slot->Publish();
        }
        fw::automation::RunUntilIdle();
        ASSERT_NE(slot->Front(), nullptr);
        EXPECT_EQ(slot->Front()->Width(), kImageWidth);
        EXPECT_EQ(slot->Front()->Height(), kImageHeight);
        EXPECT_EQ(slot->Front()->Get(0, 0), 0x333333u);

        // A picture posted before the slot's owner let go still arrives
        // safely, and then the slot goes.
        slot->Back().Set(0, 0, 0x444444u);
        slot->Publish();
        EXPECT_EQ(FrameSlot::Alive(), before + 1);
    }
    fw::automation::RunUntilIdle();
    EXPECT_EQ(FrameSlot::Alive(), before);
}

} // namespace
