// The platform's sound devices for fw/audio: SDL2 audio (which reaches
// ALSA, PulseAudio or PipeWire), and a file-backed device for tests and
// machines without sound.  docs/audio.md describes the selection.
#pragma once

#include <memory>
#include <string>

#include "fw/audio/AudioDevice.h"

namespace platform {

// Capture, playback and WAV playback on the system's default devices.
std::shared_ptr<fw::AudioProvider> MakeSdlAudioProvider();

// The provider a setting names (the value of VELMORA_AUDIO):
//   "" or "sdl"   SDL audio
//   "none"        no devices: every open fails, saying so
//   "file:ITEMS"  the file device (FileAudio.h), ITEMS as ParseFileAudioItems reads them
// Null with *error set for a setting that names none of them.
std::shared_ptr<fw::AudioProvider> MakeAudioProvider(const std::string& setting,
                                                     std::string* error);

// Installs the provider VELMORA_AUDIO names.  A setting that cannot be
// read installs a provider whose every open fails with the reason, so a
// mistyped test setting never reaches the sound card.
void InstallAudio();

} // namespace platform
