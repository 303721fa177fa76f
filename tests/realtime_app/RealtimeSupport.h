// LINEIN and LINEOUT with their threads on the headless host: the monitors'
// fixture with the engine's parts installed (blocks, sources, IIR filters),
// the file-backed audio device in a folder of the test's own, and helpers
// that write the capture file, wait for the threads while the
// user-interface thread handles what they post, and build the WAV file the
// playback must write.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fw/audio/AudioDevice.h"
#include "iir/iir.h"
#include "platform/audio/FileAudio.h"
#include "signals/formats/WavFile.h"
#include "signals/realtime/LineAudio.h"
#include "signals/realtime/LineInTh.h"
#include "signals/realtime/LineOutTh.h"
#include "sim/sim.h"
#include "tests/signals/LineTestSupport.h"
#include "tests/support/HostSupport.h"

namespace rt_test {

namespace fs = std::filesystem;
using Pace = platform::FileAudioConfig::Pace;

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 44-byte header of a canonical 48000 Hz 16-bit stereo WAV file with
// `dataBytes` bytes of frames.
inline std::string StereoWavHeader(std::uint32_t dataBytes) {
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);         // PCM
    u16(2);         // channels
    u32(48000);     // frames a second
    u32(48000 * 4); // bytes a second
    u16(4);         // bytes a frame
    u16(16);        // bits a sample
    out += "data";
    u32(dataBytes);
    return out;
}

// Samples as the little-endian 16-bit words of a WAV file.
inline std::string PcmBytes(const std::vector<std::int16_t>& samples) {
    std::string out(2 * samples.size(), '\0');
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(samples[i]);
        out[2 * i] = static_cast<char>(v & 0xFF);
        out[2 * i + 1] = static_cast<char>(v >> 8);
    }
    return out;
}

// The whole file of the frames (left, right interleaved).
inline std::string StereoWavBytes(const std::vector<std::int16_t>& frames) {
    return StereoWavHeader(static_cast<std::uint32_t>(2 * frames.size())) + PcmBytes(frames);
}

// Lets the user-interface thread handle what the threads post until done()
// holds (true) or ms have passed (false).  Each round handles what is queued
// and paints once: threads that post a picture faster than it is painted
// never make the user interface idle.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        MSG msg;
        while (fw::PeekMessage(msg))
            fw::ProcessMessage(msg);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class RealtimeFixture : public line_test::LineFixture {
  protected:
    void PrepareEnv(PelkViewEnv& env) override {
        LineFixture::PrepareEnv(env);
        InstallSimParts();
        InstallSignalParts();
        InstallIirParts();
        dir = testkit::FreshTestDir("realtime");
        input = dir / "in.wav";
        output = dir / "out.wav";
    }
    void TearDown() override {
        LineFixture::TearDown(); // the monitors end their threads
        fw::SetAudioProvider(nullptr);
        devices.reset();
        EXPECT_EQ(lineaudio::RunningAudioThreads(), 0);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The file device: capture reads `input`, playback writes `output`.
    void UseFileDevice(Pace pace) {
        platform::FileAudioConfig config;
        config.capture = input.string();
        config.playback = output.string();
        config.pace = pace;
        devices = std::make_shared<platform::FileAudioProvider>(config);
        fw::SetAudioProvider(devices);
    }
    // The capture file: the two channels, equally long.
    void WriteInput(const std::vector<double>& left, const std::vector<double>& right) {
        ASSERT_EQ(sigformats::WriteWave(input.string().c_str(), 48000, 16, 2, left.data(),
                                        right.data(), static_cast<int>(left.size())),
                  sigformats::WavStatus::Ok);
    }
    // Lockstep: the playback has written the N + 1 blocks of an input of N.
    bool PlayedAll(std::uint64_t inputBlocks) {
        return PumpUntil([&] {
            const auto c = devices->GetCounts();
            return c.inputEnded && c.played == inputBlocks + 1;
        });
    }
    // The monitors of a chain: LINEIN L1 and LINEOUT LO1.
    void OpenMonitors() {
        lineIn = Open<CLineInView>("L1");
        lineOut = Open<CLineOutView>("LO1");
    }
    void BeginBoth() {
        lineIn->OnLineInBegin();
        lineOut->OnLineOutBegin();
    }
    void EndBoth() {
        lineOut->OnLineOutEnd();
        lineIn->OnLineInEnd();
    }

    fs::path dir, input, output;
    std::shared_ptr<platform::FileAudioProvider> devices;
    CLineInView* lineIn = nullptr;
    CLineOutView* lineOut = nullptr;
};

} // namespace rt_test
