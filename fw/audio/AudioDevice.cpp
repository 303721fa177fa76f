/*
 * Holds the one provider slot shared by the whole process, guarded by a mutex, and answers with a
 * refusing provider while the slot is empty. Callers get a shared_ptr copy, so a provider replaced
 * by SetAudioProvider lives on until its last user lets go.
 */
#include "fw/audio/AudioDevice.h"

#include <mutex>

namespace fw {

namespace {

class RefusingProvider : public AudioProvider {
  public:
    explicit RefusingProvider(std::string reason) : m_reason(std::move(reason)) {}
    std::unique_ptr<AudioCapture> OpenCapture(std::string* error) override {
        return Refuse<AudioCapture>(error);
    }
    std::unique_ptr<AudioPlayback> OpenPlayback(std::uint32_t, std::string* error) override {
        return Refuse<AudioPlayback>(error);
    }
    std::unique_ptr<WaveSound> PlayWave(const std::string&, std::function<void()>,
                                        std::string* error) override {
        return Refuse<WaveSound>(error);
    }

  private:
    // The null pointer is the failure signal; error may be null, and then the reason is dropped.
    template <class T> std::unique_ptr<T> Refuse(std::string* error) const {
        if (error) *error = m_reason;
        return nullptr;
    }
    const std::string m_reason;
};

std::mutex& ProviderLock() {
    static std::mutex m;
    return m;
}

// Returns a reference to the slot itself, so hold ProviderLock for as long as it is used.
std::shared_ptr<AudioProvider>& Installed() {
    static std::shared_ptr<AudioProvider> provider;
    return provider;
}

} // namespace

std::shared_ptr<AudioProvider> MakeRefusingAudioProvider(std::string reason) {
    return std::make_shared<RefusingProvider>(std::move(reason));
}

std::shared_ptr<AudioProvider> GetAudioProvider() {
    static const std::shared_ptr<AudioProvider> none =
        MakeRefusingAudioProvider("no audio device is installed");
    // The lock also covers copying the result, so a concurrent SetAudioProvider cannot change the
    // slot between test and copy.
    std::lock_guard<std::mutex> g(ProviderLock());
    return Installed() ? Installed() : none;
}

void SetAudioProvider(std::shared_ptr<AudioProvider> provider) {
    std::lock_guard<std::mutex> g(ProviderLock());
    Installed() = std::move(provider);
}

} // namespace fw
