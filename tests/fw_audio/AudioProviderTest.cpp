// Installing the audio provider, and what callers get without one.
#include "fw/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(AudioProvider, WithoutOneEveryOpenFailsWithAReason) {
    // Installing null takes the provider away, yet the getter still returns an object. Callers can
    // therefore use the result without a null check, and each open fails with a reason instead.
    fw::SetAudioProvider(nullptr);
    auto provider = fw::GetAudioProvider();
    ASSERT_TRUE(provider);
    std::string a, b, c;
    EXPECT_FALSE(provider->OpenCapture(&a));
    EXPECT_FALSE(provider->OpenPlayback(0, &b));
    EXPECT_FALSE(provider->PlayWave(
        "x.wav", [] {}, &c));
    EXPECT_EQ(a, "no audio device is installed");
    EXPECT_EQ(b, a);
    EXPECT_EQ(c, a);
    EXPECT_FALSE(provider->OpenCapture(nullptr)); // callers may ignore the reason
}

TEST(AudioProvider, InstalledProviderIsSeenByEveryThreadAndCanBeRemoved) {
    auto refusing = fw::MakeRefusingAudioProvider("switched off");
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            // The provider is fetched afresh on each pass, so a pass may fall on either side of a
            // swap. Both reasons are therefore accepted.
            while (!done) {
                std::string why;
                fw::GetAudioProvider()->OpenCapture(&why);
                EXPECT_TRUE(why == "switched off" || why == "no audio device is installed") << why;
            }
        });
    // Even passes install the provider and odd ones remove it, so the last pass, 199, leaves none
    // installed.
    for (int i = 0; i < 200; ++i)
        fw::SetAudioProvider(i % 2 ? nullptr : refusing);
    // The readers loop until this is set, so joining them first would hang.
    done = true;
    for (auto& t : readers)
        t.join();
    fw::SetAudioProvider(refusing);
    EXPECT_EQ(fw::GetAudioProvider(), refusing);
    fw::SetAudioProvider(nullptr);
    EXPECT_NE(fw::GetAudioProvider(), refusing);
}

} // namespace
