/*
 * Checks the pure translation from SDL input to fw's terms, with no window or video start: key
 * pairs to virtual-key codes, modifier masks to fw bits, and wheel events to signed deltas.
 */
#include "platform/sdl/KeyMap.h"

#include "fw/wnd/Host.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyMap, KeysBecomeTheirVirtualKeyCodes) {
    // Expected values are the Windows virtual-key numbers.
    struct Case {
        SDL_Keycode key;
        // The physical position, while key is what the layout puts there; the AZERTY row needs
        // both, since going by position would give 0x41 instead of 0x51.
        SDL_Scancode scancode;
        // Side-neutral for modifiers: right Ctrl expects 0x11, the general Ctrl code, not 0xA3.
        UINT vk;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0x41},
        {SDLK_z, SDL_SCANCODE_Z, 0x5A},
        {SDLK_q, SDL_SCANCODE_A, 0x51},         // letters follow the layout (AZERTY)
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 0x31}, // digits follow the position
        {SDLK_0, SDL_SCANCODE_0, 0x30},
        {SDLK_7, SDL_SCANCODE_7, 0x37},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
        {SDLK_LALT, SDL_SCANCODE_LALT, 0x12},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0}, // no code: arrives as text only
        {SDLK_F13, SDL_SCANCODE_F13, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VirtualKeyFor(c.key, c.scancode), c.vk) << SDL_GetKeyName(c.key);
}

TEST(KeyMap, ModifiersAndWheelSteps) {
    // Either side of a modifier sets the same fw bit.
    EXPECT_EQ(platform::HostMods(KMOD_LSHIFT | KMOD_RCTRL), fw::kModShift | fw::kModCtrl);
    EXPECT_EQ(platform::HostMods(KMOD_RALT | KMOD_CAPS | KMOD_NUM),
              fw::kModAlt | fw::kModCapsLock | fw::kModNumLock);
    EXPECT_EQ(platform::HostMods(KMOD_NONE), 0u);

    // Zeroing leaves direction at SDL_MOUSEWHEEL_NORMAL, so the first two checks see the sign of y
    // unchanged.
    SDL_MouseWheelEvent wheel{};
    wheel.y = 1;
    EXPECT_EQ(platform::WheelDelta(wheel), 120);
    // Steps scale linearly: -2 x 120 = -240.
    wheel.y = -2;
    EXPECT_EQ(platform::WheelDelta(wheel), -240);
    wheel.y = 1;
    wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(platform::WheelDelta(wheel), -120);
}

} // namespace
