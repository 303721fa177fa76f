// Playing a WAV file from the user interface, with a notice when it ends.
// The device reports the end on a thread of its own; the player hands the
// notice to the UI thread (after the message being handled), so the code it
// runs may touch windows.  A worker never does.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fw/audio/AudioDevice.h"

namespace fw {

// UI thread only.
class WavePlayer {
  public:
    WavePlayer() = default;
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Stops what this player plays, then plays the file with the installed
    // provider.  When the file has played to its end the player closes the
    // device and runs onEnd on the UI thread.  A stopped, replaced or
    // destroyed playback gives no notice.  False with *error set (and
    // nothing playing) when the file or the device fails.
    bool Play(const std::string& path, std::function<void()> onEnd, std::string* error);
    // Closes the device; nothing happens when none is open.
    void Stop();
    bool IsPlaying() const { return m_sound != nullptr; }

  private:
    struct Link;
    std::unique_ptr<WaveSound> m_sound;
    // Shared with the notices on their way; they act only while it still
    // points here with the same playback number.
    std::shared_ptr<Link> m_link;
};

} // namespace fw
