// The WAV player's end notice: it reaches the UI thread only through the
// message loop, once, and never for a playback that was stopped, replaced,
// failed or whose player is gone.
#include "fw/audio/WavePlayer.h"

#include "fw/wnd/HeadlessHost.h"
#include "fw/wnd/wnd.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A device whose end the test reports, from a thread of its own as a
// device would.
class FakeDevices : public fw::AudioProvider {
  public:
    struct Sound : fw::WaveSound {
        explicit Sound(FakeDevices* d) : devices(d) {}
        ~Sound() override { ++devices->closed; }
        FakeDevices* devices;
    };

    std::unique_ptr<fw::AudioCapture> OpenCapture(std::string*) override { return nullptr; }
    std::unique_ptr<fw::AudioPlayback> OpenPlayback(std::uint32_t, std::string*) override {
        return nullptr;
    }
    std::unique_ptr<fw::WaveSound> PlayWave(const std::string& path, std::function<void()> onEnd,
                                            std::string* error) override {
        lastEnd = onEnd;
        if (endAtOnce) onEnd();
        if (path == "missing.wav") {
            *error = "cannot read missing.wav";
            return nullptr;
        }
        return std::make_unique<Sound>(this);
    }
    // The device thread's report; called twice, as a careless device might.
    void EndFromDeviceThread() {
        std::thread([end = lastEnd] {
            end();
            end();
        }).join();
    }

    std::function<void()> lastEnd;
    bool endAtOnce = false;
    int closed = 0;
};

class WavePlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::SetUiThread();
        fw::SetHost(&host);
        fw::SetAudioProvider(devices);
    }
    void TearDown() override {
        fw::PumpUntilIdle();
        fw::SetAudioProvider(nullptr);
        fw::SetHost(nullptr);
    }
    fw::HeadlessHost host{64, 64};
    std::shared_ptr<FakeDevices> devices = std::make_shared<FakeDevices>();
    int notices = 0;
    std::function<void()> count = [this] { ++notices; };
};

TEST_F(WavePlayerTest, EndNoticeRunsOnceOnTheUiThreadAfterTheDeviceIsClosed) {
    fw::WavePlayer player;
    std::string error;
    ASSERT_TRUE(player.Play(
        "a.wav",
        [&] {
            EXPECT_TRUE(fw::IsUiThread());
            EXPECT_FALSE(player.IsPlaying());
            EXPECT_EQ(devices->closed, 1);
            ++notices;
        },
        &error));
    EXPECT_TRUE(player.IsPlaying());
    devices->EndFromDeviceThread();
    EXPECT_EQ(notices, 0); // nothing runs before the loop does
    fw::PumpUntilIdle();
    EXPECT_EQ(notices, 1);
    player.Stop(); // nothing left to close
    EXPECT_EQ(devices->closed, 1);
}

TEST_F(WavePlayerTest, NoNoticeForAPlaybackThatEndedAnotherWay) {
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<fw::WavePlayer>&)> after;
    };
    const Case cases[] = {
        {"stopped", [](auto& p) { p->Stop(); }},
        {"destroyed", [](auto& p) { p.reset(); }},
        {"replaced", [this](auto& p) { ASSERT_TRUE(p->Play("b.wav", nullptr, nullptr)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notices = 0;
        auto player = std::make_unique<fw::WavePlayer>();
        ASSERT_TRUE(player->Play("a.wav", count, nullptr));
        std::function<void()> firstEnd = devices->lastEnd;
        firstEnd();      // the notice is on its way ...
        c.after(player); // ... when the playback ends otherwise
        fw::PumpUntilIdle();
        EXPECT_EQ(notices, 0);
        firstEnd(); // a late report changes nothing either
        fw::PumpUntilIdle();
        EXPECT_EQ(notices, 0);
    }
}

TEST_F(WavePlayerTest, AFailedStartSaysWhyAndGivesNoNotice) {
    fw::WavePlayer player;
    ASSERT_TRUE(player.Play("a.wav", count, nullptr));
    std::string error;
    EXPECT_FALSE(player.Play("missing.wav", count, &error));
    EXPECT_EQ(error, "cannot read missing.wav");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(devices->closed, 1); // the earlier playback was closed first
    devices->lastEnd();
    fw::PumpUntilIdle();
    EXPECT_EQ(notices, 0);
}

TEST_F(WavePlayerTest, AnEndReportedWhileStartingStillArrives) {
    devices->endAtOnce = true; // a device that plays nothing ends at once
    fw::WavePlayer player;
    ASSERT_TRUE(player.Play("empty.wav", count, nullptr));
    fw::PumpUntilIdle();
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(player.IsPlaying());
}

} // namespace
