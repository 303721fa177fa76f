/*
 * Keeps an SDL window, its renderer and a streaming texture in step with the framework's screen
 * surface, and turns SDL events into host events. Pixels go from m_screen through Present into the
 * texture, and Redraw shows the texture, so an exposed window is repainted without asking the
 * framework. PollEvent and WaitEvent both pass events through Translate, which also resizes the
 * screen, gathers dropped files and forwards clipboard changes. Open sets all this up and Close
 * takes it down; Close may be called at any stage, as it tests what exists.
 */
#include "platform/sdl/SdlHost.h"

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlClipboard.h"

#include "fw/core/clipboard.h"

#include <algorithm>

namespace platform {

namespace {

// Custom cursors are made once per image: fw sets the cursor on every
// mouse move.
constexpr size_t kMaxCustomCursors = 32;

// The hot spot counts as part of the image because SDL fixes it when the cursor is created.
bool SameImage(const fw::CursorImage& a, const fw::CursorImage& b) {
    return a.width == b.width && a.height == b.height && a.hotX == b.hotX && a.hotY == b.hotY &&
           a.pixels == b.pixels;
}

SDL_SystemCursor SystemCursorFor(fw::CursorShape shape) {
    switch (shape) {
    case fw::CursorShape::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case fw::CursorShape::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case fw::CursorShape::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case fw::CursorShape::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case fw::CursorShape::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case fw::CursorShape::SizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case fw::CursorShape::SizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case fw::CursorShape::SizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case fw::CursorShape::No:
        return SDL_SYSTEM_CURSOR_NO;
    case fw::CursorShape::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
    default:
        return SDL_SYSTEM_CURSOR_ARROW; // Arrow, and UpArrow which SDL lacks
    }
}

} // namespace

// Reopening is allowed, since any earlier window is closed first. Each failure goes through the
// lambda, which reads SDL's error text before Close makes further SDL calls that could replace it,
// and leaves nothing half open.
bool SdlHost::Open(const std::string& titleUtf8, int width, int height, std::string* error) {
    Close();
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        Close();
        return false;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
        // Close shuts down video only if it was started here; video that was already running is
        // left to whoever started it.
        m_ownsVideo = true;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    m_window = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                width, height, SDL_WINDOW_RESIZABLE);
    if (!m_window) return fail("cannot create the window");
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    // Falls back to software drawing when SDL's default choice of renderer fails.
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) return fail("cannot draw in the window");
    int w = width, h = height;
    // The window may come out at another size than requested, so the screen is made from its
    // actual size.
    SDL_GetWindowSize(m_window, &w, &h);
    if (!ResizeScreen(w, h)) return fail("cannot make the screen texture");
    // SDL returns (Uint32)-1 when no event number is left; Wake and WaitEvent test for that and
    // for 0, the value before Open.
    m_wakeEvent = SDL_RegisterEvents(1);
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // Comes after the last step that can fail, and needs video running. The flag lets Close detach
    // only a clipboard that was attached here.
    InstallSdlClipboard();
    m_clipboardInstalled = true;
    Redraw();
    return true;
}

void SdlHost::Close() {
    if (m_clipboardInstalled) fw::SetClipboardHost({});
    m_clipboardInstalled = false;
    for (SDL_Cursor* c : m_systemCursors)
        if (c) SDL_FreeCursor(c);
    m_systemCursors.clear();
    for (CachedCursor& c : m_customCursors)
        SDL_FreeCursor(c.cursor);
    m_customCursors.clear();
    // The order matters: a texture belongs to its renderer and the renderer to its window, and
    // video must outlast them all.
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_texture = nullptr;
    m_renderer = nullptr;
    m_window = nullptr;
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_ownsVideo = false;
    // A drop cut off by closing must not leak its files into the next window's first drop.
    m_dropped.clear();
    m_dropping = false;
}

bool SdlHost::ResizeScreen(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The new texture is made before the old one is released, so on failure the previous texture
    // and screen remain usable.
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return false;
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = texture;
    // The old picture is not carried over: the new surface starts black and the framework has to
    // draw it again.
    m_screen = fw::Surface(width, height, fw::Surface::Format::Color32, 0);
    SDL_UpdateTexture(m_texture, nullptr, m_screen.Pixels().data(), width * 4);
    return true;
}

void SdlHost::Present(const CRect& dirty) {
    if (!m_texture) return;
    // The screen's 0x00RRGGBB pixels are SDL's RGB888 texture format.
    int left = std::max<int>(dirty.left, 0), top = std::max<int>(dirty.top, 0);
    // Clipping keeps the copy inside the surface: a dirty span from -5 to 10 becomes 0 to 10. A
    // rectangle left empty skips the upload, but the window is still redrawn.
    int right = std::min<int>(dirty.right, m_screen.Width());
    int bottom = std::min<int>(dirty.bottom, m_screen.Height());
    if (left < right && top < bottom) {
        SDL_Rect r{left, top, right - left, bottom - top};
        // The pitch is that of the whole screen row in bytes, not of the dirty part, because the
        // source rows lie a full screen width apart.
        SDL_UpdateTexture(m_texture, &r, m_screen.Row(top) + left, m_screen.Width() * 4);
    }
    Redraw();
}

void SdlHost::Redraw() {
    if (!m_renderer || !m_texture) return;
    // The whole texture is copied each time, since SDL does not guarantee the back buffer's
    // contents after a present.
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

void SdlHost::SetCursor(fw::CursorShape shape, const fw::CursorImage* image) {
    if (!m_window) return;
    // No cursor at all: the pointer is hidden until a shape is set again.
    bool hide = shape == fw::CursorShape::None;
    // The pointer is visible only when both this shape and ShowCursor allow it, so each of the two
    // checks the other's flag before enabling it.
    if (hide != m_noCursorShape) {
        m_noCursorShape = hide;
        SDL_ShowCursor(!hide && m_cursorShown ? SDL_ENABLE : SDL_DISABLE);
    }
    if (hide) return;
    SDL_Cursor* cursor = nullptr;
    // The pixel count must match the size, because SDL will read width * height values from the
    // buffer: a 16 by 16 image needs 256.
    if (shape == fw::CursorShape::Custom && image && image->width > 0 && image->height > 0 &&
        image->pixels.size() == static_cast<size_t>(image->width) * image->height) {
        for (CachedCursor& c : m_customCursors)
            if (SameImage(c.image, *image)) cursor = c.cursor;
        if (!cursor) {
            // The surface only borrows the image's pixels. It is needed just until the cursor is
            // made, and freeing it leaves the pixels alone.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint32_t*>(image->pixels.data()), image->width, image->height, 32,
                image->width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (s) {
                cursor = SDL_CreateColorCursor(s, image->hotX, image->hotY);
                SDL_FreeSurface(s);
            }
            if (cursor) {
                if (m_customCursors.size() >= kMaxCustomCursors) {
                    // The oldest is never the one in use: that one was just found or made.
                    SDL_FreeCursor(m_customCursors.front().cursor);
                    m_customCursors.erase(m_customCursors.begin());
                }
                m_customCursors.push_back({*image, cursor});
            }
        }
    }
    // Also reached when a custom image is unusable or SDL could not make its cursor;
    // SystemCursorFor then yields the arrow. System cursors are created on first use and kept
    // until Close.
    if (!cursor) {
        SDL_SystemCursor id = SystemCursorFor(shape);
        if (m_systemCursors.size() < SDL_NUM_SYSTEM_CURSORS)
            m_systemCursors.resize(SDL_NUM_SYSTEM_CURSORS, nullptr);
        if (!m_systemCursors[id]) m_systemCursors[id] = SDL_CreateSystemCursor(id);
        cursor = m_systemCursors[id];
    }
    if (cursor && cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
}

void SdlHost::ShowCursor(bool show) {
    m_cursorShown = show;
    SDL_ShowCursor(show && !m_noCursorShape ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlHost::WarpMouse(int x, int y) {
    if (!m_window) return false;
    SDL_WarpMouseInWindow(m_window, x, y);
    return true;
}

void SdlHost::CaptureMouse(bool on) {
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void SdlHost::EnableTextInput(bool on) {
    if (on && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!on && SDL_IsTextInputActive())
        SDL_StopTextInput();
}

void SdlHost::SetTitle(const std::string& utf8) {
    if (m_window) SDL_SetWindowTitle(m_window, utf8.c_str());
}

void SdlHost::MousePosition(int* x, int* y) const {
    // The pointer in window coordinates, also while it is outside the window
    // (a drop, or a drag under capture).
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    // With the window at x 400, a pointer at 350 gives -50, so callers must expect negative
    // values.
    if (m_window) SDL_GetWindowPosition(m_window, &wx, &wy);
    *x = gx - wx;
    *y = gy - wy;
}

// A false result means there is nothing for the framework, though the event may still have changed
// the host's state, as the drop and clipboard cases do.
bool SdlHost::Translate(const SDL_Event& e, fw::HostEvent& out) {
    using Type = fw::HostEvent::Type;
    out = fw::HostEvent();
    switch (e.type) {
    case SDL_MOUSEMOTION:
        out.type = Type::MouseMove;
        out.x = e.motion.x;
        out.y = e.motion.y;
        out.mods = HostMods(static_cast<Uint16>(SDL_GetModState()));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Buttons other than these three, such as side buttons, are dropped.
        if (e.button.button == SDL_BUTTON_LEFT)
            out.button = fw::MouseButton::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            out.button = fw::MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            out.button = fw::MouseButton::Middle;
        else
            return false;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
        out.x = e.button.x;
        out.y = e.button.y;
        out.mods = HostMods(static_cast<Uint16>(SDL_GetModState()));
        return true;
    case SDL_MOUSEWHEEL:
        out.wheel = WheelDelta(e.wheel);
        if (out.wheel == 0) return false; // sideways only
        out.type = Type::MouseWheel;
        SDL_GetMouseState(&out.x, &out.y);
        out.mods = HostMods(static_cast<Uint16>(SDL_GetModState()));
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.key = VirtualKeyFor(e.key.keysym.sym, e.key.keysym.scancode);
        if (out.key == 0) return false;
        out.type = e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        out.repeat = e.key.repeat != 0;
        out.mods = HostMods(e.key.keysym.mod);
        return true;
    case SDL_TEXTINPUT:
        out.type = Type::Text;
        out.text = e.text.text;
        return !out.text.empty();
    case SDL_DROPBEGIN:
        m_dropping = true;
        m_dropped.clear();
        return false;
    case SDL_DROPFILE: {
        if (e.drop.file) m_dropped.emplace_back(e.drop.file);
        // In SDL2 the receiver of a drop event owns its string and must free it.
        SDL_free(e.drop.file);
        // Between begin and complete the files are only gathered, so three files dropped together
        // arrive as one DropFiles event.
        if (m_dropping) return false;
        [[fallthrough]]; // a drop without a beginning is complete in itself
    }
    case SDL_DROPCOMPLETE:
        m_dropping = false;
        if (m_dropped.empty()) return false;
        out.type = Type::DropFiles;
        out.files = std::move(m_dropped);
        m_dropped.clear();
        MousePosition(&out.x, &out.y);
        return true;
    case SDL_DROPTEXT:
        SDL_free(e.drop.file);
        return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // A report of the size already in use is ignored; resizing would blank the screen for
            // nothing.
            if (e.window.data1 == m_screen.Width() && e.window.data2 == m_screen.Height())
                return false;
            if (!ResizeScreen(e.window.data1, e.window.data2)) return false;
            out.type = Type::Resize;
            out.width = m_screen.Width();
            out.height = m_screen.Height();
            return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Redraw();
        return false;
    case SDL_CLIPBOARDUPDATE:
        OnSdlClipboardUpdate();
        return false;
    case SDL_QUIT:
        out.type = Type::Quit;
        return true;
    default:
        return false; // including the wake event: it only ends a wait
    }
}

bool SdlHost::PollEvent(fw::HostEvent& event) {
    SDL_Event e;
    // Events that mean nothing to the framework are consumed here until one translates or the
    // queue is empty.
    while (SDL_PollEvent(&e))
        if (Translate(e, event)) return true;
    return false;
}

bool SdlHost::WaitEvent(fw::HostEvent& event, DWORD timeoutMs) {
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        SDL_Event e;
        int got;
        if (timeoutMs == 0xFFFFFFFF) {
            got = SDL_WaitEvent(&e);
        } else {
            // The timeout covers the whole call, not each event: with 100 ms allowed and an
            // ignored event after 30, the next wait is 70. Unsigned subtraction stays right when
            // the tick counter wraps.
            Uint32 waited = SDL_GetTicks() - start;
            // Out of time, but events already queued are still looked at, so a timeout of 0 acts
            // as a poll.
            if (waited >= timeoutMs) return PollEvent(event);
            // SDL takes a signed int, so the remaining time is capped to keep it from turning
            // negative.
            got = SDL_WaitEventTimeout(
                &e, static_cast<int>(std::min<DWORD>(timeoutMs - waited, 0x7FFFFFFF)));
        }
        if (!got) return false;
        if (m_wakeEvent != 0 && m_wakeEvent != static_cast<Uint32>(-1) && e.type == m_wakeEvent)
            return false;
        if (Translate(e, event)) return true;
    }
}

// Ends a WaitEvent in progress by queueing the registered event, which makes it return false
// without a host event. PollEvent discards it through Translate.
void SdlHost::Wake() {
    if (m_wakeEvent == 0 || m_wakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = m_wakeEvent;
    SDL_PushEvent(&e);
}

} // namespace platform
