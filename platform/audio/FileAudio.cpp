/*
 * Stands in for a sound device with WAV files. Capture and playback streams share one Shared
 * object, whose lock guards their counters, and each read or write blocks in WaitReady until its
 * pace lets it go on: at once, when the clock reaches the block's due time, or when the other
 * stream's counters have moved far enough. Playing a WAV file is separate: it uses only the
 * configuration and copies its source to the output file. The provider's Open calls hand out the
 * streams, and their destructors release the open flags and complete the output.
 */
#include "platform/audio/FileAudio.h"

#include "platform/audio/Wait.h"
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

namespace platform {

using audio::Clock;
using audio::LoadedWav;
using audio::WaitReady;
using audio::WavWriter;
using Pace = FileAudioConfig::Pace;

// One lock for both streams: lockstep couples them.
struct FileAudioProvider::Shared {
    explicit Shared(FileAudioConfig c) : config(std::move(c)) {}

    const FileAudioConfig config;
    std::mutex lock;
    std::condition_variable_any changed;
    bool captureOpen = false, playbackOpen = false;
    // Lockstep: blocks capture delivered, and those its reader is done with
    // (one more when the file has ended, to let the last computed block
    // out); blocks playback took, and the write its writer has come back
    // for (writesDone + 1 while it waits or computes the next).  Playback's
    // write w needs published >= base + w + 1; capture's block m needs
    // writesEntered >= m - base + 1.
    std::int64_t delivered = 0, published = 0;
    // From a fresh start, write 0 sets writesEntered to 1, which lets capture deliver block 0.
    // When the reader comes back, published becomes 1 and write 0 is taken. The writer's next call
    // sets writesEntered to 2, which releases block 1.
    std::int64_t writesDone = 0, writesEntered = 0, base = 0;
    Counts counts;

    // Ties the two numberings together again after one stream has restarted from zero; call it
    // with the lock held, after the reset. If capture reopens when 5 writes are done, base is -5:
    // block 0 then needs writesEntered 6, and write 5 needs published 1.
    void Rebase() { base = published - writesDone; }
};

namespace {

using Shared = FileAudioProvider::Shared;

using BlockTime =
    std::chrono::duration<std::int64_t, std::ratio<fw::kAudioBlockFrames, fw::kAudioSampleRate>>;
using FrameTime = std::chrono::duration<std::int64_t, std::ratio<1, fw::kAudioSampleRate>>;

// Counts from the stream's start each time, so rounding to clock ticks doesn't add up from block
// to block.
Clock::time_point After(Clock::time_point t0, std::int64_t frames) {
    return t0 + std::chrono::duration_cast<Clock::duration>(FrameTime(frames));
}

std::int64_t FramesSince(Clock::time_point t0) {
    return std::chrono::duration_cast<FrameTime>(Clock::now() - t0).count();
}

// The caller may pass no error string. The constant false lets the parser refuse and return in one
// statement.
bool Refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// Delivers the blocks of a WAV file that is loaded whole when the stream opens. m_open records
// that this object holds captureOpen; an object dropped halfway through Open must not clear the
// flag of another stream.
class FileCapture : public fw::AudioCapture {
  public:
    static std::unique_ptr<fw::AudioCapture> Open(const std::shared_ptr<Shared>& shared,
                                                  std::string* error) {
        const std::string& path = shared->config.capture;
        if (path.empty()) {
            Refuse(error,
                   "the file audio device has no capture file (VELMORA_AUDIO=file:capture=FILE)");
            return nullptr;
        }
        std::unique_ptr<FileCapture> c(new FileCapture(shared));
        if (!c->m_wav.Load(path, error)) return nullptr;
        const SDL_AudioSpec& s = c->m_wav.Spec();
        // CopyBlock moves raw bytes without converting them, so the file must already have the
        // device's format.
        if (s.freq != fw::kAudioSampleRate || s.format != AUDIO_S16LSB ||
            s.channels != fw::kAudioChannels) {
            Refuse(error, path + " is " + std::to_string(s.freq) + " Hz, " +
                              std::to_string(SDL_AUDIO_BITSIZE(s.format)) + "-bit, " +
                              std::to_string(s.channels) +
                              " channel(s); capture needs 48000 Hz 16-bit stereo PCM");
            return nullptr;
        }
        // Rounds up so that a partial last block is delivered too: two and a half blocks of frames
        // count as 3. A file without frames has 0 blocks and is at its end from the first read.
        c->m_blocks = static_cast<std::int64_t>((c->m_wav.Frames() + fw::kAudioBlockFrames - 1) /
                                                fw::kAudioBlockFrames);
        std::lock_guard<std::mutex> g(shared->lock);
        if (shared->captureOpen) {
            Refuse(error, "the capture file device is already open");
            return nullptr;
        }
        shared->captureOpen = true;
        shared->delivered = shared->published = 0;
        shared->Rebase();
        c->m_open = true;
        // Started after loading, so the time spent reading the file doesn't make the first blocks
        // late.
        c->m_start = Clock::now();
        return c;
    }

    ~FileCapture() override {
        if (!m_open) return;
        {
            std::lock_guard<std::mutex> g(m_shared->lock);
            m_shared->captureOpen = false;
            // No reader will come back for the last delivered block, so closing counts it as done
            // with, and a lockstep write waiting for it can go on. The maximum keeps the extra one
            // that ReadBlock adds at the end of the file.
            m_shared->published = std::max(m_shared->published, m_shared->delivered);
        }
        m_shared->changed.notify_all();
    }

    fw::AudioResult ReadBlock(fw::AudioBlock& out, DWORD timeoutMs, std::stop_token stop) override {
        Shared& sh = *m_shared;
        std::unique_lock<std::mutex> lock(sh.lock);
        // The end is noted when the reader comes back after the last block, not when that block is
        // handed out. Tests that wait for inputEnded thus know that the reader has finished with
        // it.
        const bool ended = sh.delivered >= m_blocks;
        if (ended) sh.counts.inputEnded = true;
        if (sh.config.pace == Pace::Lockstep) {
            // Calling again means the reader is done with what it got before. The value is set
            // from delivered, not incremented, so a read repeated after a timeout doesn't publish
            // a block twice.
            sh.published = sh.delivered + (ended ? 1 : 0);
            sh.changed.notify_all();
        } else if (sh.config.pace == Pace::RealTime && !ended) {
            // The device keeps the two newest complete blocks.
            const std::int64_t complete = FramesSince(m_start) / fw::kAudioBlockFrames;
            if (complete > sh.delivered + 2) {
                // With 7 blocks complete and 3 delivered, 2 are skipped and blocks 5 and 6 remain.
                // The limit m_blocks keeps blocks beyond the end of the file out of the dropped
                // count.
                const std::int64_t skip = std::min(complete - 2, m_blocks) - sh.delivered;
                m_dropped += static_cast<std::uint64_t>(skip);
                sh.delivered += skip;
            }
        }
        auto ready = [&] {
            // After the end no block becomes ready, so the wait lasts until the timeout or a stop.
            if (sh.delivered >= m_blocks) return false;
            switch (sh.config.pace) {
            case Pace::Fast:
                return true;
            case Pace::RealTime:
                return Clock::now() >= Due(sh.delivered);
            case Pace::Lockstep:
                // Holds the block back until the writer has come for the matching write. With base
                // 0 and 3 blocks delivered, the next one needs writesEntered 4.
                return sh.playbackOpen && sh.writesEntered >= sh.delivered - sh.base + 1;
            }
            return false;
        };
        // In real time readiness comes from the clock, not from another thread's notification, so
        // the wait is given the moment at which to look again. The maximum means there is no such
        // moment.
        auto dueAt = [&] {
            return sh.config.pace == Pace::RealTime && sh.delivered < m_blocks
                       ? Due(sh.delivered)
                       : Clock::time_point::max();
        };
        const fw::AudioResult r = WaitReady(sh.changed, lock, timeoutMs, stop, ready, dueAt);
        if (r != fw::AudioResult::Ok) return r;
        // The lock is held again after the wait, so the block copied is the one the condition was
        // tested for.
        CopyBlock(sh.delivered, out);
        ++sh.delivered;
        ++sh.counts.captured;
        return r;
    }

    std::uint32_t GetPosition() const override {
        std::lock_guard<std::mutex> g(m_shared->lock);
        // In real time the position follows the clock, including the part of a block not yet
        // complete, and runs on after the file ends. At the other paces it moves by whole
        // delivered blocks.
        const std::int64_t frames = m_shared->config.pace == Pace::RealTime
                                        ? FramesSince(m_start)
                                        : m_shared->delivered * fw::kAudioBlockFrames;
        return static_cast<std::uint32_t>((frames * fw::kAudioFrameBytes) % fw::kAudioRingBytes);
    }
    std::uint64_t GetDroppedBlocks() const override {
        std::lock_guard<std::mutex> g(m_shared->lock);
        return m_dropped;
    }
    std::string GetError() const override { return {}; }

  private:
    explicit FileCapture(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    // Block n is complete when its last frame has been captured.
    Clock::time_point Due(std::int64_t n) const {
        return After(m_start, (n + 1) * fw::kAudioBlockFrames);
    }

    // The last block of the file is filled up with silence.
    void CopyBlock(std::int64_t n, fw::AudioBlock& out) const {
        const std::size_t first = static_cast<std::size_t>(n) * fw::kAudioBlockBytes;
        // n must be below m_blocks: then first lies inside the file and the unsigned subtraction
        // can't wrap. For a file of two and a half blocks, block 2 copies half a block and clears
        // the other half.
        const std::size_t bytes =
            std::min<std::size_t>(fw::kAudioBlockBytes, m_wav.Bytes() - first);
        std::memcpy(out.data(), m_wav.Data() + first, bytes);
        std::memset(reinterpret_cast<std::uint8_t*>(out.data()) + bytes, 0,
                    fw::kAudioBlockBytes - bytes);
    }

    // Shared ownership lets a stream outlive the provider that opened it.
    const std::shared_ptr<Shared> m_shared;
    LoadedWav m_wav;
    std::int64_t m_blocks = 0;
    Clock::time_point m_start;
    std::uint64_t m_dropped = 0; // under the shared lock
    bool m_open = false;
};

// Appends each accepted block to a WAV file. Lockstep goes by the shared write counters, while
// real time goes by m_slot, which also moves past slots that got no block.
class FilePlayback : public fw::AudioPlayback {
  public:
    static std::unique_ptr<fw::AudioPlayback>
    Open(const std::shared_ptr<Shared>& shared, std::uint32_t startPosition, std::string* error) {
        const std::string& path = shared->config.playback;
        if (path.empty()) {
            Refuse(error,
                   "the file audio device has no playback file (VELMORA_AUDIO=file:playback=FILE)");
            return nullptr;
        }
        std::unique_ptr<FilePlayback> p(new FilePlayback(shared));
        std::lock_guard<std::mutex> g(shared->lock);
        // Tested before Create, so a refused second open doesn't start an output file.
        if (shared->playbackOpen) {
            Refuse(error, "the playback file device is already open");
            return nullptr;
        }
        if (!p->m_out.Create(path, 1, fw::kAudioChannels, fw::kAudioSampleRate,
                             fw::kAudioBitsPerSample, error))
            return nullptr;
        // Needs no notification: a waiting capture also needs writesEntered to rise, and
        // WriteBlock announces that.
        shared->playbackOpen = true;
        shared->writesDone = shared->writesEntered = 0;
        shared->Rebase();
        p->m_open = true;
        p->m_start = Clock::now();
        // Frames left to the next block boundary, from 1 to a whole block. Position 0 gives a
        // whole block, so slot 0 is due one block after the start; PlaybackQueue makes its first
        // write wait equally long.
        p->m_firstFrames =
            fw::kAudioBlockFrames - (startPosition / fw::kAudioFrameBytes) % fw::kAudioBlockFrames;
        return p;
    }

    ~FilePlayback() override {
        if (!m_open) return;
        {
            std::lock_guard<std::mutex> g(m_shared->lock);
            m_shared->playbackOpen = false;
        }
        m_shared->changed.notify_all();
        std::string error;
        // Runs after the lock is released, so the other stream isn't held up by file work. A
        // destructor can't return the failure, so it goes to stderr.
        if (!m_out.Commit(&error)) std::fprintf(stderr, "velmora: audio: %s\n", error.c_str());
    }

    fw::AudioResult WriteBlock(const fw::AudioBlock& in, DWORD timeoutMs,
                               std::stop_token stop) override {
        Shared& sh = *m_shared;
        std::unique_lock<std::mutex> lock(sh.lock);
        // A write error is final: once Append has left a message, later calls fail without
        // waiting.
        if (!m_error.empty()) return fw::AudioResult::Failed;
        if (sh.config.pace == Pace::Lockstep) {
            // Set from writesDone, not incremented, so a write repeated after a timeout is still
            // counted once.
            sh.writesEntered = sh.writesDone + 1;
            sh.changed.notify_all();
        } else if (sh.config.pace == Pace::RealTime) {
            // Slots whose turn passed without a block played silence.
            const Clock::time_point now = Clock::now();
            if (now >= Due(m_slot + 1)) {
                // If slot 4 was due two and a half blocks ago, 2 slots are missed and m_slot
                // becomes 6. That slot is already due, so the block is taken at once. Lateness of
                // less than a block isn't an underrun.
                const std::int64_t missed =
                    std::chrono::duration_cast<BlockTime>(now - Due(m_slot)).count();
                m_underruns += static_cast<std::uint64_t>(missed);
                m_slot += missed;
            }
        }
        auto ready = [&] {
            switch (sh.config.pace) {
            case Pace::Fast:
                return true;
            case Pace::RealTime:
                return Clock::now() >= Due(m_slot);
            case Pace::Lockstep:
                // Waits until the reader has come back from the block before, or has met the end
                // of the file.
                return sh.published >= sh.base + sh.writesDone + 1;
            }
            return false;
        };
        auto dueAt = [&] {
            return sh.config.pace == Pace::RealTime ? Due(m_slot) : Clock::time_point::max();
        };
        const fw::AudioResult r = WaitReady(sh.changed, lock, timeoutMs, stop, ready, dueAt);
        if (r != fw::AudioResult::Ok) return r;
        if (!m_out.Append(in.data(), fw::kAudioBlockBytes, &m_error))
            return fw::AudioResult::Failed;
        // writesEntered stays as it is and now equals writesDone. This keeps lockstep capture
        // waiting until the writer returns with its next block.
        ++sh.writesDone;
        ++sh.counts.played;
        ++m_slot;
        sh.changed.notify_all();
        return r;
    }

    std::uint64_t GetUnderruns() const override {
        std::lock_guard<std::mutex> g(m_shared->lock);
        return m_underruns;
    }
    std::string GetError() const override {
        std::lock_guard<std::mutex> g(m_shared->lock);
        return m_error;
    }

  private:
    explicit FilePlayback(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    // Slot s has room once the silence before the first block boundary and
    // s blocks after it have played.
    Clock::time_point Due(std::int64_t slot) const {
        return After(m_start, m_firstFrames + slot * fw::kAudioBlockFrames);
    }

    const std::shared_ptr<Shared> m_shared;
    WavWriter m_out;
    Clock::time_point m_start;
    std::int64_t m_firstFrames = 0, m_slot = 0;
    std::uint64_t m_underruns = 0;
    std::string m_error; // under the shared lock
    bool m_open = false;
};

// Writes the samples of the file it plays, in the file's own format: at
// once (the end is told before PlayWave returns), or, at real-time pace,
// when it is destroyed, as much as had played by then.
class FileWave : public fw::WaveSound {
  public:
    // Reads only the constant configuration, so it takes no lock, and the sound keeps no link to
    // Shared.
    static std::unique_ptr<fw::WaveSound> Open(const Shared& shared, const std::string& path,
                                               std::function<void()> onEnd, std::string* error) {
        if (shared.config.wave.empty()) {
            Refuse(error,
                   "the file audio device has no WAV playback file (VELMORA_AUDIO=file:wave=FILE)");
            return nullptr;
        }
        std::unique_ptr<FileWave> w(new FileWave);
        if (!w->m_wav.Load(path, error)) return nullptr;
        const SDL_AudioSpec& s = w->m_wav.Spec();
        // 3 and 1 are the WAV format codes for floating-point and integer samples.
        if (!w->m_out.Create(shared.config.wave, SDL_AUDIO_ISFLOAT(s.format) ? 3 : 1, s.channels,
                             s.freq, SDL_AUDIO_BITSIZE(s.format), error))
            return nullptr;
        if (shared.config.pace != Pace::RealTime) {
            // The output is complete before onEnd runs, so the callback can already use it. If
            // writing fails, onEnd isn't called.
            if (!w->Finish(w->m_wav.Frames(), error)) return nullptr;
            if (onEnd) onEnd();
            return w;
        }
        w->m_start = Clock::now();
        // The rate is known only at run time, so the length is computed in floating-point seconds:
        // 44100 frames at 22050 Hz last 2 seconds.
        const Clock::time_point end =
            w->m_start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                             static_cast<double>(w->m_wav.Frames()) / s.freq));
        // The thread owns copies of end and onEnd and doesn't touch the sound object. The
        // destructor joins it, so onEnd must not destroy the sound from here.
        w->m_timer = std::jthread([end, onEnd = std::move(onEnd)](std::stop_token stop) {
            std::mutex m;
            std::unique_lock<std::mutex> lock(m);
            // The condition is always false, so only the end time or a stop request finishes the
            // wait, and a spurious wakeup doesn't.
            std::condition_variable_any().wait_until(lock, stop, end, [] { return false; });
            if (!stop.stop_requested() && onEnd) onEnd();
        });
        return w;
    }

    ~FileWave() override {
        // Without a timer, either Open failed or the file was already written there.
        if (!m_timer.joinable()) return;
        m_timer.request_stop();
        // Once joined, onEnd is no longer running and won't be called later.
        m_timer.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
        const double played = seconds * m_wav.Spec().freq;
        // Compared as floating point before the conversion, so a sound kept long after its end is
        // cut to the file's length. Half a second at 8000 Hz writes 4000 frames.
        const std::size_t frames = played >= static_cast<double>(m_wav.Frames())
                                       ? m_wav.Frames()
                                       : static_cast<std::size_t>(played);
        std::string error;
        if (!Finish(frames, &error)) std::fprintf(stderr, "velmora: audio: %s\n", error.c_str());
    }

  private:
    FileWave() = default;
    bool Finish(std::size_t frames, std::string* error) {
        // A failed Append skips Commit, so an incomplete file isn't put in place of the target.
        return m_out.Append(m_wav.Data(), frames * m_wav.FrameBytes(), error) &&
               m_out.Commit(error);
    }

    LoadedWav m_wav;
    WavWriter m_out;
    Clock::time_point m_start;
    std::jthread m_timer;
};

} // namespace

FileAudioProvider::FileAudioProvider(FileAudioConfig config)
    : m_shared(std::make_shared<Shared>(std::move(config))) {}

std::unique_ptr<fw::AudioCapture> FileAudioProvider::OpenCapture(std::string* error) {
    return FileCapture::Open(m_shared, error);
}

std::unique_ptr<fw::AudioPlayback> FileAudioProvider::OpenPlayback(std::uint32_t startPosition,
                                                                   std::string* error) {
    return FilePlayback::Open(m_shared, startPosition, error);
}

std::unique_ptr<fw::WaveSound> FileAudioProvider::PlayWave(const std::string& path,
                                                           std::function<void()> onEnd,
                                                           std::string* error) {
    return FileWave::Open(*m_shared, path, std::move(onEnd), error);
}

FileAudioProvider::Counts FileAudioProvider::GetCounts() const {
    // Copied under the lock, so the three values belong to the same moment.
    std::lock_guard<std::mutex> g(m_shared->lock);
    return m_shared->counts;
}

// Builds the result in a local object and assigns it only on success: a refused string leaves
// *config untouched, and an accepted one resets the items it doesn't name to their defaults.
bool ParseFileAudioItems(const std::string& items, FileAudioConfig* config, std::string* error) {
    FileAudioConfig c;
    std::string* positional[] = {&c.capture, &c.playback, &c.wave};
    std::size_t next = 0;
    std::size_t at = 0;
    // The last item moves at to one past the size, which ends the loop. An empty string gives a
    // single empty item, which is skipped.
    while (at <= items.size()) {
        std::size_t comma = items.find(',', at);
        if (comma == std::string::npos) comma = items.size();
        const std::string item = items.substr(at, comma - at);
        at = comma + 1;
        // An empty item doesn't use up a position: ",a.wav" names the capture file.
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) {
            // Only bare paths advance next. In "playback=a.wav,b.wav" the second item is therefore
            // the capture file, and in "capture=a.wav,b.wav" it replaces the first.
            if (next == 3) return Refuse(error, "too many files in \"" + items + "\"");
            *positional[next++] = item;
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them, but a bare path
        // with one is taken as a key.
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        if (key == "capture") {
            c.capture = value;
        } else if (key == "playback") {
            c.playback = value;
        } else if (key == "wave") {
            c.wave = value;
        } else if (key == "pace") {
            if (value == "realtime")
                c.pace = Pace::RealTime;
            else if (value == "fast")
                c.pace = Pace::Fast;
            else if (value == "lockstep")
                c.pace = Pace::Lockstep;
            else
                return Refuse(error, "unknown pace \"" + value + "\" (realtime, fast or lockstep)");
        } else {
            return Refuse(error, "unknown item \"" + key + "\" (capture, playback, wave or pace)");
        }
    }
    *config = std::move(c);
    return true;
}

} // namespace platform
