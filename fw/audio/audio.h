// fw audio: the sound devices as the framework sees them (real-time capture
// and playback streams, WAV file playback) and the UI-thread WAV player.
#pragma once

#include "fw/audio/AudioDevice.h"
#include "fw/audio/WavePlayer.h"
