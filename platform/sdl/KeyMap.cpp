/*
 * Maps SDL key, modifier and wheel values to the framework's codes with functions that keep no
 * state. A key is tried against position and range tests first, then against a fixed table, and
 * one that matches nothing gives 0, which the SDL host takes as a reason to drop the event.
 */
#include "platform/sdl/KeyMap.h"

#include "fw/wnd/Host.h"
#include "fw/wnd/Messages.h"

namespace platform {

namespace {

struct KeyEntry {
    SDL_Keycode key;
    UINT vk;
};

// Left and right modifiers share one code, as do the Enter keys, so the side pressed is lost here.
constexpr KeyEntry kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
};

} // namespace

UINT VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode) {
    // The scancode is tested before the keycode, so SDL_SCANCODE_4 gives '1' + 3 = '4' whatever
    // the layout types there. SDL places 0 after 9, hence its own test.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + static_cast<UINT>(scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    // SDL's letter keycodes are lowercase ASCII while virtual keys are uppercase: SDLK_c gives 'A'
    // + 2 = 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<UINT>(key - SDLK_a);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<UINT>(key - SDLK_KP_1);
    if (key == SDLK_KP_0) return VK_NUMPAD0;
    for (const KeyEntry& e : kKeys)
        if (e.key == key) return e.vk;
    return 0;
}

unsigned HostMods(Uint16 mods) {
    unsigned out = 0;
    if (mods & KMOD_SHIFT) out |= fw::kModShift;
    if (mods & KMOD_CTRL) out |= fw::kModCtrl;
    if (mods & KMOD_ALT) out |= fw::kModAlt;
    if (mods & KMOD_CAPS) out |= fw::kModCapsLock;
    if (mods & KMOD_NUM) out |= fw::kModNumLock;
    return out;
}

int WheelDelta(const SDL_MouseWheelEvent& wheel) {
    // A flipped wheel reports its steps with the opposite sign, so y = 2 becomes -2 notches, or
    // -240.
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    return notches * WHEEL_DELTA;
}

} // namespace platform
