// The file-backed audio device: what capture reads and playback writes,
// block for block; the lockstep pace that makes a duplex run repeatable;
// real-time pace; stop requests; what it refuses; no threads or files left.
#include "platform/audio/FileAudio.h"

#include "AudioTestSupport.h"

#include "fw/audio/WavePlayer.h"
#include "fw/wnd/HeadlessHost.h"
#include "fw/wnd/wnd.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace audiotest;
using fw::AudioBlock;
using fw::AudioResult;
using platform::FileAudioConfig;
using platform::FileAudioProvider;
using Pace = FileAudioConfig::Pace;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = fw::kAudioBlockFrames;
constexpr auto kBlockTime = std::chrono::microseconds(42667); // 2048 / 48000 s

Bytes Stereo16Wav(const std::vector<std::int16_t>& samples, const Bytes& before = {}) {
    return WavFile(1, 2, 48000, 16, Samples16(samples), before);
}

// A LIST chunk of odd size, with its pad byte, ahead of the data.
const Bytes kListChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};

std::shared_ptr<FileAudioProvider> Provider(const ScratchDir& dir, Pace pace) {
    FileAudioConfig c;
    c.capture = dir / "in.wav";
    c.playback = dir / "out.wav";
    c.wave = dir / "wave.wav";
    c.pace = pace;
    return std::make_shared<FileAudioProvider>(c);
}

TEST(FileAudio, CaptureBlocksWrittenToPlaybackGiveTheInputBack) {
    struct Case {
        const char* what;
        int frames;
        Bytes before;
    };
    const Case cases[] = {
        {"three whole blocks of a canonical file", 3 * kFrames, {}},
        {"a LIST chunk and a last block of 1024 frames", 2 * kFrames + 1024, kListChunk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const auto frames = NumberedFrames(c.frames);
        WriteFile(dir / "in.wav", Stereo16Wav(frames, c.before));
        auto devices = Provider(dir, Pace::Fast);
        std::string error;
        {
            auto capture = devices->OpenCapture(&error);
            ASSERT_TRUE(capture) << error;
            auto playback = devices->OpenPlayback(0, &error);
            ASSERT_TRUE(playback) << error;
            AudioBlock b;
            while (capture->ReadBlock(b, 0) == AudioResult::Ok)
                ASSERT_EQ(playback->WriteBlock(b, 0), AudioResult::Ok);
            EXPECT_EQ(capture->ReadBlock(b, 10), AudioResult::Timeout); // the file is read
        }
        // The last block is filled up with silence.
        auto expected = frames;
        expected.resize(2 * 3 * kFrames, 0);
        EXPECT_EQ(ReadFile(dir / "out.wav"), Stereo16Wav(expected));
        const auto counts = devices->GetCounts();
        EXPECT_EQ(counts.captured, 3u);
        EXPECT_EQ(counts.played, 3u);
        EXPECT_TRUE(counts.inputEnded);
    }
}

// The shape of the real-time threads: one publishes each captured block,
// the other plays the block it computed before and then computes the next
// from the newest published one; here the computation is a delay of one
// frame whose state carries from block to block.
TEST(FileAudio, LockstepDuplexRunIsExactBlockForBlock) {
    constexpr int kBlocks = 5;
    ScratchDir dir;
    const auto input = NumberedFrames(kBlocks * kFrames, 1);
    WriteFile(dir / "in.wav", Stereo16Wav(input));
    auto devices = Provider(dir, Pace::Lockstep);

    std::mutex lock;
    AudioBlock latest{}; // zeros before the first capture
    std::string error;
    auto capture = devices->OpenCapture(&error);
    ASSERT_TRUE(capture) << error;
    std::jthread capturing([&](std::stop_token stop) {
        AudioBlock b;
        while (!stop.stop_requested())
            if (capture->ReadBlock(b, 1000, stop) == AudioResult::Ok) {
                std::lock_guard<std::mutex> g(lock);
                latest = b;
            }
    });
    // Capture holds until a playback is open, however long that takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(devices->GetCounts().captured, 0u);

    auto playback = devices->OpenPlayback(capture->GetPosition(), &error);
    ASSERT_TRUE(playback) << error;
    std::jthread playing([&](std::stop_token stop) {
        AudioBlock next{}, in;
        std::int16_t carry[2] = {0, 0};
        while (!stop.stop_requested()) {
            if (playback->WriteBlock(next, 1000, stop) != AudioResult::Ok) continue;
            {
                std::lock_guard<std::mutex> g(lock);
                in = latest;
            }
            next[0] = carry[0];
            next[1] = carry[1];
            std::copy(in.begin(), in.end() - 2, next.begin() + 2);
            carry[0] = in[in.size() - 2];
            carry[1] = in[in.size() - 1];
        }
    });
    for (int waited = 0; waited < 10000; ++waited) {
        const auto counts = devices->GetCounts();
        if (counts.inputEnded && counts.played == kBlocks + 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // room for a block too many
    playing.request_stop();
    capturing.request_stop();
    playing.join();
    capturing.join();
    playback.reset();
    capture.reset();

    // A block of silence (what was written before anything was computed),
    // then the whole input one frame late.
    std::vector<std::int16_t> expected(2 * (kFrames + 1), 0);
    expected.insert(expected.end(), input.begin(), input.end() - 2);
    EXPECT_EQ(ReadFile(dir / "out.wav"), Stereo16Wav(expected));
    EXPECT_EQ(devices->GetCounts().played, static_cast<std::uint64_t>(kBlocks + 1));
}

TEST(FileAudio, RealTimePaceAndALateReaderLosingOldBlocks) {
    ScratchDir dir;
    WriteFile(dir / "in.wav", Stereo16Wav(NumberedFrames(16 * kFrames)));
    auto devices = Provider(dir, Pace::RealTime);
    std::string error;
    const Clock::time_point opened = Clock::now();
    auto capture = devices->OpenCapture(&error);
    ASSERT_TRUE(capture) << error;
    auto playback = devices->OpenPlayback(4096, &error); // half a block into the ring
    ASSERT_TRUE(playback) << error;

    // Playback: room for the first block once the first half block of
    // silence has played, then one block per block time.
    Clock::duration wrote4;
    std::thread writer([&] {
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(playback->WriteBlock(NumberedBlock(k), 5000), AudioResult::Ok);
        wrote4 = Clock::now() - opened;
    });

    // Capture: after sleeping through more than four blocks, the reader
    // gets the older of the two newest complete blocks.
    std::this_thread::sleep_for(4 * kBlockTime + kBlockTime / 2);
    AudioBlock b;
    ASSERT_EQ(capture->ReadBlock(b, 5000), AudioResult::Ok);
    const int first = BlockNumber(b);
    EXPECT_GE(first, 2);
    EXPECT_EQ(capture->GetDroppedBlocks(), static_cast<std::uint64_t>(first));
    int last = first, reads = 1;
    while (last < 7) {
        ASSERT_EQ(capture->ReadBlock(b, 5000), AudioResult::Ok);
        EXPECT_GT(BlockNumber(b), last);
        last = BlockNumber(b);
        ++reads;
    }
    const Clock::duration read8 = Clock::now() - opened;
    writer.join();
    // Block 7 is complete when eight blocks of time have passed.
    EXPECT_GE(read8, 8 * kBlockTime - std::chrono::milliseconds(1));
    EXPECT_GE(wrote4, 3 * kBlockTime + kBlockTime / 2 - std::chrono::milliseconds(1));
    // Every block up to the last one read was either read or counted lost.
    EXPECT_EQ(capture->GetDroppedBlocks(), static_cast<std::uint64_t>(last + 1 - reads));
}

TEST(FileAudio, AStopWakesAReaderAndAWriterThatWouldWaitForever) {
    ScratchDir dir;
    WriteFile(dir / "in.wav", Stereo16Wav(NumberedFrames(kFrames)));
    // In lockstep a capture without a playback, and a playback without a
    // capture, have nothing to go by.
    auto forCapture = Provider(dir, Pace::Lockstep);
    auto forPlayback = Provider(dir, Pace::Lockstep);
    std::string error;
    auto capture = forCapture->OpenCapture(&error);
    ASSERT_TRUE(capture) << error;
    auto playback = forPlayback->OpenPlayback(0, &error);
    ASSERT_TRUE(playback) << error;
    AudioResult read = AudioResult::Ok, written = AudioResult::Ok;
    std::stop_source stop;
    std::thread reader([&] {
        AudioBlock b;
        read = capture->ReadBlock(b, 20000, stop.get_token());
    });
    std::thread writer(
        [&] { written = playback->WriteBlock(AudioBlock{}, INFINITE, stop.get_token()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.request_stop();
    reader.join();
    writer.join();
    EXPECT_EQ(read, AudioResult::Stopped);
    EXPECT_EQ(written, AudioResult::Stopped);
}

TEST(FileAudio, RefusesWhatItCannotServeAndSaysWhy) {
    ScratchDir dir;
    WriteFile(dir / "44k.wav", WavFile(1, 2, 44100, 16, Samples16(NumberedFrames(10))));
    WriteFile(dir / "mono.wav", WavFile(1, 1, 48000, 16, Samples16({1, 2, 3})));
    WriteFile(dir / "text.wav", {'h', 'e', 'l', 'l', 'o'});
    WriteFile(dir / "good.wav", Stereo16Wav(NumberedFrames(10)));
    struct Case {
        const char* what;
        std::string capture, playback;
        bool openCapture;
        std::string reason; // a part of the message
    };
    const Case cases[] = {
        {"missing capture file", dir / "none.wav", "", true, dir / "none.wav"},
        {"capture at 44100 Hz", dir / "44k.wav", "", true,
         "44100 Hz, 16-bit, 2 channel(s); capture needs 48000 Hz"},
        {"mono capture", dir / "mono.wav", "", true, "1 channel(s)"},
        {"not a WAV file", dir / "text.wav", "", true, dir / "text.wav"},
        {"no capture file set", "", "", true, "no capture file"},
        {"no playback file set", "", "", false, "no playback file"},
        {"playback into a missing folder", "", dir / "gone/out.wav", false, "gone/out.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileAudioConfig config;
        config.capture = c.capture;
        config.playback = c.playback;
        FileAudioProvider devices(config);
        std::string error;
        if (c.openCapture)
            EXPECT_FALSE(devices.OpenCapture(&error));
        else
            EXPECT_FALSE(devices.OpenPlayback(0, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // One capture and one playback at a time.
    FileAudioConfig config;
    config.capture = dir / "good.wav";
    config.playback = dir / "out.wav";
    FileAudioProvider devices(config);
    auto capture = devices.OpenCapture(nullptr);
    auto playback = devices.OpenPlayback(0, nullptr);
    ASSERT_TRUE(capture && playback);
    std::string a, b;
    EXPECT_FALSE(devices.OpenCapture(&a));
    EXPECT_FALSE(devices.OpenPlayback(0, &b));
    EXPECT_EQ(a, "the capture file device is already open");
    EXPECT_EQ(b, "the playback file device is already open");
    playback.reset();
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"44k.wav", "good.wav", "mono.wav", "out.wav", "text.wav"}));
}

// Waits for a notice from another thread, for at most a few seconds.
class Notice {
  public:
    std::function<void()> Callback() {
        return [this] {
            std::lock_guard<std::mutex> g(m_lock);
            ++m_count;
            m_changed.notify_all();
        };
    }
    int WaitForOne() {
        std::unique_lock<std::mutex> lk(m_lock);
        m_changed.wait_for(lk, std::chrono::seconds(5), [this] { return m_count > 0; });
        return m_count;
    }
    int Count() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_count;
    }

  private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_count = 0;
};

TEST(FileAudio, WavePlaybackWritesWhatWouldHaveBeenPlayed) {
    ScratchDir dir;
    // 8-bit mono, odd length, a LIST chunk: the played file is canonical.
    const Bytes samples = {0x80, 0x10, 0xF0, 0x7F, 0x81};
    WriteFile(dir / "odd.wav", WavFile(1, 1, 11025, 8, samples, kListChunk));
    auto fast = Provider(dir, Pace::Fast);
    Notice ended;
    std::string error;
    auto sound = fast->PlayWave(dir / "odd.wav", ended.Callback(), &error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(ended.Count(), 1); // played at once
    sound.reset();
    EXPECT_EQ(ended.Count(), 1);
    EXPECT_EQ(ReadFile(dir / "wave.wav"), WavFile(1, 1, 11025, 8, samples));

    // At real-time pace: a sound stopped early has written what had played
    // by then, and tells no end.
    std::vector<std::int16_t> second(2 * 48000);
    for (std::size_t i = 0; i < second.size(); ++i)
        second[i] = static_cast<std::int16_t>(i);
    WriteFile(dir / "second.wav", Stereo16Wav(second));
    auto paced = Provider(dir, Pace::RealTime);
    Notice stopped;
    sound = paced->PlayWave(dir / "second.wav", stopped.Callback(), &error);
    ASSERT_TRUE(sound) << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sound.reset();
    EXPECT_EQ(stopped.Count(), 0);
    const Bytes part = ReadFile(dir / "wave.wav");
    ASSERT_GE(part.size(), 44u + 4 * 2400); // at least 50 ms of frames
    ASSERT_LT(part.size(), 44u + 4 * 48000);
    const Bytes all = Samples16(second);
    EXPECT_TRUE(std::equal(part.begin() + 44, part.end(), all.begin()));
    std::vector<std::int16_t> played(second.begin(), second.begin() + (part.size() - 44) / 2);
    EXPECT_EQ(part, Stereo16Wav(played));

    // ... and one left to play to its end tells so, from its own thread.
    WriteFile(dir / "short.wav", Stereo16Wav(NumberedFrames(960))); // 20 ms
    Notice done;
    sound = paced->PlayWave(dir / "short.wav", done.Callback(), &error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(done.WaitForOne(), 1);
    sound.reset();
    EXPECT_EQ(ReadFile(dir / "wave.wav"), Stereo16Wav(NumberedFrames(960)));

    std::string missing;
    EXPECT_FALSE(paced->PlayWave(dir / "none.wav", done.Callback(), &missing));
    EXPECT_NE(missing.find(dir / "none.wav"), std::string::npos) << missing;
    FileAudioConfig noWave;
    EXPECT_FALSE(FileAudioProvider(noWave).PlayWave(dir / "short.wav", done.Callback(), &missing));
    EXPECT_NE(missing.find("no WAV playback file"), std::string::npos) << missing;
}

// The player the monitors use, on this device: the end told by the
// device's timer thread reaches the UI thread through the message loop.
TEST(FileAudio, WavePlayerTellsTheEndOnTheUiThread) {
    ScratchDir dir;
    WriteFile(dir / "short.wav", Stereo16Wav(NumberedFrames(480))); // 10 ms
    fw::HeadlessHost host(64, 64);
    fw::SetUiThread();
    fw::SetHost(&host);
    fw::SetAudioProvider(Provider(dir, Pace::RealTime));
    int ends = 0;
    {
        fw::WavePlayer player;
        std::string error;
        ASSERT_TRUE(player.Play(
            dir / "short.wav", [&] { ++ends; }, &error))
            << error;
        for (int waited = 0; waited < 5000 && ends == 0; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            fw::PumpUntilIdle();
        }
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(player.IsPlaying());
    }
    EXPECT_EQ(ReadFile(dir / "wave.wav"), Stereo16Wav(NumberedFrames(480)));
    fw::SetAudioProvider(nullptr);
    fw::SetHost(nullptr);
}

TEST(FileAudio, OpeningAndClosing100TimesLeavesNoThreadOrFileBehind) {
    ScratchDir dir;
    WriteFile(dir / "in.wav", Stereo16Wav(NumberedFrames(kFrames)));
    WriteFile(dir / "long.wav", Stereo16Wav(NumberedFrames(48000)));
    const int threads = ThreadCount();
    // Real-time pace: the one where a WAV playback runs a timer thread.
    auto devices = Provider(dir, Pace::RealTime);
    for (int i = 0; i < 100; ++i) {
        std::string error;
        auto capture = devices->OpenCapture(&error);
        auto playback = devices->OpenPlayback(0, &error);
        auto sound = devices->PlayWave(
            dir / "long.wav", [] {}, &error);
        ASSERT_TRUE(capture && playback && sound) << error;
    }
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.wav", "long.wav", "out.wav", "wave.wav"}));
}

} // namespace
