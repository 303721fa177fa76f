// The sound devices the program uses, as the framework sees them.  The
// platform implements them (SDL2 audio, or a file-backed device for tests)
// and installs its provider at start-up; simulator code reaches them only
// through this header.
//
// Real-time audio has one fixed format: 48000 Hz, signed 16-bit, stereo,
// in blocks of 2048 frames (8192 bytes, half of a 16384-byte ring).  A
// capture stream hands out the blocks it captured, oldest first; a playback
// stream keeps two blocks queued, so the block written now is heard after
// the one playing now.  Both wait on the device, never on a timer: a read or
// a write blocks until the device has a block or has room for one, for at
// most the time given, and returns at once when the caller's stop token is
// asked to stop.
//
// Opening reports failure with the platform's reason and leaves nothing
// running.  A stream is used by one thread at a time (the one that reads or
// writes); its destructor closes the device, and no thread of the device
// outlives it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "fw/core/sync.h" // INFINITE
#include "fw/core/types.h"

namespace fw {

constexpr int kAudioSampleRate = 48000;
constexpr int kAudioChannels = 2;
constexpr int kAudioBitsPerSample = 16;
constexpr int kAudioFrameBytes = 4;
constexpr int kAudioBlockFrames = 2048;
constexpr int kAudioBlockBytes = kAudioBlockFrames * kAudioFrameBytes; // 8192
constexpr int kAudioRingBytes = 2 * kAudioBlockBytes;                  // 16384

// One block: 2048 frames, each the left then the right sample.
using AudioBlock = std::array<std::int16_t, kAudioBlockFrames * kAudioChannels>;

enum class AudioResult {
    Ok,      // a block was read or written
    Timeout, // the device had nothing (or no room) within the time given
    Stopped, // the stop token was asked to stop
    Failed,  // the device failed; the stream's GetError says why
};

class AudioCapture {
  public:
    virtual ~AudioCapture() = default;
    // Waits for the next captured block and copies it to out.  Blocks come
    // in capture order, each once; the device keeps the two newest complete
    // blocks, so a reader that falls further behind loses the older ones
    // (counted by GetDroppedBlocks).  timeoutMs may be INFINITE.
    virtual AudioResult ReadBlock(AudioBlock& out, DWORD timeoutMs, std::stop_token stop = {}) = 0;
    // The byte offset in the 16384-byte ring up to which capture is
    // complete (0 .. 16380).  A playback opened with it has its block
    // boundaries where this capture has them.  Any thread.
    virtual std::uint32_t GetPosition() const = 0;
    virtual std::uint64_t GetDroppedBlocks() const = 0;
    virtual std::string GetError() const = 0;
};

class AudioPlayback {
  public:
    virtual ~AudioPlayback() = default;
    // Waits until the device has played a block (there is room for one) and
    // queues in behind the block that plays now.  On anything but Ok the
    // block was not taken.  timeoutMs may be INFINITE.
    virtual AudioResult WriteBlock(const AudioBlock& in, DWORD timeoutMs,
                                   std::stop_token stop = {}) = 0;
    // Blocks of silence the device played because no block was written in
    // time.
    virtual std::uint64_t GetUnderruns() const = 0;
    virtual std::string GetError() const = 0;
};

// A WAV file playing.  Destroying it stops the playback; the end notice is
// never called once the destructor has returned.
class WaveSound {
  public:
    virtual ~WaveSound() = default;
};

class AudioProvider {
  public:
    virtual ~AudioProvider() = default;
    // Opens the capture device and starts capturing.  Null with *error set
    // when the device is missing or refuses the format.
    virtual std::unique_ptr<AudioCapture> OpenCapture(std::string* error) = 0;
    // Opens the playback device and starts it with two blocks of silence
    // queued, less the part of a block that startPosition (a capture
    // position, 0 for none) is into its block, so that this playback's
    // block boundaries fall where the capture's do.
    virtual std::unique_ptr<AudioPlayback> OpenPlayback(std::uint32_t startPosition,
                                                        std::string* error) = 0;
    // Opens the WAV file and starts playing it.  onEnd is called once, on
    // a thread of the device's (or on this one), when the whole file has
    // been played; never after the WaveSound is destroyed.  Null with
    // *error set when the file cannot be read or no device can play it.
    virtual std::unique_ptr<WaveSound>
    PlayWave(const std::string& path, std::function<void()> onEnd, std::string* error) = 0;
};

// The provider in use: the one installed, else one that opens nothing and
// says that no audio device is installed.  Any thread.
std::shared_ptr<AudioProvider> GetAudioProvider();
// Installs the program's provider (null puts the built-in one back).
// Streams already open keep working.
void SetAudioProvider(std::shared_ptr<AudioProvider> provider);
// A provider that opens nothing and gives reason as the error of each open.
std::shared_ptr<AudioProvider> MakeRefusingAudioProvider(std::string reason);

} // namespace fw
