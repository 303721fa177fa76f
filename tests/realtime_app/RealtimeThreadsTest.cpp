// LINEIN and LINEOUT running on the file-backed audio device: the output
// file block after block, the refusals of Begin, and every way the threads
// end (End, End in the middle of a block, closing a monitor, a device that
// fails), each leaving no thread, device or picture behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "iir/designed/DesignedFilter.h"
#include "sim/engine/Engine.h"
#include "tests/realtime_app/RealtimeSupport.h"

namespace {

using namespace rt_test;
using Clock = std::chrono::steady_clock;

constexpr int kBlock = 2048;

long long MsSince(Clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}

class RealtimeThreads : public RealtimeFixture {
  protected:
    void TearDown() override {
        testkit::CloseAllWindows();
        // What the threads posted before they ended reaches nothing.
        fw::automation::RunUntilIdle();
        EXPECT_EQ(lineaudio::FrameSlot::Alive(), 0);
        RealtimeFixture::TearDown();
    }

    // LINEIN L1 straight into LINEOUT LO1, as the analysis binds it.
    void DirectChain() {
        Line("LINEIN", "L1");
        Line("LINEOUT", "LO1").str[1] = "L1";
        doc->m_bLineInFeedsLineOut = 1;
    }
    // A short capture file of `blocks` blocks.
    void ShortInput(int blocks) {
        std::vector<double> l(blocks * kBlock), r(blocks * kBlock);
        for (size_t i = 0; i < l.size(); ++i) {
            l[i] = static_cast<double>(i % 1000);
            r[i] = -static_cast<double>(i % 700);
        }
        WriteInput(l, r);
    }
};

// The reference of the chain LINEIN -> BTWLPF -> DELAY -> ADDER I1, LINEIN
// -> ADDER I2: the textbook recursion of each of the eight sections in turn
// over the whole signal of one channel, the delay as an index shift, the
// two gains, then the 16-bit clamp and the truncation toward zero.
std::vector<double> ReferenceChannel(const std::vector<double>& x, const iirdsp::BiquadCascade& c,
                                     int m, double gainI1, double gainI2) {
    std::vector<double> f = x;
    for (int k = 0; k < 8; ++k) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : f) {
            const double y =
                c.a0[k] * v + c.a1[k] * x1 + c.a2[k] * x2 - c.b1[k] * y1 - c.b2[k] * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    std::vector<double> y(x.size());
    for (size_t n = 0; n < x.size(); ++n) {
        const double delayed = n >= static_cast<size_t>(m) ? f[n - m] : 0.0;
        y[n] = x[n] * gainI2 + (delayed * gainI1 + 0.0);
    }
    return y;
}

std::int16_t Pcm(double v) {
    return static_cast<std::int16_t>(std::trunc(std::clamp(v, -32768.0, 32767.0)));
}

TEST_F(RealtimeThreads, OutputFileIsTheProcessedInputBlockAfterBlockWithStateCarried) {
    // 5.5 blocks of a 440 Hz sine and a 3 kHz one with a step, loud enough
    // that the sum clips (the delay is about one period of 440 Hz); the
    // capture fills the last block with silence.
    const int frames = 5 * kBlock + kBlock / 2, blocks = 6;
    std::vector<double> left(frames), right(frames);
    for (int i = 0; i < frames; ++i) {
        left[i] = std::trunc(24000.0 * std::sin(2 * M_PI * 440.0 * i / 48000.0));
        right[i] = std::trunc(9000.0 * std::sin(2 * M_PI * 3000.0 * i / 48000.0)) +
                   (i >= 7000 ? 16000.0 : 0.0);
    }
    WriteInput(left, right);
    UseFileDevice(Pace::Lockstep);

    Line("LINEIN", "L1");
    Part("BTWLPF", "F1", {{1, "L1"}, {3, "2000"}, {6, "4th"}});
    Part("DELAY", "D1", {{1, "F1"}, {9, "109"}});
    Part("ADDER", "A1", {{1, "D1"}, {2, "L1"}, {4, "0"}, {8, "0.75"}, {9, "1.0"}});
    Line("LINEOUT", "LO1").str[1] = "A1";
    doc->m_bLineInFeedsLineOut = 1;
    OpenMonitors();
    BeginBoth();
    ASSERT_NE(doc->m_pLineInThread, nullptr);
    ASSERT_NE(doc->m_pLineOutThread, nullptr) << testing::PrintToString(Boxes());
    ASSERT_TRUE(PlayedAll(blocks));
    EndBoth();
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);
    EXPECT_TRUE(Boxes().empty());

    // The filter as the part designs it at the input's 48000 Hz.
    const DesignedFilterType* type = FindDesignedFilterType("BTWLPF");
    ASSERT_NE(type, nullptr);
    const IirDesignParams& f1 =
        doc->m_params.Records<IirDesignParams>("BTWLPF")[doc->m_params.FindRecord("BTWLPF", "F1")];
    const iirdsp::CascadeDesign design = DesignFilter(*type, ReadDesignInput(f1), 48000.0);
    ASSERT_TRUE(design.check.ok());

    std::vector<double> x[2] = {left, right};
    std::vector<std::int16_t> expected(2 * kBlock, 0); // the block played before any was computed
    std::vector<double> y[2];
    for (int ch = 0; ch < 2; ++ch) {
        x[ch].resize(blocks * kBlock, 0.0);
        y[ch] = ReferenceChannel(x[ch], design.cascade, 109, 1.0, 0.75);
    }
    for (int i = 0; i < blocks * kBlock; ++i) {
        expected.push_back(Pcm(y[0][i]));
        expected.push_back(Pcm(y[1][i]));
    }
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                            [](std::int16_t v) { return v == 32767 || v == -32768; }));
    const std::string want = StereoWavBytes(expected), got = ReadBytes(output);
    ASSERT_EQ(got.size(), want.size());
    // The first differing block, if any, for the message.
    for (size_t at = 0; at < want.size(); ++at)
        if (got[at] != want[at]) {
            ADD_FAILURE() << "the output differs first at byte " << at << ", block "
                          << (at < 44 ? -1 : static_cast<long>((at - 44) / (4 * kBlock)));
            break;
        }
    // LINEIN left the last block it captured in the document.
    EXPECT_EQ(doc->m_lineInBlock.left[0], left[5 * kBlock]);
    EXPECT_EQ(doc->m_lineInBlock.left[kBlock - 1], 0.0);
}

TEST_F(RealtimeThreads, NoSoundDeviceIsToldAtOnceWithThePlatformsReason) {
    DirectChain();
    OpenMonitors();
    fw::SetAudioProvider(fw::MakeRefusingAudioProvider("no sound card here (ALSA: nothing)"));
    const Clock::time_point t0 = Clock::now();
    lineIn->OnLineInBegin();
    EXPECT_LT(MsSince(t0), 1000);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"LINEIN could not begin capturing.  \r\n"
                                                "no sound card here (ALSA: nothing)  "});
    EXPECT_EQ(doc->m_pLineInThread, nullptr);
    EXPECT_EQ(lineIn->m_bRunning, 0);
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);

    // A capture but no playback device.
    ShortInput(1);
    platform::FileAudioConfig config;
    config.capture = input.string();
    config.pace = Pace::Lockstep;
    fw::SetAudioProvider(std::make_shared<platform::FileAudioProvider>(config));
    lineIn->OnLineInBegin();
    ASSERT_NE(doc->m_pLineInThread, nullptr);
    lineOut->OnLineOutBegin();
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "LINEOUT could not begin playing.  \r\nthe file audio device has no "
                           "playback file (VELMORA_AUDIO=file:playback=FILE)  "});
    EXPECT_EQ(doc->m_pLineOutThread, nullptr);
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 1); // LINEIN goes on
    lineIn->OnLineInEnd();
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);
}

TEST_F(RealtimeThreads, LineOutRefusesAChainTheAnalysisFoundUnfitWithItsMessage) {
    ShortInput(1);
    UseFileDevice(Pace::Lockstep);
    Line("LINEIN", "L1");
    Line("LINEOUT", "LO1").str[1] = "I1";
    OpenMonitors();
    lineIn->OnLineInBegin();
    ASSERT_NE(doc->m_pLineInThread, nullptr);
    const struct {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> boxes;
    } cases[] = {
        {"drawing changes not saved",
         [&] {
             doc->SetModifiedFlag(TRUE);
             doc->m_bParamsOnlyModified = 0;
         },
         {"Save the schematic before you begin LINEOUT!!  "}},
        {"not fed by LINEIN",
         [&] { doc->m_bLineInFeedsLineOut = 0; },
         {"The source of LINEOUT needs to be LINEIN.  \r\nCheck the schematic and save it again. "
          " "}},
        {"interpolation",
         [&] {
             Part("INTPL", "I1", {{1, "L1"}, {9, "2"}});
             doc->m_bRateChangeBeforeLineOut = 1;
         },
         {"LINEOUT does not supprt INTPL.  \r\nThe sampling frequency is always 48kHz for "
          "LINEOUT.  "}},
        {"decimation",
         [&] {
             Line("LINEOUT", "LO1").str[1] = "M1";
             Part("DECIM", "M1", {{1, "L1"}, {9, "2"}});
             doc->m_bRateChangeBeforeLineOut = 1;
         },
         {"LINEOUT does not supprt DECIM.  \r\nThe sampling frequency is always 48kHz for "
          "LINEOUT.  "}},
        {"a loop behind a block",
         [&] {
             // LO1 <- Q1 <- A1, whose I2 comes back from Q1.
             Line("LINEOUT", "LO1").str[1] = "Q1";
             Part("QTZ", "Q1", {{1, "A1"}});
             Part("ADDER", "A1", {{1, "L1"}, {2, "Q1"}, {4, "2"}});
         },
         {"Feedback-Loops are not allowed!!  \r\nSee A1 (Adder)"}},
    };
    for (const auto& c : cases) {
        doc->SetModifiedFlag(FALSE);
        doc->m_bLineInFeedsLineOut = 1;
        doc->m_bRateChangeBeforeLineOut = 0;
        c.make();
        lineOut->OnLineOutBegin();
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
        EXPECT_EQ(doc->m_pLineOutThread, nullptr) << c.what;
        EXPECT_EQ(lineaudio::RunningAudioThreads(), 1) << c.what;
    }
    // Parameter changes alone do not keep it from playing.
    doc->SetModifiedFlag(TRUE);
    doc->m_bParamsOnlyModified = 1;
    Line("LINEOUT", "LO1").str[1] = "L1";
    lineOut->OnLineOutBegin();
    EXPECT_NE(doc->m_pLineOutThread, nullptr);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RealtimeThreads, BeginAndEndAHundredTimesLeaveNoThreadDeviceOrPicture) {
    ShortInput(2);
    UseFileDevice(Pace::Lockstep);
    DirectChain();
    OpenMonitors();
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t played = devices->GetCounts().played;
        BeginBoth();
        ASSERT_NE(doc->m_pLineOutThread, nullptr) << i << testing::PrintToString(Boxes());
        // Every tenth run plays the whole input; the others end at once,
        // in whatever the threads were doing.
        if (i % 10 == 0) {
            ASSERT_TRUE(PumpUntil([&] { return devices->GetCounts().played == played + 3; }));
        }
        EndBoth();
        ASSERT_EQ(doc->m_pLineInThread, nullptr);
        ASSERT_EQ(lineaudio::RunningAudioThreads(), 0) << i;
    }
    fw::automation::RunUntilIdle();
    EXPECT_EQ(lineaudio::FrameSlot::Alive(), 0);
    EXPECT_TRUE(Boxes().empty());
    // Both devices were closed every time: they open again.
    std::string why;
    EXPECT_NE(devices->OpenCapture(&why), nullptr) << why;
    EXPECT_NE(devices->OpenPlayback(0, &why), nullptr) << why;
}

// The MULTIP evaluator made slow: a block that is still being computed
// when End comes.
std::atomic<int> g_slowBlocks{0};
Evaluator g_multip = nullptr;
SignalDescriptor SlowMultip(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    ++g_slowBlocks;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return g_multip(ctx, part, a);
}

TEST_F(RealtimeThreads, EndInTheMiddleOfABlockEndsWithinTheBound) {
    ShortInput(4);
    UseFileDevice(Pace::Lockstep);
    Line("LINEIN", "L1");
    Part("MULTIP", "M1", {{1, "L1"}, {9, "0.5"}});
    Line("LINEOUT", "LO1").str[1] = "M1";
    doc->m_bLineInFeedsLineOut = 1;
    g_multip = FindEvaluator("MULTIP");
    RegisterEvaluator("MULTIP", SlowMultip);
    struct Restore {
        ~Restore() { RegisterEvaluator("MULTIP", g_multip); }
    } restore;
    g_slowBlocks = 0;
    OpenMonitors();
    BeginBoth();
    // Without painting (a paint waits for the store while a block holds it).
    for (int i = 0; i < 5000 && g_slowBlocks.load() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Block k is in the engine now, holding the store; k blocks were
    // played before it (silence first).
    const int k = g_slowBlocks.load();
    ASSERT_GE(k, 2);
    const Clock::time_point t0 = Clock::now();
    lineOut->OnLineOutEnd();
    const long long ms = MsSince(t0);
    EXPECT_LT(ms, static_cast<long long>(lineaudio::kStopWaitMs));
    EXPECT_EQ(doc->m_pLineOutThread, nullptr);
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 1);
    // The playback file holds what was played: silence, the first block at
    // half level, ... and nothing of the block End cut short.
    const std::string out = ReadBytes(output);
    ASSERT_EQ(out.size(), 44u + static_cast<size_t>(k) * 4 * kBlock);
    const auto sample = [&](int frame, int ch) {
        return static_cast<std::int16_t>(
            static_cast<unsigned char>(out[44 + 4 * frame + 2 * ch]) |
            (static_cast<unsigned char>(out[44 + 4 * frame + 2 * ch + 1]) << 8));
    };
    EXPECT_EQ(sample(100, 0), 0);
    EXPECT_EQ(sample(kBlock + 999, 0), 499);  // 999 / 2
    EXPECT_EQ(sample(kBlock + 699, 1), -349); // -699 / 2, toward zero
    lineIn->OnLineInEnd();
}

TEST_F(RealtimeThreads, ClosingAMonitorEndsItsThreadBeforeTheWindowGoes) {
    ShortInput(3);
    UseFileDevice(Pace::Lockstep);
    DirectChain();
    OpenMonitors();
    BeginBoth();
    ASSERT_TRUE(PlayedAll(3));
    // The pictures reach the monitors.
    EXPECT_TRUE(PumpUntil([&] { return doc->m_pLineOutThread->Frames()->Front() != nullptr; }));
    lineOut->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(doc->m_pLineOutThread, nullptr);
    EXPECT_NE(doc->m_pLineInThread, nullptr);
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 1);
    EXPECT_EQ(ReadBytes(output).size(), 44u + 4u * 4 * kBlock); // committed when it ended
    lineIn->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(doc->m_pLineInThread, nullptr);
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);
}

TEST_F(RealtimeThreads, EndingLineInFirstLeavesLineOutOnTheLastBlock) {
    ShortInput(2);
    UseFileDevice(Pace::Lockstep);
    DirectChain();
    OpenMonitors();
    BeginBoth();
    ASSERT_TRUE(PlayedAll(2));
    lineIn->OnLineInEnd();
    EXPECT_NE(doc->m_pLineOutThread, nullptr);
    EXPECT_FALSE(doc->m_pLineOutThread->Exchange()->IsCapturing());
    // LINEIN begun again feeds the LINEOUT that still plays.
    lineIn->OnLineInBegin();
    ASSERT_NE(doc->m_pLineInThread, nullptr);
    EXPECT_EQ(doc->m_pLineInThread->Exchange(), doc->m_pLineOutThread->Exchange());
    EXPECT_TRUE(doc->m_pLineOutThread->Exchange()->IsCapturing());
    EndBoth();
}

TEST_F(RealtimeThreads, LineOutWithoutPartsNumberPlaysSilenceAndSaysSoOncePerDocument) {
    ShortInput(2);
    UseFileDevice(Pace::Lockstep);
    Line("LINEIN", "L1");
    lineIn = Open<CLineInView>("L1");
    lineOut = Open<CLineOutView>(""); // a part without a number has no record
    const std::string help =
        "No Parts Number for this component. Please note  \r\n(1) The maximum use of same "
        "component is TEN.  \r\n(2) The Parts Number should not be a blank.  \r\nPlease edit "
        "the schematic and SAVE it again.  ";
    std::vector<std::string> boxes;
    for (int run = 0; run < 2; ++run) {
        BeginBoth();
        ASSERT_NE(doc->m_pLineOutThread, nullptr);
        EXPECT_EQ(doc->m_pLineOutThread->Status(), lineaudio::LineOutStatus::NoPartsNumber);
        const auto& pictures = doc->m_pLineOutThread->Frames();
        ASSERT_TRUE(PumpUntil([&] { return pictures->Front() != nullptr; }));
        // The red line where the plot would be.
        int red = 0;
        for (int x = 40; x < 300; ++x)
            for (int y = 50; y < 70; ++y)
                red += pictures->Front()->Get(x, y) == 0xFF0000u;
        EXPECT_GT(red, 50);
        EndBoth();
        fw::automation::RunUntilIdle();
        for (const std::string& b : Boxes())
            boxes.push_back(b);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{help});
    // Silence was played.
    const std::string out = ReadBytes(output);
    ASSERT_GT(out.size(), 44u);
    EXPECT_EQ(out.substr(44), std::string(out.size() - 44, '\0'));
}

// A device that fails at its first block.
class FailingDevices : public fw::AudioProvider {
  public:
    struct Capture : fw::AudioCapture {
        fw::AudioResult ReadBlock(fw::AudioBlock&, DWORD, std::stop_token) override {
            return fw::AudioResult::Failed;
        }
        std::uint32_t GetPosition() const override { return 0; }
        std::uint64_t GetDroppedBlocks() const override { return 0; }
        std::string GetError() const override { return "the device was unplugged"; }
    };
    std::unique_ptr<fw::AudioCapture> OpenCapture(std::string*) override {
        return std::make_unique<Capture>();
    }
    std::unique_ptr<fw::AudioPlayback> OpenPlayback(std::uint32_t, std::string* error) override {
        *error = "none";
        return nullptr;
    }
    std::unique_ptr<fw::WaveSound> PlayWave(const std::string&, std::function<void()>,
                                            std::string* error) override {
        *error = "none";
        return nullptr;
    }
};

TEST_F(RealtimeThreads, ADeviceThatFailsIsToldOnceAndEndsTheCapture) {
    DirectChain();
    OpenMonitors();
    fw::SetAudioProvider(std::make_shared<FailingDevices>());
    lineIn->OnLineInBegin();
    ASSERT_TRUE(PumpUntil([&] { return doc->m_pLineInThread == nullptr; }));
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "LINEIN stopped capturing.  \r\nthe device was unplugged  "});
    EXPECT_EQ(lineIn->m_bRunning, 0);
    EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);
}

TEST_F(RealtimeThreads, DialogOkWhileCapturingReachesTheNextPicture) {
    // Twenty seconds at the device's own pace (the test ends it long before).
    std::vector<double> l(20 * 48000, 8000.0), r(20 * 48000, 0.0);
    WriteInput(l, r);
    UseFileDevice(Pace::RealTime);
    DirectChain();
    OpenMonitors();
    lineIn->OnLineInBegin();
    const auto& pictures = doc->m_pLineInThread->Frames();
    ASSERT_TRUE(PumpUntil([&] { return pictures->Front() != nullptr; }));
    // Time mode: a blue trace 20 units above the centre of the plot at
    // (90, 160); the spectrum's frame at (70, 80) has no trace there.
    auto blueAt = [&] { return pictures->Front()->Get(300, 140) == 0x0000FFu; };
    EXPECT_TRUE(blueAt());
    doc->m_params.SetSelectedPartQuery(
        [](const char* k) { return CString(k) == "LINEIN" ? CString("L1") : CString(); });
    CDialog::SetModalHook([](CDialog& d) {
        fw::DlgCheck(&d, "1123", true);
        fw::DlgPress(&d, "OK");
    });
    CLineInPara dlg;
    dlg.DoModal();
    EXPECT_TRUE(PumpUntil([&] { return !blueAt(); }, 10000));
    lineIn->OnLineInEnd();
}

TEST(LineInExchange, AReaderAlwaysGetsOneWholeBlockInOrder) {
    auto first = std::make_unique<LineInBlock>();
    lineaudio::LineInExchange exchange(*first);
    constexpr int kBlocks = 3000;
    std::thread writer([&] {
        auto b = std::make_unique<LineInBlock>();
        for (int k = 1; k <= kBlocks; ++k) {
            std::fill(std::begin(b->left), std::end(b->left), k);
            std::fill(std::begin(b->right), std::end(b->right), -k);
            exchange.Publish(*b);
        }
    });
    auto seen = std::make_unique<LineInBlock>();
    std::uint64_t last = 0;
    int torn = 0, backwards = 0;
    while (last < kBlocks) {
        const std::uint64_t n = exchange.CopyLatest(*seen);
        const double k = seen->left[0];
        torn += !std::all_of(std::begin(seen->left), std::end(seen->left), [&](double v) {
            return v == k;
        }) || !std::all_of(std::begin(seen->right), std::end(seen->right), [&](double v) {
            return v == -k;
        }) || k != static_cast<double>(n);
        backwards += n < last;
        last = n;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
}

} // namespace
