// The SDL2 host: fw's screen surface shown in one OS window, the window's
// input handed to fw as host events, and, while it is open, fw's clipboard
// text shared with the system clipboard.
#pragma once

#include "fw/wnd/Host.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

class SdlHost : public fw::Host {
  public:
    SdlHost() = default;
    ~SdlHost() override { Close(); }
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window (and SDL's video); false with error text when there is
    // no display or SDL cannot start.
    bool Open(const std::string& titleUtf8, int width, int height, std::string* error = nullptr);
    void Close();
    SDL_Window* Window() const { return m_window; }

    fw::Surface& Screen() override { return m_screen; }
    void Present(const CRect& dirty) override;
    void SetCursor(fw::CursorShape shape, const fw::CursorImage* image) override;
    void ShowCursor(bool show) override;
    bool WarpMouse(int x, int y) override;
    void CaptureMouse(bool on) override;
    void EnableTextInput(bool on) override;
    void SetTitle(const std::string& utf8) override;
    bool PollEvent(fw::HostEvent& event) override;
    bool WaitEvent(fw::HostEvent& event, DWORD timeoutMs) override;
    void Wake() override;
    DWORD TickCount() override { return SDL_GetTicks(); }

  private:
    // One SDL event as a host event; false for events fw does not see.
    bool Translate(const SDL_Event& e, fw::HostEvent& out);
    bool ResizeScreen(int width, int height);
    void Redraw();
    void MousePosition(int* x, int* y) const;

    struct CachedCursor {
        fw::CursorImage image;
        SDL_Cursor* cursor;
    };

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    fw::Surface m_screen;
    Uint32 m_wakeEvent = 0;
    bool m_ownsVideo = false;
    bool m_clipboardInstalled = false; // fw's clipboard reaches the system's through SDL
    std::vector<SDL_Cursor*> m_systemCursors;
    bool m_noCursorShape = false; // the program asked for no cursor at all
    bool m_cursorShown = true;    // ShowCursor's count is not negative
    std::vector<CachedCursor> m_customCursors;
    // Files of a drop in progress (between SDL_DROPBEGIN and SDL_DROPCOMPLETE).
    std::vector<std::string> m_dropped;
    bool m_dropping = false;
};

} // namespace platform
