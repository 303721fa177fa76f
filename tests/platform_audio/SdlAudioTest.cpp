// SDL audio.  Without a sound device every open fails at once with SDL's
// reason and leaves no thread; SDL's disk driver (which reads and writes
// raw files at a pace it is told) stands in for a sound card to show the
// streams and WAV playback working through SDL.
#include "platform/audio/Audio.h"

#include "AudioTestSupport.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace audiotest;
using fw::AudioBlock;
using fw::AudioResult;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = fw::kAudioBlockFrames;

TEST(SdlAudio, WithoutADeviceEveryOpenFailsAtOnceWithTheReason) {
    struct Case {
        const char* what;
        const char* driver;
        const char* sdlSays; // a part of SDL's own text
    };
    const Case cases[] = {
        {"ALSA without the device", "alsa", "ALSA"},
        {"a driver SDL does not have", "velmora-no-such-driver", "velmora-no-such-driver"},
    };
    ScratchDir dir;
    WriteFile(dir / "a.wav", WavFile(1, 2, 48000, 16, Samples16(NumberedFrames(100))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvScope env;
        env.Set("SDL_AUDIODRIVER", c.driver);
        env.Set("AUDIODEV", "velmora-no-such-device");
        const int threads = ThreadCount();
        auto devices = platform::MakeSdlAudioProvider();
        std::string capture, playback, wave;
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(devices->OpenCapture(&capture));
        EXPECT_FALSE(devices->OpenPlayback(0, &playback));
        EXPECT_FALSE(devices->PlayWave(
            dir / "a.wav", [] {}, &wave));
        // Milliseconds here; the bound only catches a hang.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
        EXPECT_NE(capture.find("cannot open the sound capture device ("), std::string::npos)
            << capture;
        EXPECT_NE(playback.find("cannot open the sound output device ("), std::string::npos)
            << playback;
        EXPECT_NE(wave.find("cannot open the sound output device ("), std::string::npos) << wave;
        EXPECT_NE(capture.find(c.sdlSays), std::string::npos) << capture;
        EXPECT_EQ(ThreadCount(), threads);
    }
}

TEST(SdlAudio, AWavFileThatCannotBeReadIsReportedBeforeAnyDevice) {
    EnvScope env;
    env.Set("SDL_AUDIODRIVER", "velmora-no-such-driver");
    ScratchDir dir;
    WriteFile(dir / "text.wav", {'t', 'e', 'x', 't'});
    std::string error;
    EXPECT_FALSE(platform::MakeSdlAudioProvider()->PlayWave(
        dir / "text.wav", [] {}, &error));
    EXPECT_NE(error.find("cannot read the WAV file " + dir / "text.wav"), std::string::npos)
        << error;
}

// SDL's disk driver: capture reads SDL_DISKAUDIOFILEIN, output goes to
// SDL_DISKAUDIOFILE, one device period every SDL_DISKAUDIODELAY ms.
class SdlDiskAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILEIN", dir / "in.raw");
        env.Set("SDL_DISKAUDIOFILE", dir / "out.raw");
        env.Set("SDL_DISKAUDIODELAY", "2");
        // The driver warns on every open that it is not a sound card.
        SDL_LogGetOutputFunction(&savedLog, &savedLogData);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    }
    void TearDown() override { SDL_LogSetOutputFunction(savedLog, savedLogData); }
    SDL_LogOutputFunction savedLog = nullptr;
    void* savedLogData = nullptr;
    ScratchDir dir;
    EnvScope env;
    std::shared_ptr<fw::AudioProvider> devices = platform::MakeSdlAudioProvider();
};

TEST_F(SdlDiskAudio, CaptureDeliversTheDeviceFramesInBlocks) {
    WriteFile(dir / "in.raw", Samples16(NumberedFrames(16 * kFrames)));
    std::string error;
    auto capture = devices->OpenCapture(&error);
    ASSERT_TRUE(capture) << error;
    // The queue keeps the two newest blocks, so a reader the machine holds
    // back loses the older ones, and counts them.  What it reads are whole
    // device blocks in the device's order.
    AudioBlock b;
    int next = 0;
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(capture->ReadBlock(b, 5000), AudioResult::Ok);
        const int n = BlockNumber(b);
        EXPECT_EQ(b, NumberedBlock(n)) << "read " << k;
        EXPECT_GE(n, next) << "read " << k;
        next = n + 1;
    }
    EXPECT_GE(capture->GetDroppedBlocks(), static_cast<std::uint64_t>(next - 4));
}

TEST_F(SdlDiskAudio, PlaybackPlaysTwoBlocksOfSilenceThenTheBlocksInOrder) {
    std::string error;
    {
        auto playback = devices->OpenPlayback(0, &error);
        ASSERT_TRUE(playback) << error;
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(playback->WriteBlock(NumberedBlock(k + 1), 5000), AudioResult::Ok);
        // Closing drops what is still queued: two more blocks push the
        // four out.
        for (int k = 0; k < 2; ++k)
            ASSERT_EQ(playback->WriteBlock(AudioBlock{}, 5000), AudioResult::Ok);
    }
    const Bytes out = ReadFile(dir / "out.raw");
    const Bytes blocks = Samples16(NumberedFrames(4 * kFrames, kFrames));
    ASSERT_GE(out.size(), 16384u + blocks.size());
    EXPECT_TRUE(
        std::all_of(out.begin(), out.begin() + 16384, [](std::uint8_t v) { return v == 0; }));
    // The device pulls at its own pace: on a busy machine it may pull before
    // a block is queued and play silence in between.  What it played of the
    // blocks comes in their order, none lost or repeated.
    Bytes played;
    for (size_t i = 16384; i + 4 <= out.size(); i += 4)
        if (out[i] || out[i + 1] || out[i + 2] || out[i + 3])
            played.insert(played.end(), out.begin() + i, out.begin() + i + 4);
    EXPECT_EQ(played, blocks);
}

TEST_F(SdlDiskAudio, AWavFilePlaysToItsEndAndTellsSo) {
    const Bytes data = Samples16(NumberedFrames(3000, 1));
    WriteFile(dir / "a.wav", WavFile(1, 2, 48000, 16, data));
    std::mutex lock;
    std::condition_variable changed;
    int ends = 0;
    std::string error;
    auto sound = devices->PlayWave(
        dir / "a.wav",
        [&] {
            std::lock_guard<std::mutex> g(lock);
            ++ends;
            changed.notify_all();
        },
        &error);
    ASSERT_TRUE(sound) << error;
    {
        std::unique_lock<std::mutex> lk(lock);
        changed.wait_for(lk, std::chrono::seconds(5), [&] { return ends > 0; });
    }
    sound.reset();
    EXPECT_EQ(ends, 1);
    // SDL writes silence while a freshly opened device is still paused, so
    // on a busy machine the file may start with a period of it.  The file's
    // own frames (the first one not zero) then follow whole and in order.
    const Bytes out = ReadFile(dir / "out.raw");
    size_t start = 0;
    while (start + 4 <= out.size() &&
           !(out[start] || out[start + 1] || out[start + 2] || out[start + 3]))
        start += 4;
    ASSERT_GE(out.size() - start, data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin() + start));
}

// SDL lets a closing output device drain for two periods (85 ms), so
// playback is opened fewer times than capture.
TEST_F(SdlDiskAudio, OpeningAndClosingRepeatedlyLeavesNoThreadBehind) {
    WriteFile(dir / "in.raw", Samples16(NumberedFrames(kFrames)));
    const int threads = ThreadCount();
    for (int i = 0; i < 100; ++i) {
        std::string error;
        auto capture = devices->OpenCapture(&error);
        ASSERT_TRUE(capture) << error;
        if (i % 10 == 0) {
            auto playback = devices->OpenPlayback(0, &error);
            ASSERT_TRUE(playback) << error;
        }
    }
    EXPECT_EQ(ThreadCount(), threads);
}

} // namespace
