// The double buffer between a device's callback and the thread that reads
// or writes blocks.  The callback side takes any number of frames and never
// waits beyond a short lock; the block side waits as fw::AudioCapture and
// fw::AudioPlayback describe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "fw/audio/AudioDevice.h"

namespace platform::audio {

class CaptureQueue {
  public:
    // Device side: frames just captured, left and right interleaved.
    void Push(const std::int16_t* samples, std::size_t frames);

    fw::AudioResult Read(fw::AudioBlock& out, DWORD timeoutMs, const std::stop_token& stop);
    std::uint32_t Position() const;
    std::uint64_t Dropped() const;

  private:
    mutable std::mutex m_lock;
    std::condition_variable_any m_changed;
    fw::AudioBlock m_partial{};
    std::size_t m_partialFrames = 0;
    fw::AudioBlock m_ready[2]{}; // the two newest complete blocks
    int m_first = 0, m_count = 0;
    std::uint64_t m_frames = 0, m_dropped = 0;
};

class PlaybackQueue {
  public:
    // Starts with the silence fw::AudioProvider::OpenPlayback describes.
    explicit PlaybackQueue(std::uint32_t startPosition);

    // Device side: fills frames with what is queued, silence after it.
    void Pull(std::int16_t* samples, std::size_t frames);

    fw::AudioResult Write(const fw::AudioBlock& in, DWORD timeoutMs, const std::stop_token& stop);
    std::uint64_t Underruns() const;

  private:
    static constexpr std::size_t kRingFrames = 2 * fw::kAudioBlockFrames;
    mutable std::mutex m_lock;
    std::condition_variable_any m_changed;
    std::int16_t m_ring[kRingFrames * fw::kAudioChannels]{};
    std::size_t m_read = 0, m_queued = 0; // in frames
    std::uint64_t m_silentFrames = 0;     // played for want of a block
};

} // namespace platform::audio
