// The file-backed audio device, for tests and machines without sound.
// Capture reads 48000 Hz 16-bit stereo frames from a WAV file, block after
// block, and delivers nothing more once the file is read (a read then waits
// its whole timeout).  Playback writes the blocks it is given to a WAV file
// of the same format, and WAV playback writes the file it plays to another;
// each of those files is built beside its target and renamed into place
// when the stream or the sound is closed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/audio/AudioDevice.h"

namespace platform {

struct FileAudioConfig {
    enum class Pace {
        RealTime, // blocks come and go at 48000 frames a second
        Fast,     // as fast as the reader and the writer take them
        // Capture and playback take turns, so that each played block is
        // computed from the newest captured one: capture delivers a block
        // only while a playback is open, after the playback has taken the
        // block computed from the one before; playback takes a block only
        // after capture has delivered the next one (or the end of its file)
        // and its reader has come back for more.  Runs are repeatable block
        // for block.
        Lockstep,
    };
    std::string capture;  // the WAV file capture reads
    std::string playback; // the WAV file playback writes
    std::string wave;     // the WAV file WAV playback writes
    Pace pace = Pace::RealTime;
};

// Reads the part after "file:" of a VELMORA_AUDIO setting: items separated
// by commas, either KEY=VALUE (capture, playback, wave: paths; pace:
// realtime, fast or lockstep) or bare paths, which are the capture,
// playback and wave files in that order.
bool ParseFileAudioItems(const std::string& items, FileAudioConfig* config, std::string* error);

class FileAudioProvider : public fw::AudioProvider {
  public:
    explicit FileAudioProvider(FileAudioConfig config);

    std::unique_ptr<fw::AudioCapture> OpenCapture(std::string* error) override;
    std::unique_ptr<fw::AudioPlayback> OpenPlayback(std::uint32_t startPosition,
                                                    std::string* error) override;
    std::unique_ptr<fw::WaveSound> PlayWave(const std::string& path, std::function<void()> onEnd,
                                            std::string* error) override;

    // What the streams did so far, for tests that wait on them.
    struct Counts {
        std::uint64_t captured = 0; // blocks delivered by capture streams
        std::uint64_t played = 0;   // blocks taken by playback streams
        bool inputEnded = false;    // a capture stream has read its whole file
    };
    Counts GetCounts() const;

    struct Shared;

  private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace platform
