// VELMORA_AUDIO: which devices a setting selects, and that a setting that
// cannot be read never falls back to the sound card.
#include "platform/audio/Audio.h"
#include "platform/audio/FileAudio.h"

#include "AudioTestSupport.h"

namespace {

using platform::FileAudioConfig;
using Pace = FileAudioConfig::Pace;

TEST(AudioSetting, FileItemsByKeyOrByPosition) {
    struct Case {
        const char* items;
        FileAudioConfig expected;
    };
    // Items without a key fill capture, playback and wave in that order. Keyed and empty items use
    // up no position, so in "in.wav,pace=realtime,,out.wav" the last item is still the playback
    // file. A space inside a path is kept.
    const Case cases[] = {
        {"in.wav,out.wav", {"in.wav", "out.wav", "", Pace::RealTime}},
        {"in.wav,out.wav,played.wav", {"in.wav", "out.wav", "played.wav", Pace::RealTime}},
        {"playback=o.wav,pace=lockstep", {"", "o.wav", "", Pace::Lockstep}},
        {"wave=w.wav,capture=/tmp/a b.wav,pace=fast", {"/tmp/a b.wav", "", "w.wav", Pace::Fast}},
        {"in.wav,pace=realtime,,out.wav", {"in.wav", "out.wav", "", Pace::RealTime}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        FileAudioConfig got;
        // Starting from a pace other than the expected one shows that the parser writes the field
        // even when the setting does not mention it.
        got.pace = Pace::Fast; // every field is set by the parse
        std::string error;
        ASSERT_TRUE(platform::ParseFileAudioItems(c.items, &got, &error)) << error;
        EXPECT_EQ(got.capture, c.expected.capture);
        EXPECT_EQ(got.playback, c.expected.playback);
        EXPECT_EQ(got.wave, c.expected.wave);
        EXPECT_EQ(got.pace, c.expected.pace);
    }
}

TEST(AudioSetting, SettingsThatNameNoDeviceAreRefusedWithTheReason) {
    struct Case {
        const char* setting;
        const char* reason;
    };
    // These cover an unknown value, an unknown key, a fourth file where only three positions
    // exist, and an unknown kind of device.
    const Case cases[] = {
        {"file:pace=slow", "VELMORA_AUDIO: unknown pace \"slow\" (realtime, fast or lockstep)"},
        {"file:in=a.wav", "VELMORA_AUDIO: unknown item \"in\" (capture, playback, wave or pace)"},
        {"file:a,b,c,d", "VELMORA_AUDIO: too many files in \"a,b,c,d\""},
        {"pulse", "VELMORA_AUDIO: unknown setting \"pulse\" (sdl, none or file:...)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        std::string error;
        EXPECT_FALSE(platform::MakeAudioProvider(c.setting, &error));
        EXPECT_EQ(error, c.reason);

        // Installed from the environment, it refuses every open with it.
        audiotest::EnvScope env;
        // The variable must be set before InstallAudio runs. The scope ends with each pass of the
        // loop, so the old value is back before the next case.
        env.Set("VELMORA_AUDIO", c.setting);
        platform::InstallAudio();
        std::string why;
        // Installing succeeds quietly even for a bad setting; the reason only surfaces when a
        // device is opened.
        EXPECT_FALSE(fw::GetAudioProvider()->OpenPlayback(0, &why));
        EXPECT_EQ(why, c.reason);
    }
    // The provider is shared by the whole process, so it is cleared to keep the last refusing one
    // from reaching other tests.
    fw::SetAudioProvider(nullptr);
}

TEST(AudioSetting, SelectsTheDevicesItNames) {
    std::string error;
    // An empty setting and "sdl" are only checked to yield a provider; no device is opened, so the
    // test needs no sound card.
    EXPECT_TRUE(platform::MakeAudioProvider("", &error));
    EXPECT_TRUE(platform::MakeAudioProvider("sdl", &error));
    auto none = platform::MakeAudioProvider("none", &error);
    ASSERT_TRUE(none);
    // "none" is a valid setting and gives a provider, but opening a device through it fails with a
    // reason.
    EXPECT_FALSE(none->OpenCapture(&error));
    EXPECT_EQ(error, "audio is switched off (VELMORA_AUDIO=none)");

    // Declared before the capture device, so it is destroyed after it and the folder goes only
    // once this function's handles are released.
    audiotest::ScratchDir dir;
    audiotest::WriteFile(dir / "in.wav",
                         audiotest::WavFile(1, 2, 48000, 16, audiotest::Samples16({1, 2})));
    audiotest::EnvScope env;
    // The / binds tighter than +, so each path is joined to the folder first. The input file comes
    // first and is therefore the capture, the other the playback.
    env.Set("VELMORA_AUDIO", "file:" + dir / "in.wav" + "," + dir / "out.wav" + ",pace=fast");
    platform::InstallAudio();
    auto installed = fw::GetAudioProvider();
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::FileAudioProvider>(installed));
    auto capture = installed->OpenCapture(&error);
    ASSERT_TRUE(capture) << error;
    fw::AudioBlock b;
    EXPECT_EQ(capture->ReadBlock(b, 0), fw::AudioResult::Ok);
    // The file holds a single stereo frame, left 1 and right 2, so only the first two samples of
    // the block are compared.
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 2);
    fw::SetAudioProvider(nullptr);
}

} // namespace
