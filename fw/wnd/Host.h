// What the framework needs of a screen.  fw composes the whole user interface
// (frames, menus, dialogs, message boxes) into one screen surface and tells
// the host which part changed; the host shows it and hands fw its input as
// events.  Timers are fw's own: they run on the host's clock.
//
// Hosts: fw::HeadlessHost (fw/wnd/HeadlessHost.h; memory surface, clock and
// events under the control of tests and scripts) and the SDL2 host of
// platform/sdl.  Everything here is called on the UI thread except Wake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/types.h"
#include "fw/gdi/Surface.h"

namespace fw {

// Modifier bits of key and mouse events.
enum KeyMod : unsigned {
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
    kModCapsLock = 8, // lock states as the host last saw them
    kModNumLock = 16,
};

enum class MouseButton { Left, Right, Middle };

struct HostEvent {
    enum class Type {
        None,
        MouseMove,   // x, y
        MouseDown,   // x, y, button
        MouseUp,     // x, y, button
        MouseWheel,  // x, y, wheel (120 per notch, positive away from the user)
        KeyDown,     // key (a VK_ code), repeat, mods
        KeyUp,       // key, mods
        Text,        // text (UTF-8), typed characters after the input method
        DropFiles,   // x, y, files (UTF-8 paths)
        Resize,      // width, height: the screen surface has the new size
        Quit,        // the user closed the host window
        NoMoreInput, // the host will deliver no more events (a finished script)
    };
    Type type = Type::None;
    int x = 0, y = 0; // screen coordinates
    MouseButton button = MouseButton::Left;
    int wheel = 0;
    UINT key = 0;
    bool repeat = false;
    unsigned mods = 0;
    std::string text;
    std::vector<std::string> files;
    int width = 0, height = 0;
};

// The shapes a host can show.  Custom shapes come from the cursor registry
// (fw/wnd/Cursor.h) as an image with a hot spot.
enum class CursorShape {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    Custom,
    None // no pointer at all (SetCursor(NULL)): the window draws its own marks
};

struct CursorImage {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    // 0xAARRGGBB per pixel, top row first; alpha 0 is transparent.  A
    // screen-inverting pixel of a monochrome cursor is drawn black.
    std::vector<std::uint32_t> pixels;
};

class Host {
  public:
    virtual ~Host() = default;

    // The screen surface: 32-bpp, the size of the host's window.
    virtual Surface& Screen() = 0;
    CSize ScreenSize() { return {Screen().Width(), Screen().Height()}; }
    // The rectangle of the screen surface that changed since the last call.
    virtual void Present(const CRect& dirty) = 0;

    // Cursor shape; image is set for CursorShape::Custom.
    virtual void SetCursor(CursorShape shape, const CursorImage* image) = 0;
    virtual void ShowCursor(bool show) { (void)show; }
    // Moves the pointer; false where the host cannot.
    virtual bool WarpMouse(int x, int y) {
        (void)x, (void)y;
        return false;
    }
    // While a window has the mouse captured the host keeps reporting motion
    // outside its window.
    virtual void CaptureMouse(bool on) { (void)on; }
    // Text input (the input method) on or off.
    virtual void EnableTextInput(bool on) = 0;
    // Drawn text and window titles of the host window.
    virtual void SetTitle(const std::string& utf8) { (void)utf8; }

    // The next event: PollEvent does not wait; WaitEvent waits at most
    // timeoutMs (0xFFFFFFFF: until an event comes or Wake is called) and
    // returns false when none came.
    virtual bool PollEvent(HostEvent& event) = 0;
    virtual bool WaitEvent(HostEvent& event, DWORD timeoutMs) = 0;
    // Ends a WaitEvent from another thread (a message was posted).
    virtual void Wake() = 0;

    // The clock of the loop and of timers, in ms.
    virtual DWORD TickCount() = 0;
};

// The host fw draws to.  Without one fw keeps a small headless host of its
// own, so windows and timers work in any test.
void SetHost(Host* host);
Host& GetHost();

} // namespace fw
