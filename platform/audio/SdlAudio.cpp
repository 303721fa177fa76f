// SDL2 audio: one SDL device per stream, opened on the default device with
// the real-time format, its callback feeding a block queue.  SDL converts
// when the hardware wants another format or period.
#include "platform/audio/Audio.h"

#include "platform/audio/BlockQueue.h"
#include "platform/audio/WavFile.h"

#include <SDL.h>

#include <mutex>

namespace platform {

namespace {

using audio::CaptureQueue;
using audio::LoadedWav;
using audio::PlaybackQueue;

// SDL's audio subsystem is initialised for each open device and quit with
// it (SDL counts), and the calls that open and close devices are not made
// from two threads at once.  The lock outlives static destruction: a WAV
// player of static duration may close its device then.
std::mutex& SdlAudioLock() {
    static std::mutex* m = new std::mutex;
    return *m;
}

std::string SdlReason(const char* what) {
    const char* e = SDL_GetError();
    return std::string(what) + " (" + (e && *e ? e : "SDL gave no reason") + ")";
}

SDL_AudioDeviceID OpenDevice(bool capture, const SDL_AudioSpec& want, SDL_AudioSpec* have,
                             std::string* error) {
    std::lock_guard<std::mutex> g(SdlAudioLock());
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Velmora");
    const char* what =
        capture ? "cannot open the sound capture device" : "cannot open the sound output device";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SdlReason(what);
        return 0;
    }
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, have, 0);
    if (dev == 0) {
        if (error) *error = SdlReason(what);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(dev, 0);
    return dev;
}

// Closing waits for the device's callback thread to end.
void CloseDevice(SDL_AudioDeviceID dev) {
    std::lock_guard<std::mutex> g(SdlAudioLock());
    SDL_CloseAudioDevice(dev);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// One device of the real-time format whose callback feeds a block queue
// (or is fed by it).  Declared after its queue, so the device closes, and
// its callback ends, before the queue goes.
class RealTimeDevice {
  public:
    RealTimeDevice() = default;
    RealTimeDevice(const RealTimeDevice&) = delete;
    RealTimeDevice& operator=(const RealTimeDevice&) = delete;
    ~RealTimeDevice() {
        if (m_dev) CloseDevice(m_dev);
    }

    bool Open(bool capture, SDL_AudioCallback callback, void* queue, std::string* error) {
        SDL_AudioSpec want{}, have{};
        want.freq = fw::kAudioSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = fw::kAudioChannels;
        want.samples = fw::kAudioBlockFrames;
        want.callback = callback;
        want.userdata = queue;
        m_capture = capture;
        m_dev = OpenDevice(capture, want, &have, error);
        return m_dev != 0;
    }

    // A wait that timed out on a device SDL reports stopped means the
    // device has gone (unplugged, sound server gone).
    fw::AudioResult Check(fw::AudioResult r) {
        if (r != fw::AudioResult::Timeout || SDL_GetAudioDeviceStatus(m_dev) != SDL_AUDIO_STOPPED)
            return r;
        std::lock_guard<std::mutex> g(m_errorLock);
        m_error =
            m_capture ? "the sound capture device stopped" : "the sound output device stopped";
        return fw::AudioResult::Failed;
    }
    std::string Error() const {
        std::lock_guard<std::mutex> g(m_errorLock);
        return m_error;
    }

  private:
    SDL_AudioDeviceID m_dev = 0;
    bool m_capture = false;
    mutable std::mutex m_errorLock;
    std::string m_error;
};

class SdlCapture : public fw::AudioCapture {
  public:
    static std::unique_ptr<fw::AudioCapture> Open(std::string* error) {
        std::unique_ptr<SdlCapture> s(new SdlCapture);
        if (!s->m_device.Open(true, &SdlCapture::Callback, &s->m_queue, error)) return nullptr;
        return s;
    }

    fw::AudioResult ReadBlock(fw::AudioBlock& out, DWORD timeoutMs, std::stop_token stop) override {
        return m_device.Check(m_queue.Read(out, timeoutMs, stop));
    }
    std::uint32_t GetPosition() const override { return m_queue.Position(); }
    std::uint64_t GetDroppedBlocks() const override { return m_queue.Dropped(); }
    std::string GetError() const override { return m_device.Error(); }

  private:
    SdlCapture() = default;
    static void SDLCALL Callback(void* queue, Uint8* stream, int len) {
        static_cast<CaptureQueue*>(queue)->Push(reinterpret_cast<const std::int16_t*>(stream),
                                                static_cast<std::size_t>(len) /
                                                    fw::kAudioFrameBytes);
    }

    CaptureQueue m_queue;
    RealTimeDevice m_device;
};

class SdlPlayback : public fw::AudioPlayback {
  public:
    static std::unique_ptr<fw::AudioPlayback> Open(std::uint32_t startPosition,
                                                   std::string* error) {
        std::unique_ptr<SdlPlayback> s(new SdlPlayback(startPosition));
        if (!s->m_device.Open(false, &SdlPlayback::Callback, &s->m_queue, error)) return nullptr;
        return s;
    }

    fw::AudioResult WriteBlock(const fw::AudioBlock& in, DWORD timeoutMs,
                               std::stop_token stop) override {
        return m_device.Check(m_queue.Write(in, timeoutMs, stop));
    }
    std::uint64_t GetUnderruns() const override { return m_queue.Underruns(); }
    std::string GetError() const override { return m_device.Error(); }

  private:
    explicit SdlPlayback(std::uint32_t startPosition) : m_queue(startPosition) {}
    static void SDLCALL Callback(void* queue, Uint8* stream, int len) {
        static_cast<PlaybackQueue*>(queue)->Pull(reinterpret_cast<std::int16_t*>(stream),
                                                 static_cast<std::size_t>(len) /
                                                     fw::kAudioFrameBytes);
    }

    PlaybackQueue m_queue;
    RealTimeDevice m_device;
};

// A WAV file played in its own format (SDL converts for the hardware).
// The end is told at the first callback after the last data went out.
class SdlWave : public fw::WaveSound {
  public:
    static std::unique_ptr<fw::WaveSound> Open(const std::string& path, std::function<void()> onEnd,
                                               std::string* error) {
        std::unique_ptr<SdlWave> s(new SdlWave(std::move(onEnd)));
        if (!s->m_wav.Load(path, error)) return nullptr;
        s->m_silence = s->m_wav.Spec().format == AUDIO_U8 ? 0x80 : 0;
        SDL_AudioSpec want = s->m_wav.Spec();
        want.samples = 4096;
        want.callback = &SdlWave::Callback;
        want.userdata = s.get();
        SDL_AudioSpec have{};
        s->m_dev = OpenDevice(false, want, &have, error);
        if (!s->m_dev) return nullptr;
        return s;
    }
    ~SdlWave() override {
        if (m_dev) CloseDevice(m_dev);
    }

  private:
    explicit SdlWave(std::function<void()> onEnd) : m_onEnd(std::move(onEnd)) {}
    // Runs on SDL's thread only, so the read position needs no lock.
    static void SDLCALL Callback(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<SdlWave*>(userdata);
        const std::size_t want = static_cast<std::size_t>(len);
        const std::size_t left = self->m_wav.Bytes() - self->m_played;
        const std::size_t n = want < left ? want : left;
        if (n == 0 && !self->m_ended) {
            self->m_ended = true;
            if (self->m_onEnd) self->m_onEnd();
        }
        SDL_memcpy(stream, self->m_wav.Data() + self->m_played, n);
        SDL_memset(stream + n, self->m_silence, want - n);
        self->m_played += n;
    }

    LoadedWav m_wav;
    std::function<void()> m_onEnd;
    SDL_AudioDeviceID m_dev = 0;
    std::size_t m_played = 0;
    int m_silence = 0;
    bool m_ended = false;
};

class SdlAudioProvider : public fw::AudioProvider {
  public:
    std::unique_ptr<fw::AudioCapture> OpenCapture(std::string* error) override {
        return SdlCapture::Open(error);
    }
    std::unique_ptr<fw::AudioPlayback> OpenPlayback(std::uint32_t startPosition,
                                                    std::string* error) override {
        return SdlPlayback::Open(startPosition, error);
    }
    std::unique_ptr<fw::WaveSound> PlayWave(const std::string& path, std::function<void()> onEnd,
                                            std::string* error) override {
        return SdlWave::Open(path, std::move(onEnd), error);
    }
};

} // namespace

std::shared_ptr<fw::AudioProvider> MakeSdlAudioProvider() {
    return std::make_shared<SdlAudioProvider>();
}

} // namespace platform
