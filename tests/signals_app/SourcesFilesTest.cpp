// The WAVIN monitor's files in the whole program: a missing input file is
// asked for once and the file pointed out is kept (and saved), and Play Wave
// plays through the device VELMORA_AUDIO names: the file-backed device
// writes what would have been played, and without a device the user is told
// at once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/Audio.h"
#include "signals/formats/WavFile.h"
#include "signals/sources/Wave.h"
#include "signals/sources/WavInView.h"
#include "tests/signals_app/SourcesAppSupport.h"

namespace {

using namespace sigapp;

class SourcesFiles : public SourcesApp {
  protected:
    void TearDown() override {
        SourcesApp::TearDown();
        unsetenv("VELMORA_AUDIO");
        fw::SetAudioProvider(nullptr);
    }

    // A schematic with one WAVIN part reading `stored`, and a mono 8-bit
    // file at `actual`.
    void BuildWavIn(const fs::path& stored, const fs::path& actual) {
        fs::create_directories(actual.parent_path());
        const double v[] = {-100, -50, 0, 50, 100, 127, -128, 3};
        ASSERT_EQ(sigformats::WriteWave(actual.string().c_str(), 8000, 8, 1, v, nullptr, 8),
                  sigformats::WavStatus::Ok);
        Build("wavin", [&](testkit::SchematicBuilder& b, std::map<std::string, CString>& p) {
            p["wavin"] = b.Place("WAVIN", 0, 0);
            Set(b, "WAVIN", p["wavin"], 2, stored.string().c_str());
            Set(b, "WAVIN", p["wavin"], 3, stored.filename().string().c_str());
        });
    }
    SampleFileParams Record() {
        return app->SchematicDocument()->m_params.GetParams<SampleFileParams>("WAVIN",
                                                                              parts["wavin"]);
    }
    CWavInView* View() { return dynamic_cast<CWavInView*>(Monitor("CWavInView", parts["wavin"])); }
};

TEST_F(SourcesFiles, AMissingFileIsAskedForOnceAndTheFileFoundIsKept) {
    const fs::path found = dir / "found" / "In.wav";
    BuildWavIn(dir / "gone" / "In.wav", found);
    const int rc = RunScript("relocate", R"(
answer-file @DIR@/wavin.VL2
command 32851
click @wavin@
answer-file @DIR@/found/In.wav
command 32841
expect-box In.wav can not be found!!  
screenshot @DIR@/relocated.png
command 32866
)");
    ASSERT_EQ(rc, 0) << Log("relocate");
    // One box, then the monitor reads the file pointed out.
    const std::string log = Log("relocate");
    EXPECT_EQ(log.find("can not be found"), log.rfind("can not be found")) << log;
    EXPECT_EQ(Record().str[2], found.string().c_str());
    EXPECT_EQ(Record().str[3], "In.wav");
    EXPECT_EQ(Record().str[11], "8"); // the header of the file found
    CWavInView* view = View();
    ASSERT_NE(view, nullptr);
    const Picture pic = Shot("relocated.png");
    // 8 samples over the width, peak 128: sample 4 (100) at column 250, 78
    // units up.
    const CPoint o = OnScreen(view, {90, 170});
    EXPECT_EQ(pic.At(o.x + 250, o.y - 78), 0x0000FFu);
    EXPECT_TRUE(ShowsText(pic, view, {10, 35},
                          "Sampling frequency:8000, Bits:8, Channels:1, Samples in 1ch:8, "
                          "Time length:1.0e-03[s]"));
    // The new place is a parameter change: saved with the schematic.
    EXPECT_FALSE(app->SchematicDocument()->IsModified());
    EXPECT_NE(ReadFile(dir / "wavin.VL2").find(found.string()), std::string::npos);
}

TEST_F(SourcesFiles, PlayWaveWritesWhatTheFileDeviceWouldHavePlayed) {
    const fs::path file = dir / "tone.wav";
    BuildWavIn(file, file);
    const fs::path played = dir / "played.wav";
    setenv("VELMORA_AUDIO", ("file:wave=" + played.string() + ",pace=fast").c_str(), 1);
    platform::InstallAudio();
    const int rc = RunScript("play", R"(
answer-file @DIR@/wavin.VL2
command 32851
click @wavin@
command 32841
command 32847
idle
)");
    ASSERT_EQ(rc, 0) << Log("play");
    EXPECT_EQ(Log("play"), "");
    // The device wrote the file it played, a canonical WAV file like ours.
    EXPECT_EQ(ReadFile(played), ReadFile(file));
    // The end of the file closed the device and cleared the playing flag.
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->m_bPlaying, 0);
    EXPECT_FALSE(g_wave.IsPlaying());
}

TEST_F(SourcesFiles, PlayWaveWithoutASoundDeviceSaysSoAtOnce) {
    const fs::path file = dir / "tone.wav";
    BuildWavIn(file, file);
    setenv("VELMORA_AUDIO", "none", 1);
    platform::InstallAudio();
    const int rc = RunScript("nodevice", R"(
answer-file @DIR@/wavin.VL2
command 32851
click @wavin@
command 32841
command 32847
expect-box audio is switched off (VELMORA_AUDIO=none)
)");
    ASSERT_EQ(rc, 0) << Log("nodevice");
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->m_bPlaying, 0);
    EXPECT_FALSE(g_wave.IsPlaying());
}

} // namespace
