// Files and checks the audio device tests share: WAV files built byte by
// byte here (not by the code under test), a scratch folder, the process's
// thread count, and environment settings undone after a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fw/audio/AudioDevice.h"

namespace audiotest {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v);
    Put16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A RIFF WAVE file: a 16-byte "fmt " chunk, then `before` (whole chunks
// put ahead of the data), then the data chunk with its pad byte.
inline Bytes WavFile(int tag, int channels, int rate, int bits, const Bytes& data,
                     const Bytes& before = {}) {
    Bytes b;
    PutTag(b, "RIFF");
    const std::uint32_t pad = data.size() & 1;
    Put32(b, static_cast<std::uint32_t>(4 + 24 + before.size() + 8 + data.size() + pad));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    Put16(b, channels * bits / 8);
    Put16(b, bits);
    b.insert(b.end(), before.begin(), before.end());
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    if (pad) b.push_back(0);
    return b;
}

// Interleaved 16-bit samples as little-endian bytes.
inline Bytes Samples16(const std::vector<std::int16_t>& s) {
    Bytes b;
    for (std::int16_t v : s)
        Put16(b, static_cast<std::uint16_t>(v));
    return b;
}

// Frames whose samples tell where they are: left = frame index, right =
// its negation (both modulo 2^16), so order, loss and repetition show.
inline std::vector<std::int16_t> NumberedFrames(int frames, int first = 0) {
    std::vector<std::int16_t> s;
    for (int i = first; i < first + frames; ++i) {
        s.push_back(static_cast<std::int16_t>(i));
        s.push_back(static_cast<std::int16_t>(-i));
    }
    return s;
}

inline fw::AudioBlock NumberedBlock(int block) {
    fw::AudioBlock b;
    const auto s = NumberedFrames(fw::kAudioBlockFrames, block * fw::kAudioBlockFrames);
    std::copy(s.begin(), s.end(), b.begin());
    return b;
}

// The index of the block NumberedBlock made (its first left sample).
inline int BlockNumber(const fw::AudioBlock& b) {
    return static_cast<std::uint16_t>(b[0]) / fw::kAudioBlockFrames;
}

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& b) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A folder of the test's own, removed afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        std::string t = (std::filesystem::temp_directory_path() / "velmora-audio-XXXXXX").string();
        m_path = mkdtemp(t.data()) ? t : std::string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    // The names in the folder, to see that no temporary file is left.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string m_path;
};

inline int ThreadCount() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ++n;
        closedir(d);
    }
    return n;
}

// Sets environment variables for one test and puts the old values back.
class EnvScope {
  public:
    void Set(const char* name, const std::string& value) {
        Remember(name);
        setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Remember(name);
        unsetenv(name);
    }
    ~EnvScope() {
        for (auto it = m_old.rbegin(); it != m_old.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    void Remember(const char* name) {
        const char* v = getenv(name);
        m_old.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_old;
};

} // namespace audiotest
