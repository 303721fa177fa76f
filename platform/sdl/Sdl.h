// What platform/sdl offers: the SDL2 host of fw (one OS window showing fw's
// screen, its input as host events, cursors, text input switching, dropped
// files, the system clipboard), and the key mapping it uses.
#pragma once

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlHost.h"
