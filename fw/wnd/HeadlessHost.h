// The headless host: the screen is a surface in memory, the clock moves only
// when told to, and events come from tests and the script driver.  When the
// loop waits for input and none is queued, the feeder (the script driver's
// next action) is asked; without a feeder (or once it has nothing more) the
// host reports that no more input will come, so nothing ever waits for a
// person.  The clock moves only through SetClock and AdvanceClock.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "fw/wnd/Host.h"

namespace fw {

class HeadlessHost : public Host {
  public:
    explicit HeadlessHost(int width = 1024, int height = 768);

    Surface& Screen() override { return m_screen; }
    void Present(const CRect& dirty) override;
    void SetCursor(CursorShape shape, const CursorImage* image) override;
    bool WarpMouse(int x, int y) override;
    void CaptureMouse(bool on) override { m_captured = on; }
    void EnableTextInput(bool on) override { m_textInput = on; }
    void SetTitle(const std::string& utf8) override { m_title = utf8; }
    bool PollEvent(HostEvent& event) override;
    bool WaitEvent(HostEvent& event, DWORD timeoutMs) override;
    void Wake() override;
    DWORD TickCount() override { return m_clock; }

    // Control of tests and scripts.
    void Inject(const HostEvent& event);
    void MouseMove(int x, int y, unsigned mods = 0);
    void MouseDown(int x, int y, MouseButton b = MouseButton::Left, unsigned mods = 0);
    void MouseUp(int x, int y, MouseButton b = MouseButton::Left, unsigned mods = 0);
    void Wheel(int x, int y, int delta, unsigned mods = 0);
    void KeyDown(UINT vk, unsigned mods = 0, bool repeat = false);
    void KeyUp(UINT vk, unsigned mods = 0);
    void Text(const std::string& utf8);
    void DropFiles(int x, int y, std::vector<std::string> files);
    // Resizes the screen and tells fw.
    void Resize(int width, int height);
    void SetClock(DWORD ms) { m_clock = ms; }
    void AdvanceClock(DWORD ms) { m_clock += ms; }

    // Asked for the next input while the loop waits; returns false when it
    // has nothing more to give.
    void SetFeeder(std::function<bool()> feeder) { m_feeder = std::move(feeder); }

    CursorShape LastCursor() const { return m_cursor; }
    bool TextInputEnabled() const { return m_textInput; }
    bool Captured() const { return m_captured; }
    const std::string& Title() const { return m_title; }
    const CRect& LastPresented() const { return m_presented; }
    int PresentCount() const { return m_presentCount; }

  private:
    Surface m_screen;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<HostEvent> m_events;
    bool m_woken = false;
    DWORD m_clock = 0;
    CursorShape m_cursor = CursorShape::Arrow;
    bool m_textInput = true;
    bool m_captured = false;
    std::string m_title;
    CRect m_presented;
    int m_presentCount = 0;
    std::function<bool()> m_feeder;
    bool m_feeding = false;
};

} // namespace fw
