/*
 * Passes audio between a device callback and a thread that works in whole blocks. Push gathers
 * captured frames into a partial block and hands full ones to Read; Write adds a block to a ring
 * that Pull empties by the frame. One mutex in each queue guards its state, and the device side
 * notifies after unlocking, so a blocked Read or Write can test its condition again.
 */
#include "platform/audio/BlockQueue.h"

#include "platform/audio/Wait.h"

#include <algorithm>
#include <cstring>

namespace platform::audio {

namespace {
constexpr std::size_t kBlockFrames = fw::kAudioBlockFrames;
constexpr std::size_t kChannels = fw::kAudioChannels;
} // namespace

void CaptureQueue::Push(const std::int16_t* samples, std::size_t frames) {
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_frames += frames;
        while (frames > 0) {
            const std::size_t n = std::min(frames, kBlockFrames - m_partialFrames);
            std::memcpy(m_partial.data() + m_partialFrames * kChannels, samples,
                        n * kChannels * sizeof *samples);
            m_partialFrames += n;
            samples += n * kChannels;
            frames -= n;
            // If the block is still not full, n was all the remaining input, so nothing is lost by
            // leaving.
            if (m_partialFrames < kBlockFrames) break;
            if (m_count == 2) { // the reader is two blocks behind: the oldest goes
                m_first = 1 - m_first;
                --m_count;
                ++m_dropped;
            }
            // After a drop this is the slot just freed: m_first 0 and m_count 2 become 1 and 1, so
            // the new block goes to (1 + 1) % 2 = 0.
            m_ready[(m_first + m_count) % 2] = m_partial;
            ++m_count;
            m_partialFrames = 0;
        }
    }
    m_changed.notify_all();
}

fw::AudioResult CaptureQueue::Read(fw::AudioBlock& out, DWORD timeoutMs,
                                   const std::stop_token& stop) {
    std::unique_lock<std::mutex> lock(m_lock);
    const fw::AudioResult r =
        WaitReady(m_changed, lock, timeoutMs, stop, [this] { return m_count > 0; });
    if (r != fw::AudioResult::Ok) return r;
    out = m_ready[m_first];
    m_first = 1 - m_first;
    --m_count;
    return r;
}

std::uint32_t CaptureQueue::Position() const {
    std::lock_guard<std::mutex> g(m_lock);
    return static_cast<std::uint32_t>((m_frames * fw::kAudioFrameBytes) % fw::kAudioRingBytes);
}

std::uint64_t CaptureQueue::Dropped() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_dropped;
}

// The ring starts as silence, less the offset of startPosition (in bytes) within a block. Position
// 0 queues two blocks, so the first Write waits until one has been pulled.
PlaybackQueue::PlaybackQueue(std::uint32_t startPosition)
    : m_queued(kRingFrames - (startPosition / fw::kAudioFrameBytes) % kBlockFrames) {}

void PlaybackQueue::Pull(std::int16_t* samples, std::size_t frames) {
    bool room;
    {
        std::lock_guard<std::mutex> g(m_lock);
        while (frames > 0 && m_queued > 0) {
            const std::size_t n = std::min({frames, m_queued, kRingFrames - m_read});
            std::memcpy(samples, m_ring + m_read * kChannels, n * kChannels * sizeof *samples);
            samples += n * kChannels;
            frames -= n;
            m_queued -= n;
            m_read = (m_read + n) % kRingFrames;
        }
        std::memset(samples, 0, frames * kChannels * sizeof *samples);
        m_silentFrames += frames;
        room = m_queued <= kBlockFrames;
    }
    if (room) m_changed.notify_all();
}

fw::AudioResult PlaybackQueue::Write(const fw::AudioBlock& in, DWORD timeoutMs,
                                     const std::stop_token& stop) {
    std::unique_lock<std::mutex> lock(m_lock);
    const fw::AudioResult r =
        WaitReady(m_changed, lock, timeoutMs, stop, [this] { return m_queued <= kBlockFrames; });
    if (r != fw::AudioResult::Ok) return r;
    // The free part of the ring is one block long and starts after what is
    // queued; it may wrap.
    const std::size_t at = (m_read + m_queued) % kRingFrames;
    // With m_read half a block in and one block queued, at is one and a half blocks: half a block
    // goes to the end of the ring, the rest to its start. Without a wrap the second copy is empty.
    const std::size_t first = std::min(kBlockFrames, kRingFrames - at);
    std::memcpy(m_ring + at * kChannels, in.data(), first * kChannels * sizeof(std::int16_t));
    std::memcpy(m_ring, in.data() + first * kChannels,
                (kBlockFrames - first) * kChannels * sizeof(std::int16_t));
    m_queued += kBlockFrames;
    return r;
}

std::uint64_t PlaybackQueue::Underruns() const {
    std::lock_guard<std::mutex> g(m_lock);
    // Rounds up, so a single silent frame already counts as one block.
    return (m_silentFrames + kBlockFrames - 1) / kBlockFrames;
}

} // namespace platform::audio
