// The TXTOUT and WAVOUT monitors over small diagrams written straight into
// the parameter store, fed by stand-in sources: what a drawing shows and
// keeps, the files Save Text and Save Wave write (byte for byte, the header
// from what is written), the saves refused (no signal, the chain's own input
// file), the temporary file and playback of WAVOUT.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fw/audio/AudioDevice.h"
#include "fw/wnd/Automation.h"
#include "schematic/PelkDoc.h"
#include "signals/sinks/TxtOutView.h"
#include "signals/sinks/WavOutView.h"
#include "tests/signals/SinkTestSupport.h"

namespace {

using namespace sink_test;

constexpr COLORREF kRed = RGB(255, 0, 0);

// A canonical PCM WAV file, built field by field as the RIFF format lays it
// out: "RIFF", 36 + data size, "WAVE", a 16-byte "fmt " chunk (tag 1,
// channels, rate, byte rate, block align, bits), "data", data size, samples.
std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
std::string Wav(int rate, int bits, int channels, const std::string& data) {
    const int align = channels * bits / 8;
    return "RIFF" + Le(36 + data.size(), 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) +
           Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2) +
           "data" + Le(data.size(), 4) + data;
}
std::string S16(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += Le(static_cast<std::uint16_t>(v), 2);
    return s;
}
std::string U8(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

class SinkMonitorTest : public SinkFixture {
  protected:
    // SG1 -> MP1 (x gain) -> sink, the sink writing to `file` in the test's
    // folder.
    void Chain(const char* sink, const char* sinkNo, const char* gain, const char* file) {
        Part("SIGGEN", "SG1");
        Part("MULTIP", "MP1", {{1, "SG1"}, {9, gain}});
        Part(sink, sinkNo, {{1, "MP1"}});
        Str(sink, sinkNo, 2) = (dir / file).string();
        Str(sink, sinkNo, 3) = file;
    }
    // The blue trace a drawing of the monitor draws, as (x0, y0, x1, y1).
    template <class V> std::vector<std::array<int, 4>> Trace(V* v) {
        Drawing d;
        v->OnDraw(&d.dc);
        std::vector<std::array<int, 4>> out;
        for (const fw::GdiRecord& r : d.dc.RecordsOf(fw::GdiCall::LineTo))
            if (r.penColour == RGB(0, 0, 255))
                out.push_back({r.logical[0].x, r.logical[0].y, r.logical[1].x, r.logical[1].y});
        return out;
    }
    // What a drawing of the monitor writes.
    template <class V> std::vector<Drawing::Text> Draw(V* v) {
        Drawing d;
        v->OnDraw(&d.dc);
        return d.Texts();
    }
};

TEST_F(SinkMonitorTest, TxtOutShowsTheSignalAndSavesItOneNumberALine) {
    Signals()["SG1"] = {8000, 16, {0.5, -1.25, 3.0, 1e-7}};
    Chain("TXTOUT", "TO1", "2", "out.txt");
    auto* v = Monitor<CTxtOutView>("TO1");
    const std::vector<Drawing::Text> d = Draw(v);
    // 4 samples at 8000 Hz last 0.0005 s.
    EXPECT_TRUE(Has(d, "Parts Name:TXTOUT(Text File Output), Parts Number:TO1"));
    EXPECT_TRUE(Has(d, "Sampling frequency:8000, Samples:4, Time length:5.0e-04[s]"));
    EXPECT_EQ(Str("TXTOUT", "TO1", 8), "8000");
    EXPECT_EQ(Str("TXTOUT", "TO1", 11), "4");
    EXPECT_EQ(Str("TXTOUT", "TO1", 14), "1");
    // The automatic scale is the source's peak, not the doubled output's.
    EXPECT_DOUBLE_EQ(doc->m_dAutoYRange, 3.0);

    v->OnSaveText();
    EXPECT_EQ(ReadFile(dir / "out.txt"), "1.000000\r\n-2.500000\r\n6.000000\r\n0.000000\r\n");
    EXPECT_TRUE(Boxes().empty());
}

// The header describes what is written: the signal of the last run, whatever
// the record strings that mirror it say by the time of the save.
TEST_F(SinkMonitorTest, WavOutWritesTheHeaderOfWhatItWrites) {
    struct Case {
        const char* what;
        TestSignal signal;
        std::string file;
    };
    const Case cases[] = {
        {"16-bit mono, clipped and truncated toward zero",
         {22050, 16, {100.7, -200.2, 40000, -40000}},
         Wav(22050, 16, 1, S16({100, -200, 32767, -32768}))},
        {"8-bit stereo, left first, stored as value + 128",
         {11025, 8, {0, 127, -128, 200}, {1, -1, 50.9, -300}, 2},
         Wav(11025, 8, 2, U8({128, 129, 255, 127, 0, 178, 255, 0}))},
    };
    for (const Case& c : cases) {
        Signals()["SG1"] = c.signal;
        Chain("WAVOUT", "WO1", "1", "out.wav");
        auto* v = Monitor<CWavOutView>("WO1");
        Draw(v);
        // Strings 8 to 14 mirror the descriptor: rate, bits, channels,
        // samples per channel, total and data size, selected channel.
        const int channels = c.signal.right.empty() ? 1 : 2;
        const int data = 4 * channels * c.signal.bits / 8;
        const int mirrored[] = {c.signal.rate, c.signal.bits, channels,         4,
                                data + 36,     data,          c.signal.selected};
        for (int s = 8; s <= 14; ++s)
            EXPECT_EQ(Str("WAVOUT", "WO1", s), std::to_string(mirrored[s - 8]).c_str())
                << c.what << ", string " << s;
        for (int s = 8; s <= 14; ++s)
            Str("WAVOUT", "WO1", s) = "3";
        v->SaveWave();
        EXPECT_EQ(ReadFile(dir / "out.wav"), c.file) << c.what;
        EXPECT_TRUE(Boxes().empty()) << c.what;
        v->GetParentFrame()->DestroyWindow();
    }
}

// A save with no signal of the present diagram writes nothing, leaves the
// old file as it was and says why.
TEST_F(SinkMonitorTest, SaveWithoutASignalWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(CPelkDoc&)> before; // what happens before the last draw
        bool draw;
    };
    const Case cases[] = {
        {"before any drawing", [](CPelkDoc&) {}, false},
        {"after a source that gives nothing", [](CPelkDoc&) { Signals().erase("SG1"); }, true},
        {"after a drawing refused for a loop", [](CPelkDoc& d) { d.m_bFeedbackLoop = 1; }, true},
    };
    for (const char* sink : {"TXTOUT", "WAVOUT"}) {
        for (const Case& c : cases) {
            Signals()["SG1"] = {8000, 16, {1, 2, 3}};
            doc->m_bFeedbackLoop = 0;
            Chain(sink, "K1", "1", "old.out");
            WriteFile(dir / "old.out", "old contents");
            CSinkMonitorView* v = sink == std::string("TXTOUT")
                                      ? static_cast<CSinkMonitorView*>(Monitor<CTxtOutView>("K1"))
                                      : Monitor<CWavOutView>("K1");
            if (c.draw) {
                Draw(v); // a good run first: its result must not be saved later
                c.before(*doc);
                Draw(v);
            }
            if (auto* t = dynamic_cast<CTxtOutView*>(v)) t->OnSaveText();
            if (auto* w = dynamic_cast<CWavOutView*>(v)) w->OnSaveWave();
            EXPECT_EQ(ReadFile(dir / "old.out"), "old contents") << sink << " " << c.what;
            EXPECT_EQ(Boxes(), std::vector<std::string>{"No signal has reached K1, so nothing was "
                                                        "saved.  \r\nCheck what its monitor "
                                                        "shows.  "})
                << sink << " " << c.what;
            v->GetParentFrame()->DestroyWindow();
        }
    }
}

// RULES: a sink never writes over the file its own chain reads, however the
// path is spelt.
TEST_F(SinkMonitorTest, SaveRefusesTheFileTheChainReads) {
    fs::create_directories(dir / "sub");
    for (const char* source : {"WAVIN", "TXTIN"}) {
        WriteFile(dir / "in.dat", "input");
        Signals()["IN1"] = {8000, 16, {1, 2, 3}};
        Part(source, "IN1");
        Str(source, "IN1", 2) = (dir / "in.dat").string();
        Part("MULTIP", "MP1", {{1, "IN1"}, {9, "1"}});
        Part("ADDER", "AD1", {{1, "MP1"}, {2, "MP1"}, {8, "1"}, {9, "1"}});
        const std::string spelt = (dir / "sub" / ".." / "in.dat").string();
        Part("TXTOUT", "TO1", {{1, "AD1"}, {2, spelt.c_str()}});
        Part("WAVOUT", "WO1", {{1, "AD1"}, {2, spelt.c_str()}});
        auto* t = Monitor<CTxtOutView>("TO1");
        auto* w = Monitor<CWavOutView>("WO1");
        Draw(t);
        Draw(w);
        t->OnSaveText();
        w->OnSaveWave();
        EXPECT_EQ(ReadFile(dir / "in.dat"), "input") << source;
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 2u) << source;
        EXPECT_EQ(boxes[0], "in.dat is read by the chain that feeds TO1, so it cannot be "
                            "overwritten!!  \r\nChoose another output file.  ");
        // Another file is written.
        Str("WAVOUT", "WO1", 2) = (dir / "other.wav").string();
        w->OnSaveWave();
        EXPECT_TRUE(fs::exists(dir / "other.wav")) << source;
        EXPECT_TRUE(Boxes().empty());
        Str(source, "IN1", 0) = "";
        doc->m_params.SetCount(source, 0);
        t->GetParentFrame()->DestroyWindow();
        w->GetParentFrame()->DestroyWindow();
    }
}

// A stored output path is taken as the input paths are: relative to the
// schematic's folder, a Windows path mapped.
TEST_F(SinkMonitorTest, StoredOutputPathsAreResolvedBesideTheSchematic) {
    fs::create_directories(dir / "Sub");
    doc->m_strFilePath = (dir / "s.VL2").string().c_str();
    for (const auto& [stored, written] :
         {std::pair{"rel.txt", "rel.txt"}, std::pair{"sub\\win.txt", "Sub/win.txt"}}) {
        Signals()["SG1"] = {8000, 16, {1}};
        Chain("TXTOUT", "TO1", "1", "unused");
        Str("TXTOUT", "TO1", 2) = stored;
        auto* v = Monitor<CTxtOutView>("TO1");
        Draw(v);
        v->OnSaveText();
        EXPECT_EQ(ReadFile(dir / written), "1.000000\r\n") << stored;
        EXPECT_TRUE(Boxes().empty()) << stored;
        v->GetParentFrame()->DestroyWindow();
    }
}

TEST_F(SinkMonitorTest, RefusedDrawingsShowWhyInRed) {
    struct Case {
        const char* sink;
        std::function<void(CPelkDoc&, CString& link)> set;
        std::vector<Drawing::Text> lines;
    };
    const Case cases[] = {
        {"TXTOUT",
         [](CPelkDoc&, CString& link) { link = ""; },
         {{100, 60, "Port I1 of K1 is opened", kRed},
          {100, 80, "or there might be duplicated Parts Number. ", kRed},
          {100, 100, "Check the schematic and save it again.", kRed}}},
        {"WAVOUT",
         [](CPelkDoc& d, CString&) { d.m_bFeedbackLoop = 1; },
         {{100, 60, "Feedback-Loops are not allowed!!", kRed},
          {100, 80, "Check the schematic and save it again.", kRed}}},
        {"TXTOUT",
         [](CPelkDoc& d, CString&) { d.m_bLineInFeedsTxtOut = 1; },
         {{100, 60, "LINEIN is not supported as a source of TXTOUT.", kRed},
          {100, 80, "Use WAVIN, TXTIN or SIGGEN along with TXTOUT.", kRed}}},
        {"WAVOUT",
         [](CPelkDoc& d, CString&) { d.m_bLineInFeedsWavOut = 1; },
         {{100, 60, "LINEIN is not supported as a source of WAVOUT.", kRed},
          {100, 80, "Use WAVIN, TXTIN or SIGGEN along with WAVOUT.", kRed}}},
        {"WAVOUT",
         [](CPelkDoc&, CString& link) { link = "NOWHERE"; },
         {{100, 60, "The source of signal could not be found. ", kRed},
          {100, 80, "Please check the schematic and save it again. ", kRed}}},
    };
    for (const Case& c : cases) {
        Signals()["SG1"] = {8000, 16, {1, 2, 3}};
        doc->m_bFeedbackLoop = doc->m_bLineInFeedsTxtOut = doc->m_bLineInFeedsWavOut = 0;
        Chain(c.sink, "K1", "1", "k.out");
        c.set(*doc, Str(c.sink, "K1", 1));
        CSinkMonitorView* v = c.sink == std::string("TXTOUT")
                                  ? static_cast<CSinkMonitorView*>(Monitor<CTxtOutView>("K1"))
                                  : Monitor<CWavOutView>("K1");
        const std::vector<Drawing::Text> d = Draw(v);
        EXPECT_EQ(d, c.lines) << c.lines[0].text;
        EXPECT_FALSE(v->HasSignal());
        v->GetParentFrame()->DestroyWindow();
    }
    EXPECT_TRUE(Boxes().empty());
}

// The plot at (90, 170) shows the selected channel's output: in the
// automatic scale the whole signal against the source's peak (a gain of 2
// leaves the box), in the manual scale the window the record's strings give.
TEST_F(SinkMonitorTest, PlotsTheSelectedOutputInTheRecordsScale) {
    struct Case {
        const char* what;
        int flag;
        const char *xRange, *yRange, *xOffset, *yOffset;
        std::vector<std::array<int, 4>> trace;
        bool offsetTooBig;
    };
    // The right channel 0, 50, -100, 25 doubled: 0, 100, -200, 50.
    const Case cases[] = {
        {"automatic: 4 positions, Y Range 100 (the source's peak)",
         0,
         "9",
         "9",
         "0",
         "0",
         {{90, 170, 215, 70}, {215, 70, 340, 370}, {340, 370, 465, 120}},
         false},
        {"manual: 2 samples from the second, Y Range 200, Y Offset 100",
         1,
         "0.002",
         "200",
         "0.001",
         "100",
         {{90, 170, 340, 320}},
         false},
        {"manual: an offset past the end",
         1,
         "0.002",
         "100",
         "0.004",
         "0",
         {{90, 170, 340, 170}},
         true},
    };
    for (const Case& c : cases) {
        Signals()["SG1"] = {1000, 16, {7, 7, 7, 7}, {0, 50, -100, 25}, 2};
        Chain("WAVOUT", "WO1", "2", "w.wav");
        Str("WAVOUT", "WO1", 4) = c.xRange;
        Str("WAVOUT", "WO1", 5) = c.yRange;
        Str("WAVOUT", "WO1", 6) = c.xOffset;
        Str("WAVOUT", "WO1", 7) = c.yOffset;
        doc->m_params.Records<SampleFileParams>("WAVOUT")[0].bScaleSet = c.flag;
        auto* v = Monitor<CWavOutView>("WO1");
        EXPECT_EQ(Trace(v), c.trace) << c.what;
        const std::vector<Drawing::Text> texts = Draw(v);
        EXPECT_TRUE(Has(texts, "Rch data")) << c.what;
        EXPECT_EQ(Has(texts, "X Offset may be too big!! See 'View'->'Scale Change'. "),
                  c.offsetTooBig)
            << c.what;
        v->GetParentFrame()->DestroyWindow();
    }
}

// Scale Change offers the whole signal and the last automatic level, and a
// change marks the document as a parameter change (TXTOUT's too).
TEST_F(SinkMonitorTest, ScaleChangeStartsFromWhatTheAutomaticScaleShows) {
    for (const char* sink : {"TXTOUT", "WAVOUT"}) {
        Signals()["SG1"] = {8000, 16, {1, -6, 2, 0}};
        Chain(sink, "K1", "3", "k.out");
        CSinkMonitorView* v = sink == std::string("TXTOUT")
                                  ? static_cast<CSinkMonitorView*>(Monitor<CTxtOutView>("K1"))
                                  : Monitor<CWavOutView>("K1");
        Draw(v);
        doc->SetModifiedFlag(FALSE);
        std::vector<CString> shown;
        OnDialog([&](CDialog& d) {
            for (int id : {1067, 1063})
                shown.push_back(Text(d, id));
            Press(d, "OK");
        });
        v->OnScaleChange();
        // 4 samples at 8000 Hz; the source's peak is 6.
        EXPECT_EQ(shown, (std::vector<CString>{"0.0005", "6"})) << sink;
        EXPECT_EQ(Str(sink, "K1", 4), "0.000500") << sink;
        EXPECT_EQ(Str(sink, "K1", 5), "6.000000") << sink;
        EXPECT_TRUE(MarkedParamsOnly()) << sink;
        v->GetParentFrame()->DestroyWindow();
    }
}

TEST_F(SinkMonitorTest, WavOutWarnsOnlyAboveTheRangeOfItsBits) {
    struct Case {
        int bits;
        double peak;
        bool warns;
    };
    const Case cases[] = {{16, 40000, true},
                          {16, -32768, false},
                          {16, 32768, false},
                          {8, 128.5, true},
                          {8, 128, false}};
    for (const Case& c : cases) {
        Signals()["SG1"] = {8000, c.bits, {0, c.peak, 1}};
        Chain("WAVOUT", "WO1", "1", "w.wav");
        auto* v = Monitor<CWavOutView>("WO1");
        const std::string warning = "This WAVE may be overflown as " + std::to_string(c.bits) +
                                    " bits data. Be carefull...";
        EXPECT_EQ(Has(Draw(v), warning), c.warns) << c.bits << " bits, peak " << c.peak;
        v->GetParentFrame()->DestroyWindow();
    }
}

// The same message of a run is shown once, however often the monitor draws.
TEST_F(SinkMonitorTest, ARunMessageIsShownOncePerCondition) {
    Signals()["SG1"] = {8000, 16, {1, 2, 3}, {}, 1, "Something to say.  "};
    Chain("TXTOUT", "TO1", "1", "t.txt");
    auto* v = Monitor<CTxtOutView>("TO1");
    for (int i = 0; i < 3; ++i)
        Draw(v);
    EXPECT_EQ(SourceRuns(), 3);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Something to say.  "});
}

// A player that records the file it was given to play.
struct RecordingPlayer : fw::AudioProvider {
    struct Sound : fw::WaveSound {};
    std::unique_ptr<fw::AudioCapture> OpenCapture(std::string* e) override {
        *e = "none";
        return nullptr;
    }
    std::unique_ptr<fw::AudioPlayback> OpenPlayback(std::uint32_t, std::string* e) override {
        *e = "none";
        return nullptr;
    }
    std::unique_ptr<fw::WaveSound> PlayWave(const std::string& path, std::function<void()> end,
                                            std::string*) override {
        played = ReadFile(path);
        onEnd = std::move(end);
        return std::make_unique<Sound>();
    }
    std::string played;
    std::function<void()> onEnd;
};

class WavOutPlayTest : public SinkMonitorTest {
  protected:
    void SetUp() override {
        SinkMonitorTest::SetUp();
        const char* old = std::getenv("TMPDIR");
        oldTmp = old ? old : "";
        hadTmp = old != nullptr;
        setenv("TMPDIR", dir.c_str(), 1);
    }
    void TearDown() override {
        fw::SetAudioProvider(nullptr);
        SinkMonitorTest::TearDown();
        if (hadTmp)
            setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    bool Enabled(CWavOutView* v, UINT id) {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(v, TRUE);
        return ui.m_enabled;
    }
    std::string oldTmp;
    bool hadTmp = false;
};

TEST_F(WavOutPlayTest, PlaysItsOwnTemporaryFileAndRemovesItOnClose) {
    auto player = std::make_shared<RecordingPlayer>();
    fw::SetAudioProvider(player);
    Signals()["SG1"] = {8000, 16, {1.5, -2.5, 7}};
    Chain("WAVOUT", "WO1", "2", "unused.wav");
    auto* v = Monitor<CWavOutView>("WO1");
    const fs::path temp = v->m_szTempPath.str();
    EXPECT_EQ(temp.parent_path(), dir);
    EXPECT_EQ(temp.filename().string().substr(0, 3), "KVW");
    EXPECT_TRUE(fs::exists(temp));
    Draw(v);
    v->OnPlayWave();
    EXPECT_EQ(player->played, Wav(8000, 16, 1, S16({3, -5, 14})));
    EXPECT_EQ(v->m_bPlaying, 1);
    EXPECT_FALSE(Enabled(v, ID_TOOLS_PLAY_WAVE));
    EXPECT_FALSE(Enabled(v, ID_TOOLS_SAVE_WAVE));
    EXPECT_TRUE(Enabled(v, ID_TOOLS_STOP_WAVE));
    EXPECT_FALSE(Enabled(v, ID_VIEW_CHANNEL_SELECT));
    // The end of the playback reaches the monitor on the UI thread.
    player->onEnd();
    fw::automation::RunUntilIdle();
    EXPECT_EQ(v->m_bPlaying, 0);
    EXPECT_TRUE(Enabled(v, ID_TOOLS_PLAY_WAVE));
    EXPECT_FALSE(fs::exists(dir / "unused.wav"));
    EXPECT_TRUE(Boxes().empty());
    v->GetParentFrame()->DestroyWindow();
    fw::PumpUntilIdle();
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(WavOutPlayTest, WithoutASoundDeviceSaysSoAtOnce) {
    fw::SetAudioProvider(fw::MakeRefusingAudioProvider("no sound device here"));
    Signals()["SG1"] = {8000, 16, {1, 2}};
    Chain("WAVOUT", "WO1", "1", "w.wav");
    auto* v = Monitor<CWavOutView>("WO1");
    Draw(v);
    v->OnPlayWave();
    const std::vector<fw::MessageBoxRecord> boxes = fw::TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "no sound device here");
    EXPECT_EQ(boxes[0].type, MB_OK);
    EXPECT_EQ(v->m_bPlaying, 0);
    EXPECT_FALSE(Enabled(v, ID_TOOLS_STOP_WAVE));
}

} // namespace
