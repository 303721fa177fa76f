// SDL keys, modifiers and wheel steps as the framework's codes.
#pragma once

#include "fw/core/types.h"

#include <SDL.h>

namespace platform {

// The virtual key of a key event, or 0 for a key the framework has no code
// for (its characters still arrive as text input).  Letters follow the
// keyboard layout; the top-row digits are taken by position, so Ctrl+0..7
// work on layouts whose digit keys type other characters.
UINT VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode);

// fw's modifier bits (fw::KeyMod) of SDL's modifier state.
unsigned HostMods(Uint16 mods);

// Wheel notches as the framework's wheel delta (120 a notch, positive away
// from the user).
int WheelDelta(const SDL_MouseWheelEvent& wheel);

} // namespace platform
