#include "fw/audio/WavePlayer.h"

#include "fw/wnd/Wnd.h"

#include <atomic>

namespace fw {

struct WavePlayer::Link {
    WavePlayer* player = nullptr; // touched on the UI thread only
    unsigned playback = 0;
};

WavePlayer::~WavePlayer() {
    Stop();
    if (m_link) m_link->player = nullptr;
}

void WavePlayer::Stop() {
    if (m_link) ++m_link->playback; // notices already posted find another number
    m_sound.reset();
}

bool WavePlayer::Play(const std::string& path, std::function<void()> onEnd, std::string* error) {
    Stop();
    if (!m_link) {
        m_link = std::make_shared<Link>();
        m_link->player = this;
    }
    const unsigned playback = m_link->playback;
    // The device may call this once from any thread (even before PlayWave
    // returns); only the posted part runs here.
    auto once = std::make_shared<std::atomic<bool>>(false);
    auto ended = [link = m_link, playback, once, onEnd = std::move(onEnd)]() {
        if (once->exchange(true)) return;
        PostToUiThread([link, playback, onEnd] {
            if (!link->player || link->playback != playback) return;
            link->player->Stop();
            if (onEnd) onEnd();
        });
    };
    m_sound = GetAudioProvider()->PlayWave(path, std::move(ended), error);
    if (!m_sound) ++m_link->playback; // a failed start gives no notice either
    return m_sound != nullptr;
}

} // namespace fw
